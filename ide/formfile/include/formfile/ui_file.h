// The UI configuration file main.qwin: the window texts of all windows of a
// Windows project, one after another, in UTF-16LE after the mark FF FE. The
// windows' locked-control lists live in the project file (DesignInfo/LockedCtrl).
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

#include "formfile/window_table.h"

// main.qwin files larger than this are not read.
constexpr size_t kMaxUiFileBytes = 64u << 20;

// Text as UTF-16LE bytes, and bytes as UTF-16LE text (an odd last byte is
// left out).
std::string EncodeUtf16Le(std::u16string_view text);
std::u16string DecodeUtf16Le(std::string_view bytes);

// FF FE, then each used entry's window text followed by one line feed.
std::string BuildUiFileBytes(const WINDOW_TABLE& table);
// "窗口: <name> <locked list> 窗口结束" for each window with locked controls.
std::u16string BuildLockedCtrlValue(const WINDOW_TABLE& table);
// Appends the windows of a UI text to the table, in the file's order; a
// window line named "窗口0" enters the window under the project's name.
void SplitUiText(std::u16string_view text, WINDOW_TABLE& table, std::u16string_view projectName);
// Gives the windows named in a LockedCtrl value their locked lists.
void AttachLockedLists(WINDOW_TABLE& table, std::u16string_view value);

// Rewrites the file from the table (temporary file renamed over it) and
// stores the LockedCtrl value; a table without windows touches neither.
// False when the file could not be written (the value is then not stored).
bool SaveUiFile(const WINDOW_TABLE& table, const wxString& path);
// Appends the file's windows to the table, then attaches the locked lists. A
// file that cannot be read, is too large or lacks the mark, or is empty, is
// reported in a message box and gives no window.
void LoadUiFile(WINDOW_TABLE& table, const wxString& path);
