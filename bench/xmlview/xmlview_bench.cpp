// Timed runs of the XML view (plain program; run under xvfb-run -a), each
// against its reference in the same run:
//   reformat:   a badly indented 100,000-line layout through XmlReformatAll,
//               against the code view's ReformatAll of an unindented source
//               of the same number of lines and bytes (goal: within 1.5 times);
//   completion: "<" and letters inside a start tag with a catalogue of 500
//               controls of 50 attributes, through the view's handler,
//               against a bare AutoCompShow of the same list (goal: within
//               2 times);
//   open:       a 10 MB layout through the XML view, against a bare
//               wxStyledTextCtrl loading the same bytes with modification
//               notices off (goal: within 1.5 times); both shown and painted.
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../common/code_view_bench.h"
#include "catalogue/completion.h"
#include "catalogue/control_catalogue.h"
#include "editor/editing.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "editor/source_file.h"
#include "editor/text_model.h"
#include "editor/xml_editing.h"
#include "editor/xmldoc.h"
#include "platform/wxtext.h"

namespace {

using qk::bench::Clock;
using qk::bench::Median;
using qk::bench::Pump;
using qk::bench::Seconds;

// The completion lists of the catalogue, as the frame's host answers them.
class CatalogueHost : public EditorHost {
 public:
  int BuildCompletionList(const wxString& word, const wxString& path, const wxString& context,
                          wxString& list) override {
    std::string items;
    const int n = ::BuildCompletionList(items, qk::ToUtf8(word), qk::ToUtf8(path), qk::ToUtf8(context), 0);
    list = qk::FromUtf8(items);
    return n;
  }
};

// A layout of `lines` lines: nested layouts with controls and attributes,
// indented or all at column 0.
std::string MakeLayout(int lines, bool formatted) {
  std::string out = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<线性布局 宽度=\"填充\"\r\n    >\r\n";
  const char* block[] = {"    <相对布局 宽度=\"100\"", "        >", "        <按钮", "            标题=\"确定\"",
                         "            宽度=\"80\"", "            >", "        </按钮>", "        <标签 文本=\"说明\"/>",
                         "    </相对布局>"};
  int n = 3;
  while (n < lines - 1) {
    for (const char* l : block) {
      std::string s = l;
      if (!formatted) s.erase(0, s.find_first_not_of(' '));
      out += s;
      out += "\r\n";
      ++n;
    }
  }
  out += "</线性布局>\r\n";
  return out;
}

// A QK source with the same number of lines and about the same bytes, unindented.
std::string MakeSource(int lines, size_t bytes) {
  const char* block[] = {"function f(a, b)", "var x = a + b + 1234567", "if (x > 10)", "x = x - 1", "else",
                         "x = x * 2", "end", "while (x < 100)", "x = x + 1", "end", "return x", "end"};
  std::string out;
  for (int n = 0; n < lines;)
    for (const char* l : block) {
      if (n++ >= lines) break;
      out += l;
      out += "\r\n";
    }
  // Pad lines to the layout's size with a comment on the last line.
  if (out.size() < bytes) out += "// " + std::string(std::min<size_t>(bytes - out.size(), 1000), 'x');
  return out;
}

std::string Write(const std::filesystem::path& p, const std::string& body) {
  std::ofstream f(p, std::ios::binary);
  f << "\xEF\xBB\xBF" << body;
  return p.string();
}

}  // namespace

