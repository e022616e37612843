#include "platform/native_dialogs_wx.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "platform/native_dialogs.h"

namespace {

class WxNativeDialogs final : public INativeDialogs {
 public:
  int MessageBox(const wxString& text, const wxString& caption, long style) override {
    return wxMessageBox(text, caption, style);
  }

  wxString ChooseFolder(wxWindow* parent, const wxString& title) override {
    wxDirDialog dlg(parent, title, wxEmptyString, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
  }

  wxString ChooseOpenFile(wxWindow* parent, const wxString& title, const wxString& defaultFile,
                          const wxString& wildcard) override {
    wxFileDialog dlg(parent, title, wxEmptyString, defaultFile, wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
  }

  wxString ChooseSaveFile(wxWindow* parent, const wxString& defaultName, const wxString& defaultExt,
                          const wxString& wildcard) override {
    wxFileDialog dlg(parent, wxFileSelectorPromptStr, wxString(), defaultName, wildcard,
                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dlg.ShowModal() != wxID_OK) return wxString();
    wxFileName name(dlg.GetPath());
    if (!name.HasExt() && !defaultExt.empty()) name.SetExt(defaultExt.AfterFirst('.'));
    return name.GetFullPath();
  }
};

}  // namespace

void InstallNativeDialogs() {
  static WxNativeDialogs dialogs;
  SetNativeDialogs(&dialogs);
}
