// The floor for start-up: a plain frame with an AUI manager and a styled text
// control, which maps its window and exits. Prints nothing.
#include <wx/aui/aui.h>
#include <wx/stc/stc.h>
#include <wx/wx.h>

class FloorApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "floor", wxDefaultPosition, wxSize(1280, 800));
    auto* mgr = new wxAuiManager(frame);
    auto* stc = new wxStyledTextCtrl(frame, wxID_ANY);
    mgr->AddPane(stc, wxAuiPaneInfo().CenterPane());
    mgr->Update();
    frame->Bind(wxEVT_SHOW, [](wxShowEvent&) {});
    frame->Show(true);
    CallAfter([frame, mgr] {
      mgr->UnInit();
      delete mgr;
      frame->Destroy();
    });
    return true;
  }
};
wxIMPLEMENT_APP(FloorApp);
