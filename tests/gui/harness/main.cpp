// main() of the GUI test programs: starts the toolkit, runs the tests on the
// UI thread, shuts the toolkit down.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>

#include "platform/uithread.h"

namespace {
class GuiTestApp : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    return true;
  }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no display.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  wxApp::SetInstance(new GuiTestApp);
  if (!wxEntryStart(argc, argv)) {
    fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  qk::SetUiThread();
  qk::EnsureUtf8Locale();
  int rc;
  {
    // The tests pump this loop themselves (PumpEvents), so windows get drawn
    // and toolkit events delivered while a test runs.
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    rc = RUN_ALL_TESTS();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return rc;
}
