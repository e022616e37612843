// Text and folder utilities used all over the environment.
#pragma once

#include <wx/string.h>

#include <functional>
#include <string>

// Text conversions: platform/wxtext.h at the toolkit's border (qk::ToU16,
// qk::FromU16, qk::ToUtf8, qk::FromUtf8), platform/text.h below it.

// Compares two paths without regard to case, as the Windows file system does.
bool SamePath(const wxString& a, const wxString& b);

// The local time as 14 digits: year, month, day, hour, minute, second.
wxString FormatTimeStamp();

// One-level look-ups (case-sensitive name); `out` gets the entry's file name.
bool FindSubfolder(const wxString& name, const wxString& folder, wxString& out);
bool FindFileInFolder(const wxString& name, const wxString& folder, wxString& out);

// Copies the contents of `source` into the existing folder `target`, empty
// subfolders included, overwriting files. False when any file or folder could
// not be copied (the rest of that folder is then left uncopied).
bool CopyFolderRecursive(const wxString& source, const wxString& target);
// The same, asking `stop` before each file and folder: once it answers true
// the copy ends there and returns false (a thread that must end soon).
bool CopyFolderRecursiveUnless(const wxString& source, const wxString& target, const std::function<bool()>& stop);

// Deletes a folder tree that lies inside the install folder (g_ideFolder).
// Paths are compared component by component after resolving "." and "..", so
// neither "<install>-other" nor "<install>/bak/../.." counts as inside. A link
// inside the tree is removed itself, never followed. True when the folder
// itself was removed.
bool DeleteFolderRecursive(const wxString& folder);

// True when `path` lies strictly inside `root`, comparing resolved components.
bool PathIsInside(const wxString& path, const wxString& root);

// The resource files of the current project's 资源 folder whose lower-cased
// name begins with the trimmed, lower-cased prefix, each as "<name>?4",
// separated by ":".
wxString BuildResourceNameList(const wxString& prefix);
