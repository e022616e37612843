// LXPryx, the capture tool: one modal main sheet; the program ends when it
// closes.
#include <wx/app.h>
#include <wx/image.h>

#include "capture/resources.h"
#include "capture/windows.h"
#include "platform/native_dialogs_wx.h"

namespace {

class CLXPryxApp : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    InstallNativeDialogs();
    auto* sheet = new lx::CMyInterfacePropSheet(nullptr);
    SetTopWindow(sheet);
    sheet->ShowModal();
    sheet->Destroy();
    return false;
  }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(CLXPryxApp);

int main(int argc, char** argv) {
  lx::UseCoreDeviceEvents();
  return wxEntry(argc, argv);
}
