// The desktop's file types for projects (.qkproj), sources (.q) and
// libraries (.qll), registered for the current user: a shared-mime-info
// package, a desktop entry that opens .qkproj and .q files with QK, and the
// types' icons from the install folder's ico folder.
#pragma once

#include <wx/string.h>

#include <functional>
#include <vector>

// $XDG_DATA_HOME, else $HOME/.local/share.
wxString UserDataFolder();
// The program path as a quoted Exec field of a desktop entry, followed by
// " %f"; "" when the path cannot be written in one (a line break in it).
wxString DesktopExecLine(const wxString& programPath);

// Writes the registration files for the running program.
void RegisterFileTypes();
// One type with an open command, and one with only a name and an icon.
void RegisterFileType(const wxString& extension, const wxString& typeName, const wxString& iconPath,
                      const wxString& programPath);
void RegisterIconOnlyFileType(const wxString& extension, const wxString& typeName, const wxString& iconPath);

// Runs after the files are written to refresh the desktop's caches (the
// program and its arguments; never through a shell). Tests replace it.
using DesktopCacheUpdater = std::function<void(const std::vector<wxString>& argv)>;
DesktopCacheUpdater SetDesktopCacheUpdater(DesktopCacheUpdater updater);
