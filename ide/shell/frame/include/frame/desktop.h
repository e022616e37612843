// The desktop services the frame uses: opening a web address, a file or a tool
// program, and the clipboard (the save-file chooser is platform/choosers.h). Each goes through one seam
// that tests replace, so no test opens a browser or waits for a dialog.
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

enum class LaunchKind { Url, File, Program };
// Returns true when the target was handed to the desktop.
using LaunchHandler = std::function<bool(LaunchKind kind, const wxString& target)>;
// Installs a handler in place of the desktop; returns the previous one.
LaunchHandler SetLaunchHandler(LaunchHandler handler);

// Opens a web address in the default browser.
bool LaunchUrl(const wxString& url);
// Opens a file with the application the desktop associates with it.
bool LaunchFile(const wxString& path);
// Starts a program with no arguments (an argument vector, never a shell); a
// missing program does nothing.
bool LaunchProgram(const wxString& path);

// Puts plain text on the clipboard (the desktop's UTF-8 text); false when the
// clipboard cannot be opened.
bool SetClipboardText(const wxString& text);
wxString GetClipboardText();

// The web addresses the environment opens: the maker's page (status bar) and
// the cloud service's user page (ribbon).
extern const wxString kQkWebsite;
extern const wxString kNimbraUserPage;
