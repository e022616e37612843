#include "project_test_util.h"

#include "base/services.h"
#include "platform/uithread.h"
#include "project/frame_service.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/msgdlg.h>

#include <cstdlib>

#include "formfile/window_table.h"
#include "platform/wxtext.h"
#include "project/frame_service.h"
#include "project/project_create.h"
#include "project/recent.h"
#include "base/globals.h"
#include "base/services.h"
#include "platform/uithread.h"
#include "base/settings.h"

namespace fs = std::filesystem;

namespace {
// Programs without a GUI application still need the toolkit's base (the
// configuration classes ask it for paths).
class ToolkitBase : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!wxTheApp) started_ = wxInitialize();
  }
  void TearDown() override {
    if (started_) wxUninitialize();
  }

 private:
  bool started_ = false;
};
::testing::Environment* const g_toolkitBase = ::testing::AddGlobalTestEnvironment(new ToolkitBase);
}  // namespace

namespace qk::test {

wxString W(const fs::path& p) { return qk::FromUtf8(p.string()); }
wxString U8(const char* s) { return wxString::FromUTF8(s); }

void ProjectTest::SetUp() {
  setenv("HOME", home_.str().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home_.path() / ".config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home_.path() / ".local/share").c_str(), 1);
  delete wxConfigBase::Set(new wxFileConfig("QK", "QDeveloper", W(home_.path() / "qk.conf"), wxEmptyString,
                                            wxCONFIG_USE_LOCAL_FILE));
  LoadRecentFileList();

  previous_ = SetMessageBoxHandler([this](const wxString& text, const wxString&, long style) {
    boxes_.push_back(text);
    if (!answers_.empty()) {
      int a = answers_.front();
      answers_.erase(answers_.begin());
      return a;
    }
    return DefaultMessageBoxAnswer(style);
  });
  g_ideFolder = W(fs::path(QK_SOURCE_DIR) / "data");
  const char* names[8] = {"bak", "bak/windows", "bak/android", "bak/云应用",
                          "autobak", "autobak/windows", "autobak/android", "autobak/云应用"};
  for (size_t i = 0; i < 8; ++i) {
    fs::create_directories(home_.path() / names[i]);
    g_backupFolders[i] = W(home_.path() / names[i]);
  }
  g_settingsPath.clear();
  g_closeStartPageAfterLoad = false;
  CurrentProject = CurrentProjectInfo();
  g_projectPlatform = ProjectPlatform::Windows;
  g_apkPackagePrefix = "com.qk";
  EmptyWindowTable(GetWindowTable());
  // The test's thread is the UI thread: what the load tells arrives at once.
  qk::SetUiThread();
  frameService_ = RecordingFrame();
  qk::RegisterService<IFrameService>(&frameService_);
  opened_platforms_.clear();
  loaded_sources_.clear();
  told_.Add<qk::events::ProjectOpened>([this](const qk::events::ProjectOpened& e) { opened_platforms_.push_back(e.platform); });
  told_.Add<qk::events::ProjectSourceLoaded>(
      [this](const qk::events::ProjectSourceLoaded& e) { loaded_sources_.push_back(e.path); });
}

void ProjectTest::TearDown() {
  SetMessageBoxHandler(previous_);
  told_.Clear();
  qk::RegisterService<IFrameService>(nullptr);
  CurrentProject = CurrentProjectInfo();
  g_projectPlatform = ProjectPlatform::Windows;
  EmptyWindowTable(GetWindowTable());
  delete wxConfigBase::Set(nullptr);
}

wxString ProjectTest::MakeProject(const wxString& name, int platform, int language) {
  NewProjectRequest r;
  r.platform = static_cast<ProjectPlatform>(platform);
  r.language = language;
  r.name = name;
  r.location = Location();
  r.packageName = "com.qk";
  wxString file;
  EXPECT_TRUE(CreateEmptyProject(r, file)) << name;
  return file;
}

}  // namespace qk::test

namespace qk::test {

void RecordingFrame::CloseDocuments(bool all) { DefaultProjectFrame().CloseDocuments(all); }
bool RecordingFrame::OpenCodeFile(const wxString& path) {
  opened.push_back(path);
  return DefaultProjectFrame().OpenCodeFile(path);
}
void RecordingFrame::OpenDesignView(const wxString& name) { designs.push_back(name); }
bool RecordingFrame::WriteDesignWindowTexts() { return !failDesignTexts; }
void RecordingFrame::SetStatusText(const wxString& text) {
  status.push_back(text);
  DefaultProjectFrame().SetStatusText(text);
}
void RecordingFrame::ShowProgressBar(bool) {}
void RecordingFrame::SetProgressPos(int percent) { progress.push_back(percent); }
void RecordingFrame::UpdateMainTitle(const wxString& deviceText) {
  titles.push_back(deviceText);
  DefaultProjectFrame().UpdateMainTitle(deviceText);
}

}  // namespace qk::test
