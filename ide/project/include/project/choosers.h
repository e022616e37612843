// The modal choosers project management opens: a folder chooser and an
// open-file chooser. Tests install answers in their place.
#pragma once

#include <wx/string.h>

#include <functional>

class wxWindow;

// Returns the chosen folder, or "" when the chooser was cancelled.
using FolderChooser = std::function<wxString(wxWindow* parent, const wxString& title)>;
// Returns the chosen file, or "" when the chooser was cancelled.
using OpenFileChooser = std::function<wxString(wxWindow* parent, const wxString& title,
                                               const wxString& defaultFile, const wxString& wildcard)>;

wxString ChooseFolder(wxWindow* parent, const wxString& title);
wxString ChooseOpenFile(wxWindow* parent, const wxString& title, const wxString& defaultFile,
                        const wxString& wildcard);

// Install a chooser in place of the real one; an empty function restores it.
// Each returns the previous one.
FolderChooser SetFolderChooser(FolderChooser chooser);
OpenFileChooser SetOpenFileChooser(OpenFileChooser chooser);
