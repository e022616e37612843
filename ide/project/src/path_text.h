// The file name and the folder of a path, split at its last separator of
// either kind (project files written on Windows use backslashes).
#pragma once

#include <wx/string.h>

inline wxString FileNameOf(const wxString& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == wxString::npos ? path : path.substr(cut + 1);
}

inline wxString FolderOf(const wxString& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == wxString::npos ? wxString() : path.substr(0, cut);
}
