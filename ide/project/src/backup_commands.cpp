#include "project/backup_commands.h"

#include <wx/msgdlg.h>

#include <filesystem>
#include <system_error>
#include <thread>

#include "base/paths.h"
#include "base/settings.h"
#include "base/strutil.h"
#include "frame/mainframe.h"
#include "frame/outputwnd.h"
#include "frame/progressdlg.h"
#include "platform/msgbox.h"
#include "platform/quit.h"
#include "platform/uithread.h"
#include "platform/wxtext.h"
#include "project/backup_dialogs.h"
#include "project/backup_ops.h"
#include "project/backup_records.h"
#include "project/frame_service.h"
#include "project/project_load.h"

namespace fs = std::filesystem;

namespace {

wxString U8(const char* text) { return qk::FromUtf8(text); }

// One row of the output pane, from any thread.
void AddBackupRow(const wxString& text, bool error) {
  OnMainFrame([text, error](CMainFrame& f) {
    if (f.GetOutputWnd()) f.GetOutputWnd()->AddLine(text, error);
  });
}

// The note dialog of a new backup: its confirmation first creates the
// backup's folder (exclusively: a backup of the same second is refused),
// then writes the note beside it. A dialog cancelled after a note could not
// be written takes its empty folder away again.
class CNewBackupNoteDlg final : public CQKAddBakInfo {
 public:
  CNewBackupNoteDlg(wxWindow* parent, const wxString& folder, const wxString& name, const wxString& project)
      : CQKAddBakInfo(parent, folder, name, wxString(), project), m_path(JoinPath(folder, name)) {}

 protected:
  bool PrepareSave() override { return CreateManualBackupFolder(m_path); }
  void SaveAbandoned() override {
    std::error_code ec;
    fs::remove(ToFsPath(m_path), ec);  // only an empty folder goes
  }

 private:
  wxString m_path;
};

// Copies on a worker while the progress dialog keeps the window answering.
bool CopyUnderProgress(wxWindow* parent, const wxString& source, const wxString& target) {
  bool ok = false;
  WorkerDoneFlag = false;
  std::thread worker([&] {
    ok = CopyFolderRecursive(source, target);
    WorkerDoneFlag = true;
  });
  CMyProgressDlg progress(parent);
  progress.DoModal();
  worker.join();
  return ok;
}

CAutoBackupSchedule g_schedule;

}  // namespace

bool OnBackupProject(wxWindow* parent) {
  if (!CurrentProject.open) return false;
  // What is on disk is copied: the open documents are saved first.
  SaveAllDocuments();
  const wxString project = CurrentProject.name;
  const wxString projectFolder = CurrentProject.folder;
  const wxString folder = BackupPlatformFolder(BackupKind::Manual, BackupPlatformName(g_projectPlatform));
  const wxString name = BackupFolderName(BackupKind::Manual, project, FormatTimeStamp());
  const wxString path = JoinPath(folder, name);

  CNewBackupNoteDlg dialog(parent, folder, name, project);
  const int answer = dialog.DoModal();
  if (answer == wxID_CANCEL) return false;

  IFrameService& frame = ProjectFrame();
  frame.ShowProgressBar(true);
  frame.SetProgressPos(10);
  const wxString failed = U8("备份失败！请检查目录") + path;
  if (answer == CQKAddBakInfo::kPrepareFailed) {
    AddBackupRow(failed, true);
    frame.ShowProgressBar(false);
    return false;
  }
  frame.SetProgressPos(30);
  // A backup folder inside the project would be copied into itself.
  const bool ok = !PathIsInside(path, projectFolder) && CopyUnderProgress(parent, projectFolder, path);
  frame.SetProgressPos(90);
  AddBackupRow(ok ? wxString::Format(U8("项目 %s 备份成功！"), project) : failed, !ok);
  frame.ShowProgressBar(false);
  return ok;
}

void OnBackupManager(wxWindow* parent) {
  CMyBakManagerPage manager(parent);
  manager.DoModal();
}

ProjectSnapshot TakeProjectSnapshot() {
  ProjectSnapshot snapshot;
  qk::RunOnUiThreadAndWait([&snapshot] {
    snapshot.name = CurrentProject.name;
    snapshot.folder = CurrentProject.folder;
    snapshot.platform = g_projectPlatform;
    snapshot.open = CurrentProject.open && !CurrentProject.name.empty();
  });
  return snapshot;
}

void RunAutoBackupPoll(std::chrono::steady_clock::time_point now) {
  const ProjectSnapshot polled = TakeProjectSnapshot();
  const wxString key = polled.open ? polled.folder + wxFILE_SEP_PATH + polled.name : wxString();
  if (!g_schedule.Poll(now, g_autoBackupEnabled.load(), key, g_autoBackupMinutes.load())) return;
  // The step works on a copy of its own: a project loaded since the poll
  // waits for its own interval.
  const ProjectSnapshot project = TakeProjectSnapshot();
  if (!project.open || project.folder != polled.folder || project.name != polled.name) return;
  const AutoBackupOutcome outcome =
      RunAutoBackupStep(project, FormatTimeStamp(), [] { return g_appQuitting.load() != 0; });
  const wxString text = AutoBackupFailureText(outcome);
  if (text.empty()) return;
  g_autoBackupEnabled = false;
  qk::RunOnUiThreadAndWait([text] { QkMessageBox(text, wxOK); });
}

void AutoBackupPass() { RunAutoBackupPoll(std::chrono::steady_clock::now()); }

void ResetAutoBackupSchedule() { g_schedule.Reset(); }
