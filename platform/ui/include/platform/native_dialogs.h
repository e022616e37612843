// The toolkit's own modal boxes and choosers behind the message-box and chooser
// seams. The seams need no window library: a program that shows windows
// installs the real dialogs at start (InstallNativeDialogs of
// qk_platform_dialogs); without them a box is written to the error stream and
// answered with its default, and a chooser answers "cancelled".
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class wxWindow;

class INativeDialogs {
 public:
  virtual ~INativeDialogs() = default;
  // wxOK, wxYES, wxNO or wxCANCEL.
  virtual int MessageBox(const wxString& text, const wxString& caption, long style) = 0;
  // Each returns the chosen path, or "" when cancelled.
  virtual wxString ChooseFolder(wxWindow* parent, const wxString& title) = 0;
  virtual wxString ChooseOpenFile(wxWindow* parent, const wxString& title, const wxString& defaultFile,
                                  const wxString& wildcard) = 0;
  virtual std::vector<wxString> ChooseOpenFiles(wxWindow* parent, const wxString& title) = 0;
  // An empty title leaves the toolkit's own.
  virtual wxString ChooseSaveFile(wxWindow* parent, const wxString& defaultName, const wxString& defaultExt,
                                  const wxString& wildcard, const wxString& title) = 0;
  // True with the chosen colour (0x00BBGGRR) when confirmed; a set of dialogs
  // without a colour chooser answers "cancelled".
  virtual bool ChooseColour(wxWindow* /*parent*/, uint32_t /*initial*/, uint32_t& /*chosen*/) { return false; }
};

// Installs the real dialogs (null: none); the object must outlive every box.
void SetNativeDialogs(INativeDialogs* dialogs);
INativeDialogs* GetNativeDialogs();
