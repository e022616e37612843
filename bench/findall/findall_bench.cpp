// Find all and find next in the current project over 10,000 closed files of
// 200 MB, timed against `grep -rn -F` of the same text over the same files
// (warm cache, same run). Reports for find all the time until the last row is
// in the find list and until the first one is, and the longest the UI thread
// was kept from its event loop while the rows arrived; for find next, the
// time of one click (which collects every hit again) against reading the
// files once. Run under Xvfb:
//   xvfb-run -a build-release/bench/findall/bench_findall [folder]
#include <wx/evtloop.h>
#include <wx/wx.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "editor/find_commands.h"
#include "editor/find_in_files.h"
#include "editor/text_model.h"
#include "frame/mainframe.h"
#include "frame/outputwnd.h"
#include "platform/fileio.h"
#include "platform/process.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"
#include "ui_pump.h"

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

namespace {
using qk::bench::Ms;
using qk::bench::PumpUntil;

constexpr int kFiles = 10000;
constexpr size_t kFileBytes = 20 * 1024;
const char* const kNeedle = "handleWindowMessage";

// Source-like lines; about one line in 400 holds the find text.
void MakeProject(const fs::path& folder) {
  fs::create_directories(folder);
  std::mt19937 rng(17);
  const char* words[] = {"var", "count", "=", "功能", "结束", "if", "(", ")", "窗口", "x1", "+", "1", "//", "注释",
                         "return", "handle", "Handle", "message", "window"};
  for (int f = 0; f < kFiles; ++f) {
    std::string text = "\xEF\xBB\xBF";
    while (text.size() < kFileBytes) {
      if (rng() % 400 == 0) text += "  call ";
      for (int w = 0, n = 3 + rng() % 9; w < n; ++w) {
        text += words[rng() % (sizeof words / sizeof words[0])];
        text += ' ';
      }
      if (rng() % 400 == 0) text += kNeedle;
      // The find text in other letter case, as often.
      if (rng() % 400 == 0) text += " HANDLEWINDOWMESSAGE";
      text += "\n";
    }
    std::ofstream(folder / ("src" + std::to_string(f) + ".q"), std::ios::binary) << text;
  }
}

// The run of grep over the folder: its wall time and output size.
double RunGrep(const fs::path& folder, bool ignoreCase, size_t& outBytes) {
  qk::process::Process grep;
  qk::process::StartOptions options;
  options.program = "/usr/bin/grep";
  options.args = {"-rn", "-F"};
  if (ignoreCase) options.args.push_back("-i");
  options.args.push_back(kNeedle);
  options.args.push_back(folder.string());
  outBytes = 0;
  options.onOutput = [&outBytes](const std::string& chunk) { outBytes += chunk.size(); };
  std::string error;
  const auto t0 = Clock::now();
  if (!grep.Start(options, error) || !grep.Resume(error)) {
    std::fprintf(stderr, "grep: %s\n", error.c_str());
    return -1;
  }
  grep.Wait(-1);
  return Ms(Clock::now() - t0);
}

// One open view outside the project; the project's closed files; the frame's list.
class BenchView : public IFindView {
 public:
  ITextModel& text() override { return m_model; }
  wxString path() const override { return "/nowhere/open.q"; }
  bool isXml() const override { return false; }
  void GoToLine(int) override {}

 private:
  MemoryTextModel m_model{"var a = 1\n"};
};

class BenchEnvironment : public IFindEnvironment {
 public:
  BenchEnvironment(CMainFrame& frame, const wxString& folder) : m_frame(frame), m_folder(folder) {}
  bool HasDocumentWindow() override { return true; }
  IFindView* ActiveView() override { return &m_view; }
  std::vector<IFindView*> OpenViews() override { return {&m_view}; }
  IFindView* ShowCodeView(const wxString&) override { return &m_view; }
  IFindView* ShowXmlView(const wxString&) override { return nullptr; }
  wxString ProjectSourceFolder() override { return m_folder; }
  ProjectPlatform Platform() override { return ProjectPlatform::Windows; }
  std::vector<FIND_RESULT>& Results() override { return m_frame.m_findResults; }
  void FindInFiles() override {
    startedRows = Clock::now();
    ::FindInFiles(m_frame);
    writerStarted = Clock::now();
  }
  void StopRowWriter() override { StopFindInFiles(); }
  // Before the pane is shown and emptied, and when the writer runs.
  Clock::time_point startedRows, writerStarted;

