#include "project/project_load.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>

#include <cwchar>
#include <filesystem>
#include <system_error>
#include <vector>

#include "formfile/ui_file.h"
#include "formfile/window_table.h"
#include "platform/msgbox.h"
#include "base/paths.h"
#include "platform/wxtext.h"
#include "platform/choosers.h"
#include "project/current_project.h"
#include "base/events.h"
#include "base/notifier.h"
#include "project/frame_service.h"
#include "projectfile/project_file.h"
#include "project/recent.h"
#include "base/globals.h"
#include "base/settings.h"

namespace fs = std::filesystem;

namespace {




bool EnsureFolder(const wxString& path) { return IsFolder(path) || CreateFolder(path); }

// A decimal number as the C library reads one: leading blanks, a sign, the
// digits; 0 without digits; out-of-range values saturate.
long ReadBase10(const wxString& text) {
  const std::wstring w = text.ToStdWstring();
  return std::wcstol(w.c_str(), nullptr, 10);
}

bool Refuse(const wxString& message) {
  QkMessageBox(message, wxOK);
  return false;
}

// Template documents by class: code, XML. Each modified one is saved (and
// tells its own save).
bool SaveModifiedDocuments(const char* className) {
  wxDocManager* docs = wxDocManager::GetDocumentManager();
  wxClassInfo* info = wxClassInfo::FindClass(className);
  if (!docs || !info) return true;
  bool ok = true;
  for (wxDocument* doc : docs->GetDocumentsVector()) {
    if (!doc->IsKindOf(info) || !doc->IsModified()) continue;
    const wxString path = doc->GetFilename();
    if (path.empty()) continue;
    if (!doc->OnSaveDocument(path)) ok = false;
  }
  return ok;
}

void LoadWindowsProject(const wxString& name, const wxString& sourceFolder, const wxString& uiFile) {
  IFrameService& frame = ProjectFrame();
  WINDOW_TABLE& table = GetWindowTable();
  EmptyWindowTable(table);
  LoadUiFile(table, uiFile);
  frame.OpenDesignView(name);
  frame.SetStatusText(wxString::Format(qk::FromUtf8("正在加载项目:%s..."), name));
  frame.ShowProgressBar(true);
  std::vector<wxString> sources;
  ListFilesInFolder("*.q", sourceFolder + wxFILE_SEP_PATH, sources);
  const size_t n = sources.size();
  int shown = -1;
  for (size_t i = 0; i < n; ++i) {
    // The integer part of i / n * 100: the bar never shows 100. It is set
    // only when the figure changes.
    const int pos = static_cast<int>(i * 100 / n);
    if (pos != shown) frame.SetProgressPos(shown = pos);
    qk::Publish(qk::events::ProjectSourceLoaded{sources[i]});
  }
  frame.ShowProgressBar(false);
  frame.SetStatusText(qk::FromUtf8("准备就绪"));
}

}  // namespace

bool SaveAllDocuments() {
  bool ok = SaveModifiedDocuments("CQKDoc");
  if (!SaveModifiedDocuments("CQKXmlDoc")) ok = false;
  if (!ProjectFrame().WriteDesignWindowTexts()) ok = false;
  return ok;
}

