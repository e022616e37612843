// Times the project tree over a large Windows project (2,000 top-level sources
// of 20 symbols each, 200 windows) and prints each figure beside its
// baseline, measured in the same run:
//   first fill after a load   vs  listing the folders + the feeder over every source
//   refresh, nothing changed  vs  MD5 of the same bytes + a frozen bare tree control
//                                 inserting the same nodes
// The goal: each within 1.5 times its baseline.
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/treectrl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/globals.h"
#include "../common/bench_clock.h"
#include "formfile/ui_file.h"
#include "formfile/window_table.h"
#include "platform/msgbox.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"
#include "project/symbol_feeder.h"
#include "frame/frame_ids.h"
#include "project/tree_pane.h"

namespace fs = std::filesystem;
using qk::bench::Clock;
using qk::bench::Median;
using qk::bench::Seconds;

namespace {

constexpr int kSources = 2000;
constexpr int kSymbolsEach = 20;
constexpr int kWindows = 200;
constexpr int kRuns = 5;

void CountNodes(const TreeNode& node, std::vector<const TreeNode*>& out) {
  out.push_back(&node);
  for (const auto& c : node.children) CountNodes(*c, out);
}

// The same nodes into a bare, frozen tree control.
void BareInsert(wxTreeCtrl& tree, const TreeNode& root) {
  tree.Freeze();
  tree.DeleteAllItems();
  std::function<void(const wxTreeItemId&, const TreeNode&)> add = [&](const wxTreeItemId& parent, const TreeNode& n) {
    for (const auto& c : n.children) add(tree.AppendItem(parent, c->label, c->image), *c);
  };
  add(tree.AddRoot(root.label, root.image), root);
  tree.Thaw();
}

// Lists every folder the way the tree does (the names, their kinds).
size_t ListFolders(const fs::path& folder) {
  size_t n = 0;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) {
    names.push_back(e.path().filename().u8string());
    if (e.is_directory()) n += ListFolders(e.path());
  }
  std::sort(names.begin(), names.end());
  return n + names.size();
}

}  // namespace

