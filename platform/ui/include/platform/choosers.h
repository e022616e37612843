// The modal choosers: a folder chooser, an open-file chooser (one file or
// several), the save-file chooser and the colour chooser. Each goes through
// one seam that tests answer, so no test waits for a dialog; without an
// answer installed the toolkit's dialog is shown (platform/native_dialogs.h).
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <vector>

class wxWindow;

// Returns the chosen folder, or "" when the chooser was cancelled.
using FolderChooser = std::function<wxString(wxWindow* parent, const wxString& title)>;
// Returns the chosen file, or "" when the chooser was cancelled.
using OpenFileChooser = std::function<wxString(wxWindow* parent, const wxString& title,
                                               const wxString& defaultFile, const wxString& wildcard)>;
// Returns the chosen files in the chooser's order; empty when cancelled.
using OpenFilesChooser = std::function<std::vector<wxString>(wxWindow* parent, const wxString& title)>;
// Returns the chosen path (with the default extension when the name had none),
// or "" when cancelled.
using SaveFileChooser = std::function<wxString(wxWindow* parent, const wxString& defaultName,
                                               const wxString& defaultExt, const wxString& wildcard)>;

// Returns true with the chosen colour when the chooser was confirmed; colours
// are Windows colour values, 0x00BBGGRR.
using ColourChooser = std::function<bool(wxWindow* parent, uint32_t initial, uint32_t& chosen)>;

wxString ChooseFolder(wxWindow* parent, const wxString& title);
wxString ChooseOpenFile(wxWindow* parent, const wxString& title, const wxString& defaultFile,
                        const wxString& wildcard);
bool ChooseColour(wxWindow* parent, uint32_t initial, uint32_t& chosen);
// Several files at once, no filter.
std::vector<wxString> ChooseOpenFiles(wxWindow* parent, const wxString& title);
// `title` names the toolkit's dialog; empty leaves its own.
wxString QkSaveFileDialog(wxWindow* parent, const wxString& defaultName, const wxString& defaultExt,
                          const wxString& wildcard, const wxString& title = wxString());

// Install a chooser in place of the real one; an empty function restores it.
// Each returns the previous one.
FolderChooser SetFolderChooser(FolderChooser chooser);
OpenFileChooser SetOpenFileChooser(OpenFileChooser chooser);
OpenFilesChooser SetOpenFilesChooser(OpenFilesChooser chooser);
SaveFileChooser SetSaveFileHandler(SaveFileChooser chooser);
ColourChooser SetColourChooser(ColourChooser chooser);
