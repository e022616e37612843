// Timed runs of the options dialog (plain program; run under xvfb-run -a):
//   open:  the dialog made, shown and painted, the first time in the run (the
//          font families enumerated then) and again, against one enumeration
//          of the families by the toolkit (goal: within 1.5 times);
//   apply: OK's font given to 50 open code views, against the same style
//          font set on 50 bare wxStyledTextCtrls (goal: within 1.5 times).
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/fontenum.h>
#include <wx/init.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/settings.h"
#include "editor/codedoc.h"
#include "frame/childframe.h"
#include "frame/docregistry.h"
#include "options/settingdlg.h"
#include "../common/bench_clock.h"

namespace {

using qk::bench::Clock;
using qk::bench::Median;
using qk::bench::Pump;

double Ms(Clock::time_point a, Clock::time_point b) { return qk::bench::Seconds(a, b) * 1000.0; }

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

double OpenDialogOnce() {
  const auto start = Clock::now();
  auto* dlg = new CQKSettingDlg();
  dlg->Show();
  dlg->Update();
  Pump();
  const auto end = Clock::now();
  dlg->Destroy();
  Pump();
  return Ms(start, end);
}

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "no display (run under xvfb-run -a)\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  ResetSettingsToDefaults();

  // The toolkit's first enumeration of the run, before anything else asked.
  auto start0 = Clock::now();
  const size_t families = wxFontEnumerator::GetFacenames().size();
  const double coldEnumeration = Ms(start0, Clock::now());

  // The first opening enumerates the families; later ones reuse them.
  const double first = OpenDialogOnce();
  std::vector<double> enumerations, openings;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    const wxArrayString names = wxFontEnumerator::GetFacenames();
    enumerations.push_back(Ms(start, Clock::now()));
    openings.push_back(OpenDialogOnce());
  }
  const double enumeration = Median(enumerations);
  std::printf("open:  %zu families; first enumeration %.1f ms, later ones %.1f ms\n", families, coldEnumeration,
              enumeration);
  std::printf("       dialog first %.1f ms, again %.1f ms; again/first enumeration %.2f (goal <= 1.5)\n", first,
              Median(openings), Median(openings) / coldEnumeration);

  // 50 code views in one registry, and 50 bare controls.
  const auto dir = std::filesystem::temp_directory_path() / "qk_options_bench";
  std::filesystem::create_directories(dir);
  auto* manager = new wxDocManager;
  CDocRegistry registry;
  registry.m_docManager = manager;
  registry.m_codeTemplate = new wxDocTemplate(manager, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView",
                                              CLASSINFO(CQKDoc), CLASSINFO(CQKView));
  SetDocRegistry(&registry);
  auto* frame = new QKParentFrameBase(manager, nullptr, wxID_ANY, "QK", wxDefaultPosition, wxSize(1000, 700));
  wxTheApp->SetTopWindow(frame);
  frame->Show();
  for (int i = 0; i < 50; ++i) {
    const auto path = dir / ("v" + std::to_string(i) + ".q");
    std::ofstream(path) << "var a = 1\nfunction f()\n    print(a)\nend\n";
    wxDocument* doc = registry.m_codeTemplate->CreateDocument(wxString::FromUTF8(path.string()), wxDOC_SILENT);
    doc->OnOpenDocument(wxString::FromUTF8(path.string()));
  }
  Pump();
  auto* bare = new wxFrame(nullptr, wxID_ANY, "bare");
  std::vector<wxStyledTextCtrl*> controls;
  for (int i = 0; i < 50; ++i) {
    controls.push_back(new wxStyledTextCtrl(bare, wxID_ANY, wxPoint(0, 0), wxSize(400, 300)));
    controls.back()->SetText("var a = 1\nfunction f()\n    print(a)\nend\n");
  }
  bare->Show();
  Pump();

  std::vector<double> views, plain;
  const char* faces[] = {"DejaVu Sans Mono", "Noto Sans Mono CJK SC"};
  for (int round = 0; round < 40; ++round) {
    OptionsOkDecision d;
    d.storeEditor = true;
    d.editor.fontFace = faces[round % 2];
    d.editor.fontSize = 10 + round % 2;
    d.editor.tabWidth = 4;
    // The two in turns, each first every other round.
    auto timeViews = [&] {
      const auto start = Clock::now();
      ApplyOptionsToOpenViews(d);
      views.push_back(Ms(start, Clock::now()));
    };
    auto timePlain = [&] {
      const auto start = Clock::now();
      for (wxStyledTextCtrl* c : controls) {
        c->StyleSetFaceName(wxSTC_STYLE_DEFAULT, d.editor.fontFace);
        c->StyleSetSize(wxSTC_STYLE_DEFAULT, d.editor.fontSize);
        c->StyleSetBold(wxSTC_STYLE_DEFAULT, d.editor.bold);
        c->SetTabWidth(d.editor.tabWidth);
      }
      plain.push_back(Ms(start, Clock::now()));
    };
    if (round % 2) {
      timeViews();
      timePlain();
    } else {
      timePlain();
      timeViews();
    }
    Pump();
  }
  std::printf("apply: 50 views %.2f ms, 50 bare controls %.2f ms; ratio %.2f (goal <= 1.5)\n", Median(views),
              Median(plain), Median(views) / Median(plain));

  manager->CloseDocuments(true);
  SetDocRegistry(nullptr);
  bare->Destroy();
  frame->Destroy();
  Pump();
  delete manager;
  std::filesystem::remove_all(dir);
  wxEntryCleanup();
  return 0;
}
