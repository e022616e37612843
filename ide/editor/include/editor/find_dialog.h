// The find and replace dialog "查找/替换": modeless, made once over the main
// frame when the editors first ask for it, only shown and hidden after that,
// and gone with the frame. Its buttons run the commands of find_commands.h
// over the open documents (find_commands.h has the logic; this file the
// controls and the environment of the running program).
#pragma once

#include <wx/dialog.h>

#include <memory>

#include "editor/find_commands.h"

class wxCheckBox;
class wxComboBox;
class wxButton;

class CDiaQViewFind : public wxDialog {
 public:
  enum {
    IDC_FIND_NEXT = 1006,
    IDC_FIND_ALL = 1008,
    IDC_REPLACE = 1007,
    IDC_REPLACE_ALL = 1000,
    IDC_FIND_TEXT = 1002,
    IDC_REPLACE_TEXT = 1003,
    IDC_MATCH_CASE = 1004,
    IDC_WHOLE_WORD = 1005,
    IDC_SCOPE = 1124,
  };

  // `env` and `settings` default to the running program's (the frame's
  // documents and MainSettings.ini).
  explicit CDiaQViewFind(wxWindow* parent, IFindEnvironment* env = nullptr, IFindSettings* settings = nullptr);
  ~CDiaQViewFind() override;

  // Every show and hide first reloads the histories and takes the selection
  // of the active editor into the find box.
  bool Show(bool show = true) override;

  // The four commands, as their buttons run them.
  void OnFindNext();
  void OnReplace();
  void OnReplaceAll();
  void OnFindAll();

  wxComboBox* findCombo() const { return m_findCombo; }
  wxComboBox* replaceCombo() const { return m_replaceCombo; }
  wxComboBox* scopeCombo() const { return m_scopeCombo; }
  wxCheckBox* matchCaseBox() const { return m_matchCaseBox; }
  wxCheckBox* wholeWordBox() const { return m_wholeWordBox; }
  CFindReplaceCommands& commands() { return *m_commands; }

 private:
  void CreateControls();
  void OnShowWindow();
  // The controls into the members, and the request they make.
  FindRequest UpdateData();
  // The members back into the controls.
  void UpdateControls();
  void FillHistoryLists(bool listEmptyEntries);
  void AfterCommand();

  std::unique_ptr<IFindEnvironment> m_ownEnv;
  std::unique_ptr<IFindSettings> m_ownSettings;
  std::unique_ptr<CFindReplaceCommands> m_commands;
  wxComboBox* m_findCombo = nullptr;
  wxComboBox* m_replaceCombo = nullptr;
  wxComboBox* m_scopeCombo = nullptr;
  wxCheckBox* m_matchCaseBox = nullptr;
  wxCheckBox* m_wholeWordBox = nullptr;
  wxString m_findText;
  wxString m_replaceText;
  bool m_matchCase = false;
  bool m_wholeWord = false;
};

// The dialog of the frame, made over it on the first call.
CDiaQViewFind& FindReplaceDialog(wxWindow* frame);
// The dialog when it has been made, else null.
CDiaQViewFind* ExistingFindReplaceDialog();
// The editors' find and replace command: the dialog shown and centred on the frame.
void ShowFindReplaceDialog();