int main(int argc, char** argv) {
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "no display (run under xvfb-run -a)\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  qk::SetUiThread();
  SetMessageBoxHandler([](const wxString& text, const wxString&, long) {
    std::fprintf(stderr, "unexpected message: %s\n", qk::ToUtf8(text).c_str());
    std::exit(1);
    return static_cast<int>(wxOK);
  });

  const fs::path root = fs::temp_directory_path() / ("qk-bench-tree-" + std::to_string(getpid()));
  const fs::path source = root / "big";
  fs::create_directories(source / "资源");
  for (int i = 0; i < kSources; ++i) {
    std::ofstream out(source / ("s" + std::to_string(i) + ".q"), std::ios::binary);
    out << "\xEF\xBB\xBF";
    for (int g = 0; g < kSymbolsEach / 2; ++g) out << "var g" << i << "_" << g << " = " << g << "\n";
    for (int f = 0; f < kSymbolsEach / 2; ++f) out << "function f" << i << "_" << f << "(a, b)\nreturn a\nend\n";
  }
  for (int r = 0; r < 50; ++r) std::ofstream(source / "资源" / ("p" + std::to_string(r) + ".png")) << "p";
  WINDOW_TABLE table;
  SetWindowTable(&table);
  for (int w = 0; w < kWindows; ++w) {
    const std::u16string name = qk::ToU16(wxString::Format("w%d", w));
    AddWindowEntry(u"窗口 " + name + u" \"t\" 0,0,10,10 | |\n窗口结束", table, name);
  }
  CurrentProject.folder = qk::FromUtf8(root.u8string());
  CurrentProject.name = "big";
  CurrentProject.sourceFolder = qk::FromUtf8(source.u8string());
  CurrentProject.entryFile = qk::FromUtf8((source / "s0.q").u8string());
  CurrentProject.uiFilePath = qk::FromUtf8((source / "main.qwin").u8string());
  CurrentProject.open = true;
  g_projectPlatform = ProjectPlatform::Windows;
  std::ofstream(source / "main.qwin", std::ios::binary) << BuildUiFileBytes(table);

  auto* frame = new wxFrame(nullptr, wxID_ANY, "QK", wxDefaultPosition, wxSize(400, 800));
  // What the empty tree adds to the main window's first show: the pane with
  // its pictures and the placeholder, against a bare tree control.
  {
    std::vector<double> pane, bareTree;
    for (int run = 0; run < kRuns; ++run) {
      ProjectTree empty;
      auto t0 = Clock::now();
      auto* p = new CMyProjectsManagerView(frame, wxID_ANY, empty);
      auto t1 = Clock::now();
      auto* b = new wxTreeCtrl(frame, wxID_ANY);
      b->AddRoot("x");
      auto t2 = Clock::now();
      pane.push_back(Seconds(t0, t1));
      bareTree.push_back(Seconds(t1, t2));
      p->Destroy();
      b->Destroy();
      qk::bench::Pump();
    }
    std::printf("empty tree pane made in %.2f ms (a bare tree control with one item: %.2f ms)\n",
                Median(pane) * 1e3, Median(bareTree) * 1e3);
  }
  ProjectTree tree;
  auto* pane = new CMyProjectsManagerView(frame, kPaneFileView, tree);
  auto* bare = new wxTreeCtrl(frame, wxID_ANY, wxPoint(0, 400), wxSize(400, 400));
  bare->AssignImageList(CMyProjectsManagerView::MakeTreeImages());
  pane->SetSize(400, 400);
  frame->Show();
  qk::bench::Pump();

  std::vector<double> fill, fillBase, refresh, refreshBase;
  size_t nodes = 0;
  for (int run = 0; run < kRuns; ++run) {
    // The first fill after a load: every digest forgotten.
    GetSymbolFeeder().ClearDigests();
    auto t0 = Clock::now();
    tree.Fill();
    auto t1 = Clock::now();
    fill.push_back(Seconds(t0, t1));
    // Its baseline: the listing plus the feeder over every source.
    GetSymbolFeeder().ClearDigests();
    t0 = Clock::now();
    ListFolders(source);
    GetSymbolFeeder().FeedFolderSources(CurrentProject.sourceFolder);
    t1 = Clock::now();
    fillBase.push_back(Seconds(t0, t1));
    // A refresh with nothing changed.
    t0 = Clock::now();
    tree.Fill();
    t1 = Clock::now();
    refresh.push_back(Seconds(t0, t1));
    // Its baseline: MD5 of the same bytes and a bare frozen insert of the same nodes.
    std::vector<const TreeNode*> all;
    CountNodes(*tree.Root(), all);
    nodes = all.size();
    t0 = Clock::now();
    std::string digest;
    for (const wxString& path : TopLevelSources(CurrentProject.sourceFolder)) FileDigest(path, digest);
    BareInsert(*bare, *tree.Root());
    t1 = Clock::now();
    refreshBase.push_back(Seconds(t0, t1));
    qk::bench::Pump();
  }
  const double f = Median(fill), fb = Median(fillBase), r = Median(refresh), rb = Median(refreshBase);
  std::printf("tree: %d sources x %d symbols, %d windows, %zu nodes\n", kSources, kSymbolsEach, kWindows, nodes);
  std::printf("first fill after a load      %8.1f ms   baseline %8.1f ms   ratio %.2f (goal <= 1.5)\n", f * 1e3,
              fb * 1e3, f / fb);
  std::printf("refresh with nothing changed %8.1f ms   baseline %8.1f ms   ratio %.2f (goal <= 1.5)\n", r * 1e3,
              rb * 1e3, r / rb);
  (void)pane;
  frame->Destroy();
  qk::bench::Pump();
  SetWindowTable(nullptr);
  fs::remove_all(root);
  wxEntryCleanup();
  return 0;
}