bool LoadProject(const wxString& path) {
  // The open documents are closed below without a question: a document that
  // could not be saved (it reported why) keeps the old project open instead.
  if (!SaveAllDocuments()) return false;
  const bool wasOpen = CurrentProject.open;
  ProjectFrame().CloseDocuments(g_closeStartPageAfterLoad);
  if (wasOpen) qk::Publish(qk::events::ProjectClosed{});

  // Everything is read from the file named by the caller and checked before
  // any global changes, so a refused load leaves the previous project whole.
  const wxString fileName = FileNameOf(path);
  const wxString name = fileName.length() > 7 ? fileName.Left(fileName.length() - 7) : wxString();
  ProjectPlatform platform = g_projectPlatform;
  const wxString platformText = ReadProjectValueAt(path, "ProjInfo", "Platform");
  if (platformText.CmpNoCase("pc") == 0)
    platform = ProjectPlatform::Windows;
  else if (platformText.CmpNoCase("android") == 0)
    platform = ProjectPlatform::Android;
  else if (platformText.CmpNoCase("cloud") == 0)
    platform = ProjectPlatform::Cloud;

  const wxString broken = qk::FromUtf8("项目配置文件出错!");
  // The start file must name a file directly inside the source folder.
  const wxString enterFile = ReadProjectValueAt(path, "ProjInfo", "EnterFile");
  if (!IsPlainFileName(enterFile)) return Refuse(broken);
  const long language = ReadBase10(ReadProjectValueAt(path, "ProjInfo", "Language"));
  if (language != 0 && language != 1) return Refuse(broken);

  const wxString folder = FolderOf(path);
  if (folder.empty() || !IsFolder(folder)) return Refuse(qk::FromUtf8("项目配置文件出错,不能定位项目目录!"));
  const wxString sourceFolder = JoinPath(folder, name);
  if (!IsPlainFileName(name) || !IsFolder(sourceFolder))
    return Refuse(qk::FromUtf8("项目配置文件出错,不能定位项目源文件目录!"));
  const wxString entryPath = JoinPath(sourceFolder, enterFile);
  if (!ResolvesInside(entryPath, sourceFolder)) return Refuse(broken);

  wxString uiFile;
  if (platform != ProjectPlatform::Cloud) {
    uiFile = JoinPath(sourceFolder, "main.qwin");
    if (!PathExists(uiFile)) return Refuse(qk::FromUtf8("项目配置文件出错,不能定位界面资源文件!"));
  }
  const wxString buildFolder = JoinPath(folder, qk::FromUtf8("生成"));
  if (!EnsureFolder(buildFolder)) return Refuse(qk::FromUtf8("创建项目生成文件夹失败,请重试!"));
  const wxString compileFolder = JoinPath(folder, qk::FromUtf8("编译"));
  if (!EnsureFolder(compileFolder)) return Refuse(qk::FromUtf8("创建项目编译文件夹失败,请重试!"));

  SetCurrentProject(folder, name, path, sourceFolder, entryPath, uiFile, buildFolder, compileFolder,
                    static_cast<int>(language));
  g_projectPlatform = platform;
  if (platform == ProjectPlatform::Windows) {
    LoadWindowsProject(name, sourceFolder, uiFile);
  } else {
    if (platform == ProjectPlatform::Android) LoadPackageName();
    ProjectFrame().OpenCodeFile(entryPath);
  }
  AddToRecentFileList(path);
  ResetProjectUi();
  return true;
}

void ResetProjectUi() {
  g_projectLoaded = true;
  // The project tree, the ribbon, the plug-in lists, the navigation history
  // and the version fields follow the new project.
  qk::Publish(qk::events::ProjectOpened{g_projectPlatform, CurrentProject.projectFile});
}

bool BrowseProjectFile(wxWindow* parent) {
  const wxString path =
      ChooseOpenFile(parent, qk::FromUtf8("查找项目文件(.qkproj)"), qk::FromUtf8("未命名.qkproj"), "QK Files (*.qkproj)|*.qkproj");
  if (path.empty()) return false;
  return LoadProject(path);
}

bool OpenProjectCommand(wxWindow* parent) {
  if (!BrowseProjectFile(parent)) return false;
  ProjectFrame().UpdateMainTitle(wxString());
  return true;
}

void BindProjectCommands() {
  // New, open and save are the application's own handlers, which forward to
  // the project service; the recent-list entries are bound here.
  wxAppConsole* app = wxAppConsole::GetInstance();
  if (!app) return;
  app->Bind(
      wxEVT_MENU, [](wxCommandEvent& e) { OnOpenRecentProject(e.GetId()); }, kRecentCommandFirst,
      kRecentCommandLast);
}
