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
#include "paths.h"
#include "platform/wxtext.h"
#include "project/choosers.h"
#include "project/current_project.h"
#include "project/frame_hooks.h"
#include "project/project_file.h"
#include "project/recent.h"
#include "shell/globals.h"
#include "shell/settings.h"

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

// Template documents by class: code, XML. Each modified one is saved.
bool SaveModifiedDocuments(const char* className, bool refreshSymbols) {
  wxDocManager* docs = wxDocManager::GetDocumentManager();
  wxClassInfo* info = wxClassInfo::FindClass(className);
  if (!docs || !info) return true;
  ProjectFrameHooks& hooks = GetProjectFrameHooks();
  bool ok = true;
  for (wxDocument* doc : docs->GetDocumentsVector()) {
    if (!doc->IsKindOf(info) || !doc->IsModified()) continue;
    const wxString path = doc->GetFilename();
    if (path.empty()) continue;
    if (!doc->OnSaveDocument(path)) {
      ok = false;
      continue;
    }
    if (refreshSymbols) {
      hooks.refreshFileFunctions(path);
      hooks.scanComPlugins(path);
    }
  }
  return ok;
}

void LoadWindowsProject(const wxString& name, const wxString& sourceFolder, const wxString& uiFile) {
  ProjectFrameHooks& hooks = GetProjectFrameHooks();
  WINDOW_TABLE& table = GetWindowTable();
  EmptyWindowTable(table);
  LoadUiFile(table, uiFile);
  hooks.openDesignView(name);
  hooks.setStatusText(wxString::Format(U8("正在加载项目:%s..."), name));
  hooks.showProgressBar(true);
  hooks.clearPluginLists();
  hooks.clearNavigationHistory();
  std::vector<wxString> sources;
  ListFilesInFolder("*.q", sourceFolder + wxFILE_SEP_PATH, sources);
  const size_t n = sources.size();
  int shown = -1;
  for (size_t i = 0; i < n; ++i) {
    // The integer part of i / n * 100: the bar never shows 100. It is set
    // only when the figure changes.
    const int pos = static_cast<int>(i * 100 / n);
    if (pos != shown) hooks.setProgressPos(shown = pos);
    hooks.scanComPlugins(sources[i]);
  }
  hooks.showProgressBar(false);
  hooks.setStatusText(U8("准备就绪"));
  hooks.resetVersionInfo();
  hooks.loadVersionInfo();
}

}  // namespace

bool SaveAllDocuments() {
  bool ok = SaveModifiedDocuments("CQKDoc", true);
  if (!SaveModifiedDocuments("CQKXmlDoc", false)) ok = false;
  if (!GetProjectFrameHooks().writeDesignWindowTexts()) ok = false;
  return ok;
}

bool LoadProject(const wxString& path) {
  ProjectFrameHooks& hooks = GetProjectFrameHooks();
  // The open documents are closed below without a question: a document that
  // could not be saved (it reported why) keeps the old project open instead.
  if (!SaveAllDocuments()) return false;
  hooks.closeDocuments(g_closeStartPageAfterLoad);

  // Everything is read from the file named by the caller and checked before
  // any global changes, so a refused load leaves the previous project whole.
  const wxString fileName = FileNameOf(path);
  const wxString name = fileName.length() > 7 ? fileName.Left(fileName.length() - 7) : wxString();
  int platform = g_projectPlatform;
  const wxString platformText = ReadProjectValueAt(path, "ProjInfo", "Platform");
  if (platformText.CmpNoCase("pc") == 0)
    platform = 0;
  else if (platformText.CmpNoCase("android") == 0)
    platform = 1;
  else if (platformText.CmpNoCase("cloud") == 0)
    platform = 4;

  const wxString broken = U8("项目配置文件出错!");
  // The start file must name a file directly inside the source folder.
  const wxString enterFile = ReadProjectValueAt(path, "ProjInfo", "EnterFile");
  if (!IsPlainFileName(enterFile)) return Refuse(broken);
  const long language = ReadBase10(ReadProjectValueAt(path, "ProjInfo", "Language"));
  if (language != 0 && language != 1) return Refuse(broken);

  const wxString folder = FolderOf(path);
  if (folder.empty() || !IsFolder(folder)) return Refuse(U8("项目配置文件出错,不能定位项目目录!"));
  const wxString sourceFolder = JoinPath(folder, name);
  if (!IsPlainFileName(name) || !IsFolder(sourceFolder))
    return Refuse(U8("项目配置文件出错,不能定位项目源文件目录!"));
  const wxString entryPath = JoinPath(sourceFolder, enterFile);
  if (!ResolvesInside(entryPath, sourceFolder)) return Refuse(broken);

  wxString uiFile;
  if (platform != 4) {
    uiFile = JoinPath(sourceFolder, "main.qwin");
    if (!PathExists(uiFile)) return Refuse(U8("项目配置文件出错,不能定位界面资源文件!"));
  }
  const wxString buildFolder = JoinPath(folder, U8("生成"));
  if (!EnsureFolder(buildFolder)) return Refuse(U8("创建项目生成文件夹失败,请重试!"));
  const wxString compileFolder = JoinPath(folder, U8("编译"));
  if (!EnsureFolder(compileFolder)) return Refuse(U8("创建项目编译文件夹失败,请重试!"));

  SetCurrentProject(folder, name, path, sourceFolder, entryPath, uiFile, buildFolder, compileFolder,
                    static_cast<int>(language));
  g_projectPlatform = platform;
  if (platform == 0) {
    LoadWindowsProject(name, sourceFolder, uiFile);
  } else {
    if (platform == 1) LoadPackageName();
    hooks.openCodeFile(entryPath);
  }
  AddToRecentFileList(path);
  ResetProjectUi();
  return true;
}

void ResetProjectUi() {
  ProjectFrameHooks& hooks = GetProjectFrameHooks();
  hooks.clearProjectTree();
  g_projectLoaded = true;
  hooks.switchPlatformUi(g_projectPlatform);
  hooks.clearTreeDigests();
  hooks.fillProjectTree();
}

bool BrowseProjectFile(wxWindow* parent) {
  const wxString path =
      ChooseOpenFile(parent, U8("查找项目文件(.qkproj)"), U8("未命名.qkproj"), "QK Files (*.qkproj)|*.qkproj");
  if (path.empty()) return false;
  return LoadProject(path);
}

bool OpenProjectCommand(wxWindow* parent) {
  if (!BrowseProjectFile(parent)) return false;
  ProjectFrameHooks& hooks = GetProjectFrameHooks();
  hooks.updateMainTitle(wxString());
  hooks.clearPluginLists();
  hooks.clearNavigationHistory();
  return true;
}

void BindProjectCommands() {
  // New, open and save are the application's own handlers, which forward to
  // the project hooks; the recent-list entries are bound here.
  wxAppConsole* app = wxAppConsole::GetInstance();
  if (!app) return;
  app->Bind(
      wxEVT_MENU, [](wxCommandEvent& e) { OnOpenRecentProject(e.GetId()); }, kRecentCommandFirst,
      kRecentCommandLast);
}
