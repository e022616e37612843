// Reads and writes a window of 1,000 controls (every kind, a tab control of
// 10 pages of 50, a table of 100 x 20) and prints each against its floor in
// the same run: splitting the text into lines, and joining the lines. The
// goal: each at most 5 times its floor. Then main.qwin of 200 windows of 200
// controls saved against the crash-safe write of the same bytes (goal: at
// most 1.5 times). Last, saving every open design: ten designs of 200
// controls stored into their entries and main.qwin rewritten once, against
// building the ten texts plus one SaveUiFile (goal: at most 1.3 times).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

#include "base/globals.h"
#include "median_time.h"
#include "formfile/ui_file.h"
#include "formfile/window_write.h"
#include "formtext/line_reader.h"
#include "formtext/window_text.h"
#include "platform/fileio.h"
#include "platform/wxtext.h"
#include "projectfile/project_file.h"

namespace {

using qk::bench::MedianMs;

std::u16string Name(int i) { return u"c" + std::u16string(1, char16_t(u'a' + i % 26)) + std::u16string(1, char16_t(u'0' + i / 26 % 10)) + std::u16string(1, char16_t(u'0' + i / 260)); }

DesignModel Window() {
  DesignModel m;
  m.window.name = u"main";
  m.window.title = u"窗口";
  m.window.clientWidth = 800;
  m.window.clientHeight = 600;
  int n = 0;
  ControlNode tab = MakeNode(CTRL_TAB, Rect{0, 0, 400, 300}, u"tab");
  for (int p = 0; p < 10; ++p) {
    Page& page = tab.As<CQKTab>()->pages.emplace_back();
    page.title = u"页";
    for (int c = 0; c < 50; ++c) {
      int kind = n++ % kCtrlKindCount;
      if (kind == CTRL_TAB || kind == CTRL_TIMER) kind = CTRL_BUTTON;
      page.nodes.push_back(MakeNode(CTRL_KIND(kind), Rect{1, 2, 30, 40}, Name(n)));
    }
  }
  m.nodes.push_back(std::move(tab));
  ControlNode grid = MakeNode(CTRL_GRIDCTRL, Rect{0, 0, 400, 300}, u"grid");
  grid.As<CGridCtrl>()->table.SetRowCount(100);
  grid.As<CGridCtrl>()->table.SetColumnCount(20);
  m.nodes.push_back(std::move(grid));
  while (n < 998) {
    const int kind = n++ % kCtrlKindCount;
    if (kind == CTRL_TAB) continue;
    ControlNode node = MakeNode(CTRL_KIND(kind), Rect{1, 2, 30, 40}, Name(n));
    SetCtrlText(node, u"标题");
    m.nodes.push_back(std::move(node));
  }
  return m;
}

}  // namespace

