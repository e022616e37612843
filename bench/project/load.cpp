// Times the load of a Windows project with 2,000 sources and 200 windows (the
// project file, the folder checks, main.qwin into the window table, the
// locked lists, the source listing with the progress positions) and prints
// the figures. The goal: well under one second.
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "formfile/ui_file.h"
#include "formfile/window_table.h"
#include "platform/fileio.h"
#include "platform/msgbox.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"
#include "base/events.h"
#include "base/notifier.h"
#include "base/services.h"
#include "project/frame_service.h"
#include "project/project_create.h"
#include "projectfile/project_file.h"
#include "project/project_load.h"
#include "base/globals.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSources = 2000;
constexpr int kWindows = 200;

std::u16string U16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// A window with a dozen controls, as the designer writes them.
std::u16string WindowText(const std::string& name) {
  std::u16string t = u"窗口 " + U16(name) + u" \"" + U16(name) + u"\" 0,0,640,480 | 窗口初始化:" + U16(name) + u"_初始化|\n";
  for (int c = 0; c < 12; ++c) {
    const std::u16string n = U16("c" + std::to_string(c));
    t += u"按钮 按钮" + n + u" \"按钮\" 10," + U16(std::to_string(20 * c)) + u",90," +
         U16(std::to_string(20 * c + 18)) + u" 有效:0|| 鼠标单击:按钮" + n + u"_点击|\n";
  }
  return t + u"窗口结束";
}

}  // namespace

int main() {
  wxInitializer toolkit;
  qk::SetUiThread();  // events of the load are delivered as they are told
  const fs::path root = fs::temp_directory_path() / ("qk-bench-project-" + std::to_string(getpid()));
  fs::create_directories(root / "home");
  delete wxConfigBase::Set(new wxFileConfig("QK", "QDeveloper", qk::FromUtf8((root / "home/qk.conf").string()),
                                            wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
  SetMessageBoxHandler([](const wxString& text, const wxString&, long) {
    std::fprintf(stderr, "unexpected message: %s\n", qk::ToUtf8(text).c_str());
    std::exit(1);
    return static_cast<int>(wxOK);
  });

  // The project: the empty-template layout, then the sources and windows.
  NewProjectRequest request;
  request.name = "big";
  request.location = qk::FromUtf8(root.string());
  wxString projectFile;
  if (!CreateEmptyProject(request, projectFile)) return 1;
  const fs::path source = root / "big" / "big";
  for (int i = 0; i < kSources; ++i) {
    std::ofstream out(source / ("w" + std::to_string(i) + ".q"), std::ios::binary);
    out << "\xEF\xBB\xBF" << "功能 w" << i << "_初始化()\r\n结束\r\n";
  }
  std::string qwin = "\xFF\xFE";
  std::u16string locked;
  for (int w = 0; w < kWindows; ++w) {
    const std::string name = w == 0 ? "big" : "w" + std::to_string(w);
    qwin += EncodeUtf16Le(WindowText(name) + u"\n");
    locked += u"窗口: " + U16(name) + u" 按钮c0|按钮c1| 窗口结束";
  }
  qk::WriteFileAtomic((source / "main.qwin").string(), qwin);
  WriteProjectFileValueAt(projectFile, "DesignInfo", "LockedCtrl", qk::FromU16(locked));

  int progressSteps = 0, lastProgress = -1, finalProgress = -1;
  // The frame as the load sees it: only the progress bar is watched.
  struct Frame final : IFrameService {
    int& progressSteps;
    int& lastProgress;
    Frame(int& steps, int& last) : progressSteps(steps), lastProgress(last) {}
    void CloseDocuments(bool) override {}
    bool OpenCodeFile(const wxString&) override { return true; }
    void OpenDesignView(const wxString&) override {}
    bool WriteDesignWindowTexts() override { return true; }
    void SetStatusText(const wxString&) override {}
    void ShowProgressBar(bool) override {}
    void SetProgressPos(int pos) override {
      if (pos <= lastProgress) std::exit(2);  // the bar only moves forward
      lastProgress = pos;
      ++progressSteps;
    }
    void UpdateMainTitle(const wxString&) override {}
    bool IsRunActive() override { return false; }
  } frame(progressSteps, lastProgress);
  qk::ScopedService<IFrameService> frameService(&frame);

  // Twice: with the plug-in scan left out (this subsystem's own work), and
  // with a scan that reads every source once, the floor of the real scan.
  for (int withReads = 0; withReads < 2; ++withReads) {
    size_t bytesRead = 0;
    qk::Subscription scan = qk::Subscribe<qk::events::ProjectSourceLoaded>([&](const qk::events::ProjectSourceLoaded& e) {
      std::string bytes;
      if (withReads && qk::ReadWholeFile(qk::ToUtf8(e.path), bytes)) bytesRead += bytes.size();
    });
    std::vector<double> ms;
    progressSteps = 0;
    for (int run = 0; run < 7; ++run) {
      const auto t0 = std::chrono::steady_clock::now();
      const bool loaded = LoadProject(projectFile);
      const auto t1 = std::chrono::steady_clock::now();
      if (!loaded || GetWindowTable().count != kWindows) return 3;
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      finalProgress = lastProgress;
      lastProgress = -1;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("project load, %d sources, %d windows%s: median %.1f ms, best %.1f ms, worst %.1f ms; "
                "%d progress positions per load, the last %d\n",
                kSources, kWindows, withReads ? ", every source read" : "", ms[ms.size() / 2], ms.front(),
                ms.back(), progressSteps / 7, finalProgress);
    if (ms[ms.size() / 2] >= 1000.0) return 4;
  }
  std::error_code ec;
  fs::remove_all(root, ec);
  delete wxConfigBase::Set(nullptr);
  return 0;
}
