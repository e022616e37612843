// The start of the benchmarks that open code views: the toolkit on the
// display, settings at their defaults, and a code document template over a
// shown parent frame.
#pragma once

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/init.h>
#include <wx/stc/stc.h>

#include <cstdio>

#include "base/settings.h"
#include "bench_clock.h"
#include "editor/codedoc.h"
#include "editor/source_file.h"
#include "frame/childframe.h"

namespace qk::bench {

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

// The toolkit on the display, the settings at their defaults; false (with a
// line on stderr) when there is no display.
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

struct CodeViewBench {
  wxDocManager* manager = nullptr;
  wxDocTemplate* tmpl = nullptr;
  QKParentFrameBase* frame = nullptr;
};

// False (with a line on stderr) when there is no display.
inline bool StartCodeViewBench(int argc, char** argv, CodeViewBench& bench) {
  if (!StartToolkit(argc, argv)) return false;
  bench.manager = new wxDocManager;
  bench.tmpl = MakeCodeTemplate(bench.manager);
  bench.frame = new QKParentFrameBase(bench.manager, nullptr, wxID_ANY, "QK", wxDefaultPosition, wxSize(1000, 700));
  wxTheApp->SetTopWindow(bench.frame);
  bench.frame->Show();
  Pump();
  return true;
}

// The reference of the open runs: a bare control over `parent`, made before
// the clock starts, loading the file's bytes with modification notices off,
// then painted once. `lexer` is the control's lexer (none: 1). Seconds.
inline double TimeBareLoad(wxWindow* parent, const std::string& path, int lexer = wxSTC_LEX_NULL) {
  auto* stc = new wxStyledTextCtrl(parent, wxID_ANY, wxDefaultPosition, parent->GetClientSize());
  stc->SetLexer(lexer);
  Pump();
  auto t0 = Clock::now();
  SourceLoad in = ReadSourceFile(path);
  stc->SetModEventMask(0);
  stc->AddTextRaw(in.text.data(), static_cast<int>(in.text.size()));
  stc->SetModEventMask(wxSTC_MODEVENTMASKALL);
  stc->EmptyUndoBuffer();
  stc->SetSavePoint();
  stc->Refresh();
  stc->Update();
  Pump();
  const double seconds = Seconds(t0, Clock::now());
  stc->Destroy();
  return seconds;
}

}  // namespace qk::bench
