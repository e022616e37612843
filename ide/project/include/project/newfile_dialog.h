// The new source file and new window dialogs of the project tree. Each checks
// what the author typed when OK is pressed and makes the file or the window;
// a refusal leaves the dialog open. UI thread only.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <string>

class wxTextCtrl;

// "新建文件": an empty source file <folderPath>/<fileName>.q.
class CDiaNewFile : public wxDialog {
 public:
  explicit CDiaNewFile(wxWindow* parent);
  wxString fileName;
  wxString folderPath;
  wxTextCtrl* nameEdit = nullptr;    // 1007
  wxTextCtrl* folderEdit = nullptr;  // 1006, read-only
  bool TransferDataToWindow() override;
  void OnOK(wxCommandEvent& event);
};

// "新建子窗口": a window of the window table with its handler source.
class CDiaNewQWin : public wxDialog {
 public:
  explicit CDiaNewQWin(wxWindow* parent);
  wxString windowName;
  // Cleared when the author keeps an existing source file of that name.
  bool createSourceFile = true;
  wxTextCtrl* nameEdit = nullptr;  // 1049
  wxString GetWindowName() const { return windowName; }
  bool TransferDataToWindow() override;
  void OnOK(wxCommandEvent& event);
};

// The steps of OK, without the dialogs: true when the dialog may end.
bool CreateNewSourceFile(const wxString& folder, const wxString& name);
bool CreateNewWindow(const wxString& name, bool& createSourceFile);

// The texts of a new window of the language (0 Chinese, 1 English): its
// window text (LF between lines) and its handler source (CR LF, no BOM).
std::u16string NewWindowText(const std::u16string& name, int language);
std::string NewWindowHandlers(const std::u16string& name, int language);

// How the tree runs the two dialogs (tests answer them); returns wxID_OK or
// wxID_CANCEL. The default shows the dialog modally.
using TreeDialogRunner = std::function<int(wxDialog& dialog)>;
TreeDialogRunner SetTreeDialogRunner(TreeDialogRunner runner);
int RunTreeDialog(wxDialog& dialog);
