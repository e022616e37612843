// Globals of the running environment: the install folder and the paths built
// from it, the version text, and the current project. Set once at start-up
// (the paths) or when a project opens (CurrentProject); read everywhere.
#pragma once

#include <wx/string.h>

#include <array>

// The install folder: the folder of the running program, no trailing separator.
extern wxString g_ideFolder;
// "<install>/exebak.bak": the stub program of generated Windows programs.
extern wxString g_exeStubPath;
// "<install>/MainSettings.ini"; empty when start-up was cut short before it.
extern wxString g_settingsPath;
// bak, bak/windows, bak/android, bak/云应用, autobak and its three subfolders.
extern std::array<wxString, 8> g_backupFolders;
// "7.0": shown in titles and written into project files.
extern const wxString g_ideVersion;
// The Android package name of the current project until a project sets its own.
extern wxString g_apkPackagePrefix;

// Platform of a project; the values are the ones stored and passed to the
// compiler library.
enum class ProjectPlatform : int { Windows = 0, Android = 1, Cloud = 4 };
// Platform of the open project: Windows ("pc"), Android or cloud.
extern ProjectPlatform g_projectPlatform;
// The stored number of a platform, for the libraries below the base that
// take it as a number (compiler library, catalogue, build core).
inline int PlatformValue(ProjectPlatform platform) { return static_cast<int>(platform); }

// The globals of the open project, set together when a project opens.
struct CurrentProjectInfo {
  wxString folder;        // the project folder
  wxString name;          // project name
  wxString projectFile;   // full path of the .qkproj file
  wxString sourceFolder;  // <folder>/<name>: sources, 资源, main.qwin
  wxString entryFile;     // full path of the start source
  wxString uiFilePath;    // full path of main.qwin
  wxString buildFolder;   // <folder>/生成
  wxString compileFolder; // <folder>/编译
  int language = 0;       // 0 Chinese keywords, 1 English keywords
  bool open = false;
};
extern CurrentProjectInfo CurrentProject;

// Joins folder and name with the native separator.
wxString JoinPath(const wxString& folder, const wxString& name);
