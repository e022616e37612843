// Connects project management: the application registers its service (what
// the frame and the application ask of it) and the frame service it asks in
// turn. The frame is touched on the UI thread only, whichever thread asks.
#include "app/wiring.h"

#include "app/app.h"
#include "base/events.h"
#include "base/frame_service.h"
#include "base/notifier.h"
#include "base/services.h"
#include "base/threads.h"
#include "designer/designdoc.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/mainframe.h"
#include "project/backup_commands.h"
#include "project/project_service.h"
#include "project/tree_pane.h"

namespace {

class AppFrameService final : public IFrameService {
 public:
  void CloseDocuments(bool all) override {
    CQKApp* app = TheApp();
    if (!app) return;
    if (all) {
      // Closing everything also empties what belonged to the documents.
      app->CloseAllDocuments();
      return;
    }
    app->CloseTemplateDocuments(app->m_codeTemplate);
    app->CloseTemplateDocuments(app->m_designTemplate);
  }
  bool OpenCodeFile(const wxString& path) override {
    CQKApp* app = TheApp();
    return app && app->GetCodeView(path) != nullptr;
  }
  void OpenDesignView(const wxString& name) override {
    if (CQKApp* app = TheApp()) app->OpenDesignView(name);
  }
  bool WriteDesignWindowTexts() override { return WriteAllDesignWindowTexts(); }
  void SetStatusText(const wxString& text) override {
    OnMainFrame([text](CMainFrame& f) { f.SetStatusText(text, wxString()); });
  }
  void ShowProgressBar(bool show) override { OnMainFrame([show](CMainFrame& f) { f.ShowProgressBar(show); }); }
  void SetProgressPos(int pos) override { OnMainFrame([pos](CMainFrame& f) { f.SetProgressPos(pos); }); }
  void UpdateMainTitle(const wxString& deviceText) override {
    OnMainFrame([deviceText](CMainFrame&) {
      if (CQKApp* app = TheApp()) app->UpdateMainTitle(deviceText);
    });
  }
  bool IsRunActive() override { return g_mainFrame && g_mainFrame->m_bRunActive.load(); }
};

AppFrameService g_frameService;
qk::Subscriptions g_projectSubscriptions;

}  // namespace

void InstallProjectWiring() {
  qk::RegisterService<IProjectService>(&GetProjectService());
  qk::RegisterService<IFrameService>(&g_frameService);
  InstallProjectCommands();
  // Backups: 项目备份 while a project is open, 备份管理 always; the automatic
  // backup's pass is in place before the frame starts its threads.
  SetFrameCommand(
      ID_QK_REAL_BAK, [](CMainFrame& f) { OnBackupProject(&f); },
      [](CMainFrame&, wxUpdateUIEvent& e) { e.Enable(CurrentProject.open); });
  SetFrameCommand(ID_QK_BAKMANAGER, [](CMainFrame& f) { OnBackupManager(&f); });
  RegisterWorkerPass(WorkerThread::AutoBackup, AutoBackupPass);
  InstallProjectTreePane();
  // The ribbon shows the pages of the opened project's platform.
  g_projectSubscriptions.Clear();
  g_projectSubscriptions.Add<qk::events::ProjectOpened>([](const qk::events::ProjectOpened& e) {
    if (g_mainFrame) g_mainFrame->ShowPlatformRibbon(e.platform);
  });
}
