// Small path helpers over wxString paths: existence, folders, and the file
// name and folder of a path written with either separator.
#pragma once

#include <wx/string.h>

#include <filesystem>
#include <system_error>

#include "platform/wxtext.h"

inline std::filesystem::path ToFsPath(const wxString& s) { return std::filesystem::path(qk::ToUtf8(s)); }

// Anything at the path, a link too.
inline bool PathExists(const wxString& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(ToFsPath(path), ec));
}

inline bool IsFolder(const wxString& path) {
  std::error_code ec;
  return std::filesystem::is_directory(ToFsPath(path), ec);
}

// Creates one folder; false when it exists already or cannot be made.
inline bool CreateFolder(const wxString& path) {
  std::error_code ec;
  return std::filesystem::create_directory(ToFsPath(path), ec) && !ec;
}

// The file name and the folder of a path, split at its last separator of
// either kind (project files written on Windows use backslashes).
inline wxString FileNameOf(const wxString& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == wxString::npos ? path : path.substr(cut + 1);
}

inline wxString FolderOf(const wxString& path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == wxString::npos ? wxString() : path.substr(0, cut);
}