int main(int argc, char** argv) {
  qk::bench::CodeViewBench bench;
  g_controlCatalogue.controls = {{"按钮", {"标题", "宽度"}, {}}, {"标签", {"文本"}, {}}};
  if (!qk::bench::StartCodeViewBench(argc, argv, bench)) return 1;
  CatalogueHost host;
  SetEditorHost(&host);
  auto* xmlTemplate = new wxDocTemplate(bench.manager, "XML Files (*.xml)", "*.xml", "", "xml", "QK.XmlDocument",
                                        "CQKXmlView", CLASSINFO(CQKXmlDoc), CLASSINFO(CQKXmlView));
  const auto dir = std::filesystem::temp_directory_path() / "qk_xmlview_bench";
  std::filesystem::create_directories(dir);

  // --- re-format 100,000 lines -------------------------------------------
  {
    const std::string layout = MakeLayout(100000, false);
    const std::string source = MakeSource(100000, layout.size());
    std::vector<double> xml, code;
    ReformatOptions options;
    for (int run = 0; run < 5; ++run) {
      MemoryTextModel a(layout, 4);
      auto t0 = Clock::now();
      XmlReformatAll(a, 4, false);
      xml.push_back(Seconds(t0, Clock::now()));
      MemoryTextModel b(source, 4);
      t0 = Clock::now();
      ReformatAll(b, options, "/b.q", "/b.q", GetEditorHost());
      code.push_back(Seconds(t0, Clock::now()));
      if (run == 0)
        std::printf("reformat: layout %d lines %zu bytes, source %d lines %zu bytes\n", a.LineCount(), layout.size(),
                    b.LineCount(), source.size());
    }
    std::printf("reformat 100,000 lines: code view %.3f s, XML view %.3f s, ratio %.2f (goal <= 1.5)\n",
                Median(code), Median(xml), Median(xml) / Median(code));
  }

  // --- completion with 500 controls of 50 attributes ------------------------
  {
    g_controlCatalogue.controls.clear();
    for (int c = 0; c < 500; ++c) {
      LAYOUT_CONTROL control;
      control.name = "控件" + std::to_string(c);
      for (int a = 0; a < 50; ++a) control.attributes.push_back("属性" + std::to_string(c) + "_" + std::to_string(a));
      g_controlCatalogue.controls.push_back(std::move(control));
    }
    const std::string path = Write(dir / "completion.xml", "<?xml?>\r\n<线性布局>\r\n    \r\n</线性布局>\r\n");
    wxDocument* doc = xmlTemplate->CreateDocument(wxString::FromUTF8(path), wxDOC_SILENT);
    doc->OnOpenDocument(wxString::FromUTF8(path));
    CQKXmlView* view = dynamic_cast<CQKXmlDoc*>(doc)->GetXmlView();
    CScintillaWnd* e = view->editor();
    Pump();
    struct Case {
      const char* name;
      std::string typed;  // inserted before the handler runs; its last character is the typed one
      std::string context;
    } cases[] = {{"\"<\" (500 tags)", "<", ""}, {"letters in a start tag (50 attributes)", "<控件7 属", "控件7"}};
    for (const Case& c : cases) {
      std::string list;
      const std::string word = c.typed == "<" ? "<" : "属";
      const int entered = BuildCompletionList(list, word, path, c.context, 0);
      std::vector<double> viewRuns, bareRuns;
      for (int run = 0; run < 15; ++run) {
        const int at = e->GetLineEndPosition(2);
        e->SetTargetRange(e->PositionFromLine(2), at);
        e->ReplaceTarget("    " + wxString::FromUTF8(c.typed));
        e->GotoPos(e->GetLineEndPosition(2));
        auto t0 = Clock::now();
        view->HandleCharAdded(c.typed.back() == '<' ? '<' : 0x5C5E);
        e->Update();
        viewRuns.push_back(Seconds(t0, Clock::now()));
        const bool shown = e->AutoCompActive();
        e->AutoCompCancel();
        t0 = Clock::now();
        e->SendMsg(2660, 1);
        e->AutoCompShow(entered, wxString::FromUTF8(list));
        e->Update();
        bareRuns.push_back(Seconds(t0, Clock::now()));
        e->AutoCompCancel();
        if (run == 0) {
          const XmlCompletionQuery q = XmlCompletionRequest(view->text());
          std::printf("completion %s: list shown by the view %d (query %d, word \"%s\", context \"%s\", %zu items)\n",
                      c.name, shown ? 1 : 0, static_cast<int>(q.kind), q.word.c_str(), q.context.c_str(),
                      static_cast<size_t>(std::count(list.begin(), list.end(), '?')));
        }
      }
      std::printf("completion %s: bare AutoCompShow %.4f s, XML view %.4f s, ratio %.2f (goal <= 2)\n", c.name,
                  Median(bareRuns), Median(viewRuns), Median(viewRuns) / Median(bareRuns));
    }
    doc->Modify(false);
    doc->Close();
    doc->DeleteAllViews();
    Pump();
    InitControlCatalogue();
  }

  // --- open a 10 MB layout ----------------------------------------------------
  {
    g_controlCatalogue.controls = {{"按钮", {"标题", "宽度"}, {}}, {"标签", {"文本"}, {}}};
    std::string layout;
    for (int lines = 100000; layout.size() < (10u << 20); lines += 20000) layout = MakeLayout(lines, true);
    const std::string big = Write(dir / "big.xml", layout);
    std::vector<double> bare, view;
    for (int run = 0; run < 3; ++run) {
      bare.push_back(qk::bench::TimeBareLoad(bench.frame, big, wxSTC_LEX_XML));
      auto t0 = Clock::now();
      wxDocument* doc = xmlTemplate->CreateDocument(wxString::FromUTF8(big), wxDOC_SILENT);
      const auto created = Clock::now();
      doc->OnOpenDocument(wxString::FromUTF8(big));
      const auto opened = Clock::now();
      CScintillaWnd* e = dynamic_cast<CQKXmlDoc*>(doc)->GetXmlView()->editor();
      e->Refresh();
      e->Update();
      Pump();
      view.push_back(Seconds(t0, Clock::now()));
      std::printf("open run %d: view made %.3f s, file loaded and checked %.3f s, shown %.3f s\n", run,
                  Seconds(t0, created), Seconds(created, opened), Seconds(opened, Clock::now()));
      if (run == 0) {
        std::printf("open: %d lines, %zu bytes, modified after open: %d\n", e->GetLineCount(), layout.size(),
                    doc->IsModified() ? 1 : 0);
        auto t1 = Clock::now();
        e->LoadFile(wxString::FromUTF8(big));
        auto t2 = Clock::now();
        XmlReformatAll(dynamic_cast<CQKXmlDoc*>(doc)->GetXmlView()->text(), 4, false);
        auto t3 = Clock::now();
        auto* fresh = new CScintillaWnd(bench.frame);
        auto t4 = Clock::now();
        fresh->LoadFile(wxString::FromUTF8(big));
        auto t5 = Clock::now();
        fresh->Destroy();
        std::printf("open parts: the editor's load %.3f s (into a fresh editor %.3f s), the re-format's scan on it %.3f s\n",
                    Seconds(t1, t2), Seconds(t4, t5), Seconds(t2, t3));
      }
      doc->Modify(false);
      doc->Close();
      doc->DeleteAllViews();
      Pump();
    }
    {
      // The parts: the re-format's scan of the formatted text alone, and a
      // view opened on an empty file (child frame, editor, set-up).
      MemoryTextModel m(layout, 4);
      auto t0 = Clock::now();
      XmlReformatAll(m, 4, false);
      const double scan = Seconds(t0, Clock::now());
      const std::string empty = Write(dir / "empty.xml", "");
      t0 = Clock::now();
      wxDocument* doc = xmlTemplate->CreateDocument(wxString::FromUTF8(empty), wxDOC_SILENT);
      doc->OnOpenDocument(wxString::FromUTF8(empty));
      Pump();
      const double fixed = Seconds(t0, Clock::now());
      doc->Close();
      doc->DeleteAllViews();
      Pump();
      std::printf("open: re-format scan of the formatted text %.3f s, a view on an empty file %.3f s\n", scan, fixed);
    }
    std::printf("open 10 MB layout: bare control %.3f s, XML view %.3f s, ratio %.2f (goal <= 1.5)\n", Median(bare),
                Median(view), Median(view) / Median(bare));
  }
  SetEditorHost(nullptr);
  return 0;
}
