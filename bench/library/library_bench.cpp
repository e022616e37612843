// The library pane's tree of 5,000 functions against a frozen bare tree
// control that takes the same number of items; the description page of a
// 200-line example (built and shown) against showing the finished page alone;
// the Win32 API browser's tree of 3,000 functions like the library tree.
// Each figure is the median of several runs; the ratios are of one run. Run
// under Xvfb:
//   xvfb-run -a build/bench/library/bench_library
#include <wx/frame.h>
#include <wx/treectrl.h>
#include <wx/wx.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/api_catalogue.h"
#include "catalogue/function_text.h"
#include "catalogue/library_tree.h"
#include "catalogue_panes/classview.h"
#include "catalogue_panes/fundecwnd.h"
#include "catalogue_panes/win32apidlg.h"
#include "frame/viewtree.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 7;

double Median(const std::function<void()>& run) {
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    auto t0 = Clock::now();
    run();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// A platform of `functions` functions in 10 libraries of 10 namespaces.
API_PLATFORM MakePlatform(const char* name, int functions) {
  API_PLATFORM p{name, {}};
  int made = 0;
  for (int d = 0; d < 10; ++d) {
    API_DLL dll{"库" + std::to_string(d), {}};
    for (int n = 0; n < 10; ++n) {
      API_NAMESPACE ns{"命名空间" + std::to_string(d) + "_" + std::to_string(n), {}};
      for (int f = 0; f < functions / 100; ++f, ++made)
        ns.functions.push_back(API_FUNCTION{"函数" + std::to_string(made), "函数原型:|f()\r\n函数说明:|d\r\n调用例子:|f()", ""});
      dll.namespaces.push_back(std::move(ns));
    }
    p.dlls.push_back(std::move(dll));
  }
  return p;
}

// The texts of a tree in pre-order, converted before any timing.
std::vector<wxString> TextsOf(const LibraryNode& root) {
  std::vector<wxString> texts;
  std::function<void(const LibraryNode&)> collect = [&](const LibraryNode& n) {
    texts.push_back(qk::FromUtf8(n.text));
    for (const LibraryNode& c : n.children) collect(c);
  };
  collect(root);
  return texts;
}

wxTreeCtrl* NewBareTree(wxWindow* parent) {
  return new wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(300, 600),
                        wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT);
}

// The bare work: the same items appended to the frozen tree, nothing else.
void InsertBare(wxTreeCtrl* tree, const LibraryNode& root, const std::vector<wxString>& texts) {
  wxTreeItemId hidden = tree->GetRootItem().IsOk() ? tree->GetRootItem() : tree->AddRoot(wxString());
  tree->Freeze();
  size_t next = 0;
  std::function<void(const LibraryNode&, const wxTreeItemId&)> add = [&](const LibraryNode& n,
                                                                         const wxTreeItemId& parentItem) {
    wxTreeItemId item = tree->AppendItem(parentItem, texts[next++]);
    for (const LibraryNode& c : n.children) add(c, item);
  };
  add(root, hidden);
  tree->Thaw();
}

// The bare tree emptied and filled again, as the pane is after a load.
double BareTree(wxWindow* parent, const LibraryNode& root) {
  wxTreeCtrl* tree = NewBareTree(parent);
  const std::vector<wxString> texts = TextsOf(root);
  const double ms = Median([&] {
    tree->DeleteAllItems();
    InsertBare(tree, root, texts);
  });
  tree->Destroy();
  return ms;
}

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    qk::SetUiThread();
    wxInitAllImageHandlers();
    frame_ = new wxFrame(nullptr, wxID_ANY, "library", wxDefaultPosition, wxSize(1000, 700));
    frame_->Show();
    CallAfter([this] {
      Run();
      frame_->Destroy();
    });
    return true;
  }

  void Run() {
    // 1. The library tree.
    g_apiCatalogue.platforms = {MakePlatform("windows", 5000)};
    const LibraryNode libraryRoot = BuildLibraryRoot(g_apiCatalogue, LibraryRoot::Windows);
    auto* view = new CClassView(frame_, wxID_ANY, true);
    view->SetSize(300, 600);
    const double bare = BareTree(frame_, libraryRoot);
    const double pane = Median([&] {
      view->ClearTree();
      view->BuildWindowsRoot();
    });
    std::printf("library tree, %zu items: pane %.2f ms, bare tree %.2f ms, ratio %.2f (goal 1.5)\n",
                CountNodes(libraryRoot), pane, bare, pane / bare);
    view->Destroy();

    // 2. The description page of a 200-line example.
    std::string example;
    for (int i = 0; i < 100; ++i)
      example += "变量 x" + std::to_string(i) + " = 取文本(\"第" + std::to_string(i) + "行\", " + std::to_string(i) +
                 ") // 注释 " + std::to_string(i) + "\r\n    如果 x > 10 & y < #FF00FF\r\n";
    auto* page = new CQKFunDecWnd(frame_, wxID_ANY);
    page->SetSize(900, 400);
    const wxString proto = "变量 返回值 = 取文本(变量 句柄)", desc = "取窗口标题\n句柄:窗口句柄\n长度:最大长度";
    const wxString finished =
        qk::FromUtf8(FunctionPageHtml(FillPage("", "", qk::ToUtf8(proto), qk::ToUtf8(desc), example)));
    const double setPage = Median([&] { page->page()->SetPage(finished); });
    const double filled = Median([&] { page->ShowFunction("ns", "fn", proto, desc, qk::FromUtf8(example)); });
    std::printf("description page, 200 example lines: FillPage and show %.2f ms, SetPage alone %.2f ms, ratio %.2f "
                "(goal 1.5)\n",
                filled, setPage, filled / setPage);
    page->Destroy();

    // 3. The Win32 API browser's tree, made once into the new dialog's empty
    // tree; the bare tree likewise takes its items into a new, empty control.
    const API_PLATFORM win32 = MakePlatform("win32", 3000);
    g_apiCatalogue.platforms = {win32};
    const LibraryNode win32Root = BuildWin32Root(g_apiCatalogue);
    const std::vector<wxString> texts = TextsOf(win32Root);
    std::vector<double> bareRuns, browserRuns;
    for (int run = 0; run < kRuns; ++run) {
      wxTreeCtrl* tree = NewBareTree(frame_);
      auto t0 = Clock::now();
      InsertBare(tree, win32Root, texts);
      bareRuns.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      tree->Destroy();

      g_apiCatalogue.platforms.clear();
      auto* dlg = new CMyWin32ApiShowDlg(frame_, true);
      g_apiCatalogue.platforms = {win32};
      t0 = Clock::now();
      dlg->BuildTree();
      browserRuns.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      dlg->Destroy();
      wxTheApp->ProcessPendingEvents();
    }
    std::sort(bareRuns.begin(), bareRuns.end());
    std::sort(browserRuns.begin(), browserRuns.end());
    const double bareWin32 = bareRuns[bareRuns.size() / 2], browser = browserRuns[browserRuns.size() / 2];
    std::printf("Win32 tree, %zu items: the browser's tree %.2f ms, bare tree %.2f ms, ratio %.2f (goal 1.5)\n",
                CountNodes(win32Root), browser, bareWin32, browser / bareWin32);
    std::fflush(stdout);
  }

 private:
  wxFrame* frame_ = nullptr;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
