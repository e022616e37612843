// Timed runs of the code editor (plain program; run under xvfb-run -a):
//   open:     a 50 MB .q file through the code view, against a bare
//             wxStyledTextCtrl loading the same bytes with modification
//             notices off (goal: within 1.5 times); both are shown and
//             painted once, so the view's lexer colours the first screen
//             in the timed run; then, once, the whole text coloured and
//             folded on demand (a jump to its end);
//   reformat: a 100,000-line file, in memory and in the view (goal: < 1 s);
//   typing:   the notification handlers per typed character with a
//             100,000-line file open;
//   history:  typing 10,000 characters into that file with both lists of the
//             navigation history full, against the same typing with the
//             view's tracking off, in the same run (goal: within 1.1 times);
//   references: the references of a name over 2,000 source files, against
//             grep -c -F of the name over the same files (goal: within 2 times).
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
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <string>
#include <vector>

#include "editor/codedoc.h"
#include "editor/editing.h"
#include "editor/navigation_history.h"
#include "editor/references.h"
#include "editor/qk_lexer.h"
#include "editor/scintilla_wnd.h"
#include "editor/source_file.h"
#include "editor/text_model.h"
#include "frame/childframe.h"
#include "base/settings.h"
#include "../common/code_view_bench.h"

namespace {

using qk::bench::Clock;
using qk::bench::Median;
using qk::bench::Pump;
using qk::bench::Seconds;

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
  qk::bench::CodeViewBench bench;
  if (!qk::bench::StartCodeViewBench(argc, argv, bench)) return 1;
  wxDocManager* manager = bench.manager;
  wxDocTemplate* tmpl = bench.tmpl;
  QKParentFrameBase* frame = bench.frame;
  const auto dir = std::filesystem::temp_directory_path() / "qk_editor_bench";
  std::filesystem::create_directories(dir);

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
    bare.push_back(qk::bench::TimeBareLoad(frame, big));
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

    // --- typing with the navigation history ---------------------------------
    // Both lists full of places of this file, so every edit walks them; a line
    // end every 50 characters moves the places below it.
    const wxString docPath = v->GetEditorPath();
    auto typing = [&](bool tracking, bool full = true) {
      NavigationHistory& h = TheNavigationHistory();
      h.Clear();
      for (int i = 0; full && i < 100; ++i) {
        h.back().Append({i * 900, 0, 5, docPath});
        h.forward().Append({i * 900 + 450, 0, 5, docPath});
      }
      v->SetTrackChanges(tracking);
      auto t0 = Clock::now();
      for (int i = 0; i < 10000; ++i) {
        if (i % 50 == 0) e->GotoPos(e->GetLineEndPosition(1000 + (i / 50) * 37));
        e->AddText(i % 50 == 49 ? wxString("\n") : wxString("x"));
      }
      const double s = Seconds(t0, Clock::now());
      v->SetTrackChanges(true);
      return s;
    };
    std::vector<double> on, off, empty;
    for (int round = 0; round < 7; ++round) {
      off.push_back(typing(false));
      on.push_back(typing(true));
      empty.push_back(typing(true, false));
    }
    std::printf("typing 10000 characters with full history lists: %.3f s, tracking off %.3f s, ratio %.2f (goal <= 1.1); "
                "empty lists %.3f s\n",
                Median(on), Median(off), Median(on) / Median(off), Median(empty));
    TheNavigationHistory().Clear();
    close(doc);
  }

  // --- references over 2,000 files -------------------------------------------
  {
    const auto src = dir / "src";
    std::filesystem::create_directories(src);
    const std::string body = MakeSource(6000, true);
    std::vector<std::string> args = {"grep", "-c", "-F", "print"};
    for (int i = 0; i < 2000; ++i) args.push_back(Write(src / ("f" + std::to_string(i) + ".q"), body));
    std::vector<char*> argv2;
    for (std::string& a : args) argv2.push_back(a.data());
    argv2.push_back(nullptr);
    auto grep = [&] {
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      pid_t pid = 0;
      auto t0 = Clock::now();
      if (posix_spawnp(&pid, "grep", &actions, nullptr, argv2.data(), environ) != 0) return -1.0;
      int status = 0;
      waitpid(pid, &status, 0);
      posix_spawn_file_actions_destroy(&actions);
      return Seconds(t0, Clock::now());
    };
    const wxString folder = wxString::FromUTF8(src.string());
    size_t hits = 0;
    auto ours = [&] {
      auto t0 = Clock::now();
      hits = FindReferencesInFile(CollectSourceFilesForReferences(folder), "print").size();
      return Seconds(t0, Clock::now());
    };
    grep();
    ours();  // the files in the cache for both
    std::vector<double> g, r;
    for (int round = 0; round < 5; ++round) {
      g.push_back(grep());
      r.push_back(ours());
    }
    std::printf("references over 2000 files: %.3f s (%zu hits), grep -c -F %.3f s, ratio %.2f (goal <= 2)\n",
                Median(r), hits, Median(g), Median(r) / Median(g));
  }

  frame->Destroy();
  Pump();
  delete manager;
  std::filesystem::remove_all(dir);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return 0;
}
