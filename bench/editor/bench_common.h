// What the editor's benchmark programs share: the toolkit started with an
// application that does nothing, the code template, and medians.
#pragma once

#include <wx/app.h>
#include <wx/docview.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "base/settings.h"
#include "editor/codedoc.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// The toolkit on the display, the settings at their defaults; false (said on
// stderr) without a display.
inline bool StartToolkit(int argc, char** argv) {
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "no display (run under xvfb-run -a)\n");
    return false;
  }
  wxTheApp->CallOnInit();
  ResetSettingsToDefaults();
  return true;
}

// The code document template of the environment over `manager`.
inline wxDocTemplate* MakeCodeTemplate(wxDocManager* manager) {
  return new wxDocTemplate(manager, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView", CLASSINFO(CQKDoc),
                           CLASSINFO(CQKView));
}

}  // namespace bench
