#include "platform/native_dialogs_wx.h"

#include <wx/colordlg.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "platform/native_dialogs.h"

namespace {

class WxNativeDialogs final : public INativeDialogs {
 public:
  int MessageBox(const wxString& text, const wxString& caption, long style) override {
    // The program's boxes speak its own language whatever the locale: the
    // buttons carry the system's Chinese texts, not the toolkit's translations.
    const long buttons = style & (wxOK | wxCANCEL | wxYES_NO);
    wxMessageDialog dlg(nullptr, text, caption, style);
    if ((buttons & wxYES_NO) && (buttons & wxCANCEL))
      dlg.SetYesNoCancelLabels(wxString::FromUTF8("是"), wxString::FromUTF8("否"),
                               wxString::FromUTF8("取消"));
    else if (buttons & wxYES_NO)
      dlg.SetYesNoLabels(wxString::FromUTF8("是"), wxString::FromUTF8("否"));
    else if (buttons & wxCANCEL)
      dlg.SetOKCancelLabels(wxString::FromUTF8("确定"), wxString::FromUTF8("取消"));
    else
      dlg.SetOKLabel(wxString::FromUTF8("确定"));
    // The answer in wxMessageBox's terms.
    switch (dlg.ShowModal()) {
      case wxID_YES:
        return wxYES;
      case wxID_NO:
        return wxNO;
      case wxID_CANCEL:
        return wxCANCEL;
      default:
        return wxOK;
    }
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

  std::vector<wxString> ChooseOpenFiles(wxWindow* parent, const wxString& title) override {
    wxFileDialog dlg(parent, title, wxEmptyString, wxEmptyString, wxFileSelectorDefaultWildcardStr,
                     wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    std::vector<wxString> chosen;
    if (dlg.ShowModal() != wxID_OK) return chosen;
    wxArrayString paths;
    dlg.GetPaths(paths);
    for (const wxString& p : paths) chosen.push_back(p);
    return chosen;
  }

  wxString ChooseSaveFile(wxWindow* parent, const wxString& defaultName, const wxString& defaultExt,
                          const wxString& wildcard, const wxString& title) override {
    wxFileDialog dlg(parent, title.empty() ? wxString(wxFileSelectorPromptStr) : title, wxString(), defaultName, wildcard,
                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dlg.ShowModal() != wxID_OK) return wxString();
    wxFileName name(dlg.GetPath());
    if (!name.HasExt() && !defaultExt.empty()) name.SetExt(defaultExt.AfterFirst('.'));
    return name.GetFullPath();
  }

  bool ChooseColour(wxWindow* parent, uint32_t initial, uint32_t& chosen) override {
    wxColourData data;
    data.SetColour(wxColour(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF));
    wxColourDialog dlg(parent, &data);
    if (dlg.ShowModal() != wxID_OK) return false;
    const wxColour c = dlg.GetColourData().GetColour();
    chosen = static_cast<uint32_t>(c.Red()) | (static_cast<uint32_t>(c.Green()) << 8) |
             (static_cast<uint32_t>(c.Blue()) << 16);
    return true;
  }
};

}  // namespace

void InstallNativeDialogs() {
  static WxNativeDialogs dialogs;
  SetNativeDialogs(&dialogs);
}
