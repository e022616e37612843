#include "base/globals.h"

#include <wx/filename.h>

wxString g_ideFolder;
wxString g_exeStubPath;
wxString g_settingsPath;
std::array<wxString, 8> g_backupFolders;
const wxString g_ideVersion = "7.0";
wxString g_apkPackagePrefix = "com.qk";
ProjectPlatform g_projectPlatform = ProjectPlatform::Windows;
CurrentProjectInfo CurrentProject;

wxString JoinPath(const wxString& folder, const wxString& name) {
  if (folder.empty()) return name;
  if (folder.EndsWith(wxFILE_SEP_PATH)) return folder + name;
  return folder + wxFILE_SEP_PATH + name;
}