int main() {
  const DesignModel model = Window();
  const WindowTextProject project{u"main", nullptr};
  const std::u16string text = BuildWindowText(model, project);
  std::vector<std::u16string> lines;
  {
    LINE_READER r = InitLineReader(text);
    std::u16string line;
    while (ReadNextLine(r, line)) lines.push_back(line);
  }
  size_t sink = 0;
  const double split = MedianMs([&] {
    LINE_READER r = InitLineReader(text);
    std::u16string line;
    while (ReadNextLine(r, line)) sink += line.size();
    FreeLineReader(r);
  });
  const double join = MedianMs([&] {
    std::u16string out;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i) out += u'\n';
      out += lines[i];
    }
    sink += out.size();
  });
  const double read = MedianMs([&] {
    DesignModel m;
    ReadWindowText(text, m);
    sink += m.nodes.size();
  });
  const double write = MedianMs([&] { sink += BuildWindowText(model, project).size(); });
  std::printf("window of %zu lines, %zu units\n", lines.size(), text.size());
  std::printf("split %.3f ms, read %.3f ms: %.2f x (goal <= 5)\n", split, read, read / split);
  std::printf("join  %.3f ms, write %.3f ms: %.2f x (goal <= 5)\n", join, write, write / join);

  // main.qwin of 200 windows of 200 controls each.
  DesignModel small;
  small.window = model.window;
  for (size_t i = 0; i < 200 && i < model.nodes.size(); ++i) small.nodes.push_back(model.nodes[model.nodes.size() - 1 - i]);
  WINDOW_TABLE table{};
  for (int w = 0; w < 200; ++w) {
    const std::u16string name = u"w" + Name(w);
    small.window.name = name;
    AddWindowEntry(BuildWindowText(small, WindowTextProject{u"main", nullptr}), table, name);
  }
  const std::string dir = "/tmp/qk_bench_formfile";
  std::system(("mkdir -p " + dir).c_str());
  const wxString qwin = qk::FromUtf8(dir + "/main.qwin");
  const std::string bytes = BuildUiFileBytes(table);
  const double atomic = MedianMs([&] { sink += qk::WriteFileAtomic(dir + "/plain.qwin", bytes); }, 9);
  const double save = MedianMs([&] { sink += SaveUiFile(table, qwin); }, 9);
  std::printf("main.qwin of %u windows, %zu bytes: WriteFileAtomic %.2f ms, SaveUiFile %.2f ms: %.2f x (goal <= 1.5)\n",
              table.count, bytes.size(), atomic, save, save / atomic);
  DestroyWindowTable(table);

  // Save-all of ten open designs. The designer's save-all walks the open
  // design views (a display) and stores each read design with one function
  // query, then rewrites main.qwin once; this is that core without the views.
  const std::string projectDir = dir + "/saveall";
  std::system(("mkdir -p " + projectDir).c_str());
  {
    std::FILE* source = std::fopen((projectDir + "/main.q").c_str(), "w");
    if (source) {
      for (int w = 0; w < 10; ++w) std::fprintf(source, "function w%d_init()\nend\n", w);
      std::fclose(source);
    }
  }
  CurrentProject.name = "w0";
  CurrentProject.sourceFolder = qk::FromUtf8(projectDir);
  CurrentProject.projectFile = qk::FromUtf8(projectDir + "/main.qkproj");
  CurrentProject.uiFilePath = qk::FromUtf8(projectDir + "/main.qwin");
  WriteEmptyProjectFile();
  WINDOW_TABLE open{};
  SetWindowTable(&open);
  std::vector<DesignModel> designs(10, small);
  for (int w = 0; w < 10; ++w) {
    designs[w].window.name = u"w" + std::u16string(1, char16_t(u'0' + w));
    for (size_t i = 0; i < designs[w].nodes.size(); i += 7) designs[w].nodes[i].locked = true;
    AddWindowEntry(BuildWindowText(designs[w], WindowTextProject{u"w0", nullptr}), open, designs[w].window.name);
  }
  // The floor's builds share one function query made beforehand; the
  // save-all makes its own, as the designer's does on every save.
  const ProjectFunctions queried;
  const double builds = MedianMs([&] {
    for (const DesignModel& d : designs) sink += BuildProjectWindowText(d, queried).size();
    sink += SaveUiFile(open, CurrentProject.uiFilePath);
  }, 9);
  const double saveAll = MedianMs([&] {
    const ProjectFunctions functions;
    bool stored = false;
    for (const DesignModel& d : designs) stored |= StoreWindowText(d, functions);
    sink += stored && SaveUiFile(GetWindowTable(), CurrentProject.uiFilePath);
  }, 9);
  std::printf("save-all of %zu designs of %zu controls: ten builds + SaveUiFile %.2f ms, save-all %.2f ms: %.2f x (goal <= 1.3)\n",
              designs.size(), small.nodes.size(), builds, saveAll, saveAll / builds);
  SetWindowTable(nullptr);
  DestroyWindowTable(open);
  return sink == 0;
}
