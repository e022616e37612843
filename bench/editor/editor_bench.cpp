// Timed runs of the code editor (plain program; run under xvfb-run -a):
//   open:     a 50 MB .q file through the code view, against a bare
//             wxStyledTextCtrl loading the same bytes with modification
//             notices off (goal: within 1.5 times); both are shown and
//             painted once, so the view's lexer colours the first screen
//             in the timed run; then, once, the whole text coloured and
//             folded on demand (a jump to its end);
//   reformat: a 100,000-line file, in memory and in the view (goal: < 1 s);
//   typing:   the notification handlers per typed character with a
//             100,000-line file open.
// Usage: bench_editor [MB for the open run, default 50]
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/init.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/codedoc.h"
#include "editor/editing.h"
#include "editor/qk_lexer.h"
#include "editor/scintilla_wnd.h"
#include "editor/source_file.h"
#include "editor/text_model.h"
#include "frame/childframe.h"
#include "base/settings.h"
#include "bench_common.h"

namespace {

using bench::Clock;
using bench::Median;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

void Pump() {
  while (wxTheApp->Pending()) wxTheApp->Dispatch();
  wxTheApp->ProcessIdle();
}

// A formatted QK source of about `bytes` bytes: functions with nested blocks.
std::string MakeSource(size_t bytes, bool formatted) {
  const char* block[] = {"function f%d(a, b)", "    var x = a + b", "    if (x > 10)", "        x = x - 1",
                         "    else", "        x = x * 2", "    end", "    while (x < 100)",
                         "        print(\"x = \" + x) // progress", "        x = x + 1", "    end",
                         "    return x", "end", ""};
  std::string out;
  out.reserve(bytes + 1024);
  char line[128];
  for (int n = 0; out.size() < bytes; ++n) {
    for (const char* l : block) {
      std::snprintf(line, sizeof line, l, n);
      std::string s = line;
      if (!formatted) s.erase(0, s.find_first_not_of(' ') == std::string::npos ? s.size() : s.find_first_not_of(' '));
      out += s;
      out += "\r\n";
    }
  }
  return out;
}

std::string Write(const std::filesystem::path& p, const std::string& body) {
  std::ofstream f(p, std::ios::binary);
  f << "\xEF\xBB\xBF" << body;
  return p.string();
}

}  // namespace

