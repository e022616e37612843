// main() of the GUI test programs: starts the toolkit, runs the tests on the
// UI thread, shuts the toolkit down.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/uithread.h"
#include "screen_grab.h"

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
  // The X server of this test program, when ctest started one for it.
  if (const char* file = std::getenv("QK_TEST_DISPLAY_FILE")) {
    int number = -1;
    if (FILE* f = std::fopen(file, "r")) {
      if (std::fscanf(f, "%d", &number) != 1) number = -1;
      std::fclose(f);
    }
    if (number < 0) {
      fprintf(stderr, "no X server for this test program (%s)\n", file);
      return 1;
    }
    setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
  }
  wxApp::SetInstance(new GuiTestApp);
  if (!wxEntryStart(argc, argv)) {
    fprintf(stderr, "cannot start the toolkit (is DISPLAY set?)\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  qk::test::StartScreenGrabs();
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
