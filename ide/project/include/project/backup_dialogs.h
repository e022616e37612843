// The backup dialogs: the note dialog of a manual backup, and the backup
// manager with its page of manual and its page of automatic backups.
#pragma once

#include <memory>

class CXSuperTooltip;

#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/panel.h>

#include <vector>

#include "project/backup_records.h"

class wxButton;
class wxCheckBox;
class wxNotebook;
class wxTextCtrl;

// "添加备注": one edit and the button "确 定". The button and Enter write the
// note file "<folder>/<backup name>.txt" and end the dialog with wxID_OK;
// Escape and the close box end it with wxID_CANCEL and write nothing. A note
// that cannot be written is told and the dialog stays open.
class CQKAddBakInfo : public wxDialog {
 public:
  // `projectName` is the project the title names.
  CQKAddBakInfo(wxWindow* parent, const wxString& folder, const wxString& backupName, const wxString& initialNote,
                const wxString& projectName);
  // wxID_OK, wxID_CANCEL, or kPrepareFailed when PrepareSave refused.
  int DoModal();
  wxString note() const { return m_note; }
  wxTextCtrl* edit() const { return m_edit; }
  wxButton* saveButton() const { return m_button; }

  static constexpr int kPrepareFailed = wxID_ABORT;

 protected:
  // Runs before the first write of the note; false ends the dialog with
  // kPrepareFailed.
  virtual bool PrepareSave() { return true; }
  // The dialog was cancelled after PrepareSave had succeeded.
  virtual void SaveAbandoned() {}

 private:
  // PrepareSave once, then the note file; false when it was not written.
  bool SaveNote();
  void Confirm();

  wxString m_folder;
  wxString m_backupName;
  wxString m_note;
  bool m_prepared = false;
  wxTextCtrl* m_edit = nullptr;
  wxButton* m_button = nullptr;
};

// The command ids of the list's context menu.
constexpr int ID_BAK_RESTORE = 33031;
constexpr int ID_BAK_DELETE = 33032;

// One page of the manager: the list of one kind of backups, its context menu
// (还原, 删除), its column sort and the selection it works on.
class CBackupListPage : public wxPanel {
 public:
  CBackupListPage(wxWindow* parent, BackupKind kind);
  ~CBackupListPage() override;
  wxListCtrl* list() const { return m_list; }
  BackupKind kind() const { return m_kind; }
  const std::vector<wxString>& selection() const { return m_selection; }
  // The note the tip shows for the mouse now ("" when none), and the tip.
  const wxString& tipNote() const { return m_tipNote; }
  CXSuperTooltip& noteTip() const { return *m_noteTip; }

  // Empties the list, collects the records anew and fills it.
  void Refill();
  // The selection records of the selected rows, from the top.
  void CollectSelection();
  void Restore();
  void Delete();
  void SortByColumn(int column);
  // The sort's comparison of two rows by their item data.
  int CompareSortTexts(wxIntPtr a, wxIntPtr b) const;

  // The remembered sort of each kind, for the whole run of the program.
  struct SortState {
    bool descending = false;
    int column = 0;
  };
  static SortState& SortOf(BackupKind kind);

 protected:
  // The column count of the list (5 manual, 4 automatic).
  int ColumnCount() const;
  void OnContextMenu(wxContextMenuEvent& event);
  void OnMouseMove(wxMouseEvent& event);

  BackupKind m_kind;
  wxListCtrl* m_list = nullptr;
  std::vector<wxString> m_selection;
  wxString m_current;
  // The texts the sort compares, by item data.
  std::vector<wxString> m_sortTexts;
  wxString m_tipNote;
  std::unique_ptr<CXSuperTooltip> m_noteTip;
};

// The manual page: double click edits a note; the note tip over column 4.
class CQKBakManager : public CBackupListPage {
 public:
  explicit CQKBakManager(wxWindow* parent);
  // Opens the note dialog for the first selected row; the list is filled
  // anew unless the dialog was cancelled.
  void EditNote();
};

// The automatic page: the list, "开启自动备份" and the interval in minutes.
class CQKAutoBakManager : public CBackupListPage {
 public:
  explicit CQKAutoBakManager(wxWindow* parent);
  // Stores the two settings from the check box and the number box.
  void SaveSettings();
  wxCheckBox* enableBox() const { return m_enable; }
  wxTextCtrl* minutesBox() const { return m_minutes; }

 private:
  wxCheckBox* m_enable = nullptr;
  wxTextCtrl* m_minutes = nullptr;
};

// "QK项目备份管理": a notebook with "手动备份管理" and "自动备份管理". Closing it
// stores the automatic backup's settings; Escape stores nothing.
class CMyBakManagerPage : public wxDialog {
 public:
  explicit CMyBakManagerPage(wxWindow* parent);
  int DoModal() { return ShowModal(); }
  wxNotebook* notebook() const { return m_tabs; }
  CQKBakManager* manualPage() const { return m_manual; }
  CQKAutoBakManager* autoPage() const { return m_auto; }

 private:
  void OnClose(wxCloseEvent& event);
  wxNotebook* m_tabs = nullptr;
  CQKBakManager* m_manual = nullptr;
  CQKAutoBakManager* m_auto = nullptr;
};

// The list's window that draws the rows and gets their mouse events: its
// child below the header (the list itself when it has no child).
wxWindow* RowsWindow(wxListCtrl* list);

// The note the tip shows for the mouse at `point` (client coordinates of the
// list's rows): the text of column 4 of the row under it when the mouse lies
// within that column; "" otherwise (the automatic page has no column 4).
wxString NoteTipText(wxListCtrl* list, const wxPoint& point);