int main(int argc, char** argv) {
  const size_t mb = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
  if (!bench::StartToolkit(argc, argv)) return 1;
  const auto dir = std::filesystem::temp_directory_path() / "qk_editor_bench";
  std::filesystem::create_directories(dir);

  auto* manager = new wxDocManager;
  auto* tmpl = bench::MakeCodeTemplate(manager);
  auto* frame = new QKParentFrameBase(manager, nullptr, wxID_ANY, "QK", wxDefaultPosition, wxSize(1000, 700));
  wxTheApp->SetTopWindow(frame);
  frame->Show();
  Pump();

  auto open = [&](const std::string& path) {
    wxDocument* doc = tmpl->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT);
    doc->OnOpenDocument(wxString::FromUTF8(path));
    return dynamic_cast<CQKDoc*>(doc);
  };
  auto close = [&](wxDocument* doc) {
    doc->Modify(false);
    doc->Close();
    doc->DeleteAllViews();
    Pump();
  };

  // --- open ---------------------------------------------------------------
  const std::string big = Write(dir / "big.q", MakeSource(mb << 20, true));
  std::vector<double> bare, bareOn, view;
  for (int run = 0; run < 3; ++run) {
    {
      auto* stc = new wxStyledTextCtrl(frame, wxID_ANY, wxDefaultPosition, frame->GetClientSize());
      Pump();
      auto t0 = Clock::now();
      SourceLoad in = ReadSourceFile(big);
      stc->SetModEventMask(0);
      stc->AddTextRaw(in.text.data(), static_cast<int>(in.text.size()));
      stc->SetModEventMask(wxSTC_MODEVENTMASKALL);
      stc->EmptyUndoBuffer();
      stc->SetSavePoint();
      stc->Refresh();
      stc->Update();
      Pump();
      bare.push_back(Seconds(t0, Clock::now()));
      stc->Destroy();
    }
    if (run == 0) {
      auto* stc = new wxStyledTextCtrl(frame, wxID_ANY);
      auto t0 = Clock::now();
      SourceLoad in = ReadSourceFile(big);
      stc->AddTextRaw(in.text.data(), static_cast<int>(in.text.size()));
      bareOn.push_back(Seconds(t0, Clock::now()));
      stc->Destroy();
    }
    auto t0 = Clock::now();
    CQKDoc* doc = open(big);
    CScintillaWnd* e = doc->GetCodeView()->editor();
    e->Refresh();
    e->Update();
    Pump();
    // What the first paint asks of the lexer (in the bench the child frame's
    // editor is not painted by itself).
    if (e->GetEndStyled() == 0) e->Colourise(0, e->GetLineEndPosition(std::max(e->LinesOnScreen(), 60)));
    view.push_back(Seconds(t0, Clock::now()));
    if (run == 0) {
      std::printf("open: %d lines, modified after open: %d, styled for the first screen: %d of %d bytes\n",
                  e->GetLineCount(), doc->IsModified() ? 1 : 0, e->GetEndStyled(), e->GetLength());
      auto t1 = Clock::now();
      e->DocumentEnd();
      e->Colourise(0, -1);
      std::printf("colour and fold the whole text on demand: %.3f s (fold level of the last function: %d)\n",
                  Seconds(t1, Clock::now()), e->GetFoldLevel(e->GetLineCount() - 3) & wxSTC_FOLDLEVELNUMBERMASK);
    }
    close(doc);
  }
  {
    // The lexer alone, on the same text in memory.
    SourceLoad in = ReadSourceFile(big);
    MemoryLexerDocument doc(in.text);
    QkLexer lexer;
    auto t0 = Clock::now();
    lexer.Lex(doc, 0, doc.LineCount() - 1);
    std::printf("lexer alone on the text in memory: %.3f s\n", Seconds(t0, Clock::now()));
  }
  std::printf("open %zu MB: bare control %.3f s (events on: %.3f s), code view %.3f s, ratio %.2f (goal <= 1.5)\n",
              mb, Median(bare), bareOn[0], Median(view), Median(view) / Median(bare));

  // --- re-format 100,000 lines ---------------------------------------------
  std::string unformatted;
  {
    std::string s = MakeSource(1 << 30, false);  // cut to 100,000 lines below
    size_t pos = 0;
    for (int i = 0; i < 100000; ++i) pos = s.find("\r\n", pos) + 2;
    unformatted = s.substr(0, pos);
  }
  for (bool smart : {false, true}) {
    ReformatOptions o;
    o.smartLayout = smart;
    auto t0 = Clock::now();
    ReformatResult r = ReformatText(unformatted, o);
    std::printf("reformat text 100000 lines (smart layout %d): %.3f s, ok %d\n", smart ? 1 : 0,
                Seconds(t0, Clock::now()), r.ok ? 1 : 0);
  }
  {
    const std::string path = Write(dir / "lines.q", unformatted);
    CQKDoc* doc = open(path);
    CQKView* v = doc->GetCodeView();
    v->editor()->Undo();  // back to the unformatted text the open re-formatted
    v->editor()->GotoPos(v->editor()->GetLength() / 2);
    g_formatSmartLayout = true;
    auto t0 = Clock::now();
    v->OnReformat();
    std::printf("reformat in the view 100000 lines (smart layout): %.3f s (goal < 1 s)\n", Seconds(t0, Clock::now()));
    g_formatSmartLayout = false;

    // --- typing latency -----------------------------------------------------
    CScintillaWnd* e = v->editor();
    e->GotoLine(50000);
    std::vector<double> per;
    const char* keys = "var total = count + 1\n";
    for (int round = 0; round < 20; ++round) {
      for (const char* k = keys; *k; ++k) {
        auto t1 = Clock::now();
        e->AddText(wxString(*k));  // the component's own modification notice runs the handler
        v->HandleCharAdded(*k);
        v->HandleUpdateUI();
        per.push_back(Seconds(t1, Clock::now()) * 1000.0);
      }
    }
    std::sort(per.begin(), per.end());
    std::printf("typing with 100000 lines: per character median %.3f ms, 99th %.3f ms, max %.3f ms\n",
                per[per.size() / 2], per[per.size() * 99 / 100], per.back());
    close(doc);
  }

  frame->Destroy();
  Pump();
  delete manager;
  std::filesystem::remove_all(dir);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