 private:
  CMainFrame& m_frame;
  wxString m_folder;
  BenchView m_view;
};

class NoSettings : public IFindSettings {
 public:
  wxString Read(const wxString&) override { return {}; }
  void Write(const wxString&, const wxString&) override {}
};

// The commands over the project, and a request for the find text in it.
struct ProjectSearch {
  ProjectSearch(CMainFrame& frame, const fs::path& folder, bool matchCase)
      : env(frame, qk::FromUtf8(folder.string())), commands(env, settings) {
    request.findText = kNeedle;
    request.matchCase = matchCase;
    request.scope = kScopeProject;
  }
  BenchEnvironment env;
  NoSettings settings;
  CFindReplaceCommands commands;
  FindRequest request;
};

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    qk::SetUiThread();
    m_folder = argc > 1 ? fs::path(argv[1].ToStdString()) : fs::temp_directory_path() / "qk-bench-findall";
    if (!fs::exists(m_folder / "src0.q")) {
      std::printf("making %d files of %zu KB in %s\n", kFiles, kFileBytes / 1024, m_folder.c_str());
      MakeProject(m_folder);
    }
    m_manager = new wxDocManager;
    auto* frame = new CMainFrame(m_manager, "QK");
    frame->Show();
    CallAfter([this, frame] {
      Run(*frame);
      frame->Destroy();
    });
    return true;
  }
  int OnExit() override {
    delete m_manager;
    return wxApp::OnExit();
  }

  void FindAll(CMainFrame& frame, bool matchCase, double grepMs) {
    ProjectSearch search(frame, m_folder, matchCase);
    CQKListCtrl* list = frame.GetOutputWnd()->findList();
    PumpUntil([] { return true; });
    const auto t0 = Clock::now();
    search.commands.FindAll(search.request);
    const size_t hits = frame.m_findResults.size();
    double first = -1;
    const double worstGap = PumpUntil([&] {
      if (first < 0 && list->RowCount() > 0) first = Ms(Clock::now() - t0);
      return !FindInFilesRunning() && list->RowCount() == hits;
    });
    const double all = Ms(Clock::now() - t0);
    const double showStart = Ms(search.env.startedRows - t0), writerStart = Ms(search.env.writerStarted - t0);
    std::printf("find all, match case %s: %zu hits; search %.1f ms, pane shown and emptied %.1f ms, first row %.1f ms "
                "(%.1f ms after the writer started), all rows %.1f ms = %.2f x grep; longest UI pause %.1f ms\n",
                matchCase ? "on " : "off", hits, showStart, writerStart - showStart, first, first - writerStart, all,
                all / grepMs, worstGap);
  }

  void FindNext(CMainFrame& frame, bool matchCase) {
    // Reading every file once, as the click itself must.
    const auto r0 = Clock::now();
    std::string bytes;
    size_t total = 0;
    for (const auto& entry : fs::directory_iterator(m_folder)) {
      qk::ReadWholeFile(entry.path().string(), bytes);
      total += bytes.size();
    }
    const double read = Ms(Clock::now() - r0);
    ProjectSearch search(frame, m_folder, matchCase);
    const auto t0 = Clock::now();
    search.commands.FindNext(search.request);
    const double click = Ms(Clock::now() - t0);
    std::printf("find next, match case %s: one click %.1f ms, reading the %zu MB once %.1f ms = %.2f x\n",
                matchCase ? "on " : "off", click, total >> 20, read, click / read);
  }

  void Run(CMainFrame& frame) {
    size_t out = 0;
    RunGrep(m_folder, false, out);  // the cache warmed
    const double grepMs = RunGrep(m_folder, false, out);
    size_t outI = 0;
    const double grepIMs = RunGrep(m_folder, true, outI);
    std::printf("grep -rn -F: %.1f ms (%zu bytes out); with -i: %.1f ms\n", grepMs, out, grepIMs);
    FindAll(frame, true, grepMs);
    FindAll(frame, false, grepIMs);
    FindNext(frame, true);
    FindNext(frame, false);
    StopFindInFiles();
  }

 private:
  fs::path m_folder;
  wxDocManager* m_manager = nullptr;
};

}  // namespace

wxIMPLEMENT_APP(BenchApp);
