// Timed runs of code intelligence (plain program; run under xvfb-run -a):
//   list:    a 3,000-function catalogue and 5,000 project symbols; from the
//            key-up that asks for the list of a one-letter word to the list
//            shown and painted, in the code view, against a bare
//            wxStyledTextCtrl showing the same list text with the same
//            sorting in the same run (goal: within 2 times); once with names
//            spread over the alphabet, once with every name beginning with
//            the letter typed;
//   reindex: a saved 10,000-line source fed to the symbol index (digest,
//            listing, parse) against the compiler library's listing of it
//            alone (goal: within 1.5 times).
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

#include "base/settings.h"
#include "../common/code_view_bench.h"
#include "catalogue/api_catalogue.h"
#include "catalogue/completion.h"
#include "catalogue/symbol_index.h"
#include "editor/codedoc.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "frame/childframe.h"
#include "platform/text.h"
#include "platform/wxtext.h"
#include "project/symbol_feeder.h"
#include "qlib/qlib.h"

namespace {

using qk::bench::Clock;
using qk::bench::Median;
using qk::bench::Pump;
using qk::bench::Seconds;

// The code view's host as the frame's: the real completion lists.
class BenchHost : public EditorHost {
 public:
  int BuildCompletionList(const wxString& word, const wxString& path, const wxString& tail, wxString& list) override {
    std::string items;
    const int n = ::BuildCompletionList(items, qk::ToUtf8(word), qk::ToUtf8(path), qk::ToUtf8(tail), 0);
    list = qk::FromUtf8(items);
    return n;
  }
};

// A name of the n-th entry: spread over the alphabet, or all beginning with "a".
std::string Name(const char* stem, int n, bool spread) {
  const char first = spread ? static_cast<char>('a' + n % 26) : 'a';
  return std::string(1, first) + stem + std::to_string(n);
}

void FillModels(bool spread) {
  std::string xml = "<r><Platform name=\"windows\"><dll name=\"d\">";
  for (int ns = 0; ns < 30; ++ns) {
    xml += "<namespace name=\"n" + std::to_string(ns) + "\">";
    for (int i = 0; i < 100; ++i)
      xml += "<function name=\"" + Name("Func", ns * 100 + i, spread) + "\"><pram>函数原型:|f(a, b)\r\n</pram></function>";
    xml += "</namespace>";
  }
  xml += "</dll></Platform></r>";
  InitApiCatalogue();
  ParseApiCatalogue(xml, g_apiCatalogue.platforms);
  ClearSymbolIndex();
  for (int file = 0; file < 50; ++file) {
    std::string listing;
    for (int i = 0; i < 50; ++i) listing += Name("Global", file * 100 + i, spread) + ":" + std::to_string(i + 1) + "|";
    listing += "####";
    for (int i = 50; i < 100; ++i)
      listing += Name("Fun", file * 100 + i, spread) + "(a, b):" + std::to_string(i + 1) + "|";
    ParseSymbolBuffer("/bench/f" + std::to_string(file) + ".q", listing);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qk::bench::CodeViewBench bench;
  if (!qk::bench::StartCodeViewBench(argc, argv, bench)) return 1;
  wxDocManager* manager = bench.manager;
  wxDocTemplate* tmpl = bench.tmpl;
  QKParentFrameBase* frame = bench.frame;
  BenchHost host;
  SetEditorHost(&host);
  const auto dir = std::filesystem::temp_directory_path() / "qk_completion_bench";
  std::filesystem::create_directories(dir);

  // --- list ---------------------------------------------------------------
  const std::string source = (dir / "main.q").string();
  std::ofstream(source, std::ios::binary) << "\xEF\xBB\xBFvar x = 1\r\na";
  wxDocument* doc = tmpl->CreateDocument(wxString::FromUTF8(source), wxDOC_SILENT);
  doc->OnOpenDocument(wxString::FromUTF8(source));
  CQKView* view = dynamic_cast<CQKDoc*>(doc)->GetCodeView();
  CScintillaWnd* e = view->editor();
  auto* bare = new wxStyledTextCtrl(frame, wxID_ANY, wxPoint(0, 300), wxSize(900, 300));
  bare->SetText("a");
  bare->AutoCompSetIgnoreCase(true);
  Pump();
  for (bool spread : {true, false}) {
    FillModels(spread);
    wxString list;
    const int entered = host.BuildCompletionList("a", wxString::FromUTF8(source), wxString(), list);
    const int items = static_cast<int>(list.Freq(' ')) + 1;
    std::vector<double> viewTimes, bareTimes;
    for (int run = 0; run < 9; ++run) {
      e->AutoCompCancel();
      e->DocumentEnd();
      Pump();
      auto t0 = Clock::now();
      view->ShowCompletionList();
      Pump();
      viewTimes.push_back(Seconds(t0, Clock::now()));
      if (!e->AutoCompActive()) std::printf("the code view showed no list\n");

      bare->AutoCompCancel();
      bare->DocumentEnd();
      Pump();
      t0 = Clock::now();
      bare->SendMsg(2660 /* SCI_AUTOCSETORDER */, 1);
      bare->AutoCompShow(entered, list);
      Pump();
      bareTimes.push_back(Seconds(t0, Clock::now()));
    }
    e->AutoCompCancel();
    bare->AutoCompCancel();
    std::printf("list of \"a\" (%s, %d items): code view %.2f ms, bare AutoCompShow %.2f ms, ratio %.2f (goal <= 2)\n",
                spread ? "names spread over the alphabet" : "every name beginning with a", items,
                Median(viewTimes) * 1e3, Median(bareTimes) * 1e3, Median(viewTimes) / Median(bareTimes));
  }

  // --- reindex ------------------------------------------------------------
  std::string text = "\xEF\xBB\xBF";
  for (int f = 0; text.size() < 1u << 30 && f < 10000 / 5; ++f) {
    text += "var g" + std::to_string(f) + " = " + std::to_string(f) + "\r\n";
    text += "function f" + std::to_string(f) + "(a, b = \"x|y:z\")\r\n";
    text += "    var s = a + b // sum\r\n";
    text += "    return s\r\n";
    text += "end\r\n";
  }
  const std::string big = (dir / "big.q").string();
  std::vector<double> lister, feed, digestOnly, parseOnly;
  SymbolFeeder feeder;
  for (int run = 0; run < 15; ++run) {
    // A save that changed the file: one more line each time.
    text += "// saved " + std::to_string(run) + "\r\n";
    std::ofstream(big, std::ios::binary | std::ios::trunc) << text;
    const std::u16string widePath = Utf8ToWide(big);
    auto t0 = Clock::now();
    {
      QGetFunAndGlobalvarInfo alone(widePath.c_str());
      std::u16string copy = alone.getBuff();
      if (copy.empty()) std::printf("empty listing\n");
    }
    lister.push_back(Seconds(t0, Clock::now()));
    t0 = Clock::now();
    if (!feeder.Feed(wxString::FromUTF8(big))) std::printf("the feeder did not parse the saved file\n");
    feed.push_back(Seconds(t0, Clock::now()));
    // Its parts: the digest, and the conversion and parse of the listing.
    std::string digest;
    t0 = Clock::now();
    FileDigest(wxString::FromUTF8(big), digest);
    digestOnly.push_back(Seconds(t0, Clock::now()));
    const std::u16string listing = QGetFunAndGlobalvarInfo(widePath.c_str()).getBuff();
    t0 = Clock::now();
    ParseSymbolBuffer(big, WideToUtf8(listing));
    parseOnly.push_back(Seconds(t0, Clock::now()));
  }
  const SYMBOL_FILE indexed = GetFileSymbols(big);
  std::printf("reindex 10000 lines (%zu globals, %zu functions): lister alone %.2f ms, feed %.2f ms, ratio %.2f "
              "(goal <= 1.5)\n",
              indexed.globals.size(), indexed.functions.size(), Median(lister) * 1e3, Median(feed) * 1e3,
              Median(feed) / Median(lister));
  std::printf("  of the feed: digest %.2f ms, listing converted and parsed %.2f ms\n", Median(digestOnly) * 1e3,
              Median(parseOnly) * 1e3);

  doc->Modify(false);
  doc->Close();
  doc->DeleteAllViews();
  SetEditorHost(nullptr);
  frame->Destroy();
  Pump();
  delete manager;
  wxEntryCleanup();
  return 0;
}
