// The recently opened projects: the program's list of four (most recent
// first), kept in the user's configuration under "Recent File List" as the
// values File1 to File4.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

#include "base/project_service.h"

constexpr int kRecentFileCount = 4;
// Command ids of the recent-list entries.
constexpr int kRecentCommandFirst = kRecentProjectCommandFirst;
constexpr int kRecentCommandLast = 57620;

// Reads the list from the configuration (start-up).
void LoadRecentFileList();
// Writes the list to the configuration.
void SaveRecentFileList();
// Puts the path first (dropping an equal entry, compared exactly) unless it
// ends with ".q", ".xml" or ".qwin"; the list is saved at once.
void AddToRecentFileList(const wxString& path);
// The entry, or "" when there is none.
wxString GetRecentFile(int index);
// Removes every entry equal to the path (exact comparison).
void RemoveRecentFile(const wxString& path);
// The non-empty entries in list order.
void GetRecentFiles(wxArrayString& files);

// The path first, then every entry of `old` not exactly equal to it.
std::vector<wxString> MergeRecentList(const wxString& path, const std::vector<wxString>& old);
// Rewrites the stored list with the path first, when the stored list exists
// and holds at least one value; otherwise writes nothing.
void SaveRecentProjects(const wxString& path);

// The recent-list commands (ids 57616 to 57620): opens the entry's project;
// an entry that does not open is removed. True: the command was handled.
bool OnOpenRecentProject(int id);
