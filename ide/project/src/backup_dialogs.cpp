#include "project/backup_dialogs.h"

#include "frame/supertip.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <climits>
#include <cwchar>

#include "base/settings.h"
#include "base/strutil.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/supertip.h"
#include "platform/choosers.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "project/backup_ops.h"

namespace {

wxString U8(const char* text) { return qk::FromUtf8(text); }

// Ends a modal dialog with Cancel on Escape, whatever buttons it has (the
// toolkit would press the dialog's affirmative button instead).
void EscapeCancels(wxDialog* dialog) {
  dialog->SetEscapeId(wxID_NONE);
  dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE && dialog->IsModal()) {
      dialog->EndModal(wxID_CANCEL);
      return;
    }
    e.Skip();
  });
}

// ---- the note tip ----
}  // namespace

wxWindow* RowsWindow(wxListCtrl* list) {
  // The list lays its header out at the top and the rows window below it.
  wxWindow* rows = list;
  for (wxWindow* child : list->GetChildren())
    if (rows == list || child->GetPosition().y > rows->GetPosition().y) rows = child;
  return rows;
}

// ---- note dialog ----

CQKAddBakInfo::CQKAddBakInfo(wxWindow* parent, const wxString& folder, const wxString& backupName,
                             const wxString& initialNote, const wxString& projectName)
    : wxDialog(parent, wxID_ANY, U8("添加备注")), m_folder(folder), m_backupName(backupName), m_note(initialNote) {
  SetTitle(wxString::Format(U8("设置备份项目 %s 备注"), projectName));
  m_edit = new wxTextCtrl(this, 1201, m_note, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  m_button = new wxButton(this, 1111, U8("确 定"));
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(m_edit, 1, wxALIGN_CENTER_VERTICAL | wxALL, 8);
  sizer->Add(m_button, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 8);
  SetSizer(sizer);
  SetClientSize(ConvertDialogToPixels(wxSize(405, 54)));
  EscapeCancels(this);
  m_button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Confirm(); });
  m_edit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Confirm(); });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
    if (IsModal()) EndModal(wxID_CANCEL);
  });
}

int CQKAddBakInfo::DoModal() {
  CentreOnParent();
  m_edit->SetFocus();
  const int result = ShowModal();
  if (result == wxID_CANCEL && m_prepared) SaveAbandoned();
  return result;
}

bool CQKAddBakInfo::SaveNote() {
  if (!m_prepared) {
    if (!PrepareSave()) {
      EndModal(kPrepareFailed);
      return false;
    }
    m_prepared = true;
  }
  m_note = m_edit->GetValue();
  if (WriteBackupNote(m_folder, m_backupName, m_note)) return true;
  QkMessageBox(wxString::Format(U8("保存备注失败！请检查文件%s"), BackupNotePath(m_folder, m_backupName)), wxOK);
  return false;
}

void CQKAddBakInfo::Confirm() {
  if (IsModal() && SaveNote() && IsModal()) EndModal(wxID_OK);
}

// ---- list pages ----

CBackupListPage::SortState& CBackupListPage::SortOf(BackupKind kind) {
  static SortState manual, automatic;
  return kind == BackupKind::Manual ? manual : automatic;
}

CBackupListPage::~CBackupListPage() = default;

CBackupListPage::CBackupListPage(wxWindow* parent, BackupKind kind) : wxPanel(parent, wxID_ANY), m_kind(kind) {
  m_list = new wxListCtrl(this, 1086, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxBORDER_SUNKEN);
  m_list->AppendColumn(U8("序号"), wxLIST_FORMAT_LEFT, 50);
  const int width = kind == BackupKind::Manual ? 120 : 150;
  m_list->AppendColumn(U8("项目名称"), wxLIST_FORMAT_LEFT, width);
  m_list->AppendColumn(U8("备份时间"), wxLIST_FORMAT_LEFT, width);
  m_list->AppendColumn(U8("平台类型"), wxLIST_FORMAT_LEFT, width);
  if (kind == BackupKind::Manual) m_list->AppendColumn(U8("备注"), wxLIST_FORMAT_LEFT, width);

  Bind(wxEVT_CONTEXT_MENU, &CBackupListPage::OnContextMenu, this);
  m_list->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { SortByColumn(e.GetColumn()); });
  // The context menu's items carry shifted ids; they come back as 33031 and 33032.
  ForwardMenuItems(this);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Restore(); }, ID_BAK_RESTORE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Delete(); }, ID_BAK_DELETE);
  // The rows are drawn by the list's inner window: the mouse moves there.
  wxWindow* rows = RowsWindow(m_list);
  // The note under the mouse shows in the hover tip the code editor uses.
  m_noteTip = std::make_unique<CXSuperTooltip>(rows);
  rows->Bind(wxEVT_MOTION, &CBackupListPage::OnMouseMove, this);
  auto relay = [this](wxMouseEvent& e) {
    m_noteTip->RelayEvent(e);
    e.Skip();
  };
  for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_MOUSEWHEEL})
    rows->Bind(type, relay);
  rows->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    m_tipNote.clear();
    m_noteTip->RelayEvent(e);
    m_noteTip->RemoveAllTools();
    e.Skip();
  });
}

int CBackupListPage::ColumnCount() const { return m_kind == BackupKind::Manual ? 5 : 4; }

void CBackupListPage::Refill() {
  m_list->DeleteAllItems();
  const int columns = ColumnCount();
  for (const wxString& record : CollectBackupRecords(m_kind)) {
    const long row = m_list->GetItemCount();
    m_list->InsertItem(row, wxString::Format("%ld", row + 1));
    const std::vector<wxString> texts = BackupRowColumns(record);
    for (size_t i = 0; i < texts.size() && static_cast<int>(i) + 1 < columns; ++i)
      m_list->SetItem(row, static_cast<long>(i) + 1, texts[i]);
  }
}

void CBackupListPage::CollectSelection() {
  m_current.clear();
  m_selection.clear();
  for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    m_selection.push_back(BackupSelectionRecord(m_kind, m_list->GetItemText(row, 1), m_list->GetItemText(row, 2),
                                                m_list->GetItemText(row, 3)));
  }
  if (!m_selection.empty()) m_current = m_selection.front();
}

void CBackupListPage::OnContextMenu(wxContextMenuEvent&) {
  CollectSelection();
  wxMenu menu;
  menu.Append(MenuItemId(ID_BAK_RESTORE), U8("还原"));
  menu.Append(MenuItemId(ID_BAK_DELETE), U8("删除"));
  if (m_current.empty()) {
    menu.Enable(MenuItemId(ID_BAK_RESTORE), false);
    menu.Enable(MenuItemId(ID_BAK_DELETE), false);
  }
  PopupMenu(&menu);
}

void CBackupListPage::Restore() {
  const wxString target = ChooseFolder(this, U8("请选择文件夹"));
  for (const wxString& record : m_selection) {
    m_current = record;
    RestoreBackup(m_kind, m_current, target);
  }
}

void CBackupListPage::Delete() {
  for (const wxString& record : m_selection) {
    m_current = record;
    DeleteBackup(m_kind, m_current);
    Refill();
  }
}

namespace {
int wxCALLBACK CompareRows(wxIntPtr a, wxIntPtr b, wxIntPtr page) {
  return reinterpret_cast<CBackupListPage*>(page)->CompareSortTexts(a, b);
}
}  // namespace

int CBackupListPage::CompareSortTexts(wxIntPtr a, wxIntPtr b) const {
  const auto at = [this](wxIntPtr i) {
    return i >= 0 && static_cast<size_t>(i) < m_sortTexts.size() ? m_sortTexts[static_cast<size_t>(i)] : wxString();
  };
  return CompareBackupRows(at(a), at(b), SortOf(m_kind).descending);
}

void CBackupListPage::SortByColumn(int column) {
  if (column < 0 || column >= ColumnCount()) return;
  m_sortTexts.clear();
  for (long row = 0; row < m_list->GetItemCount(); ++row) {
    m_sortTexts.push_back(m_list->GetItemText(row, column));
    m_list->SetItemData(row, row);
  }
  SortState& state = SortOf(m_kind);
  if (state.column == column) {
    state.descending = !state.descending;
  } else {
    state.descending = false;
    state.column = column;
  }
  m_list->SortItems(CompareRows, reinterpret_cast<wxIntPtr>(this));
}

void CBackupListPage::OnMouseMove(wxMouseEvent& event) {
  wxWindow* rows = RowsWindow(m_list);
  m_noteTip->RelayEvent(event);
  m_noteTip->RemoveAllTools();
  m_tipNote = NoteTipText(m_list, event.GetPosition());
  if (!m_tipNote.empty()) {
    SuperTipInfo info = HoverSuperTip(m_tipNote);
    info.maxWidth = 1024;
    m_noteTip->AddTool(rows, info);
  }
  event.Skip();
}

wxString NoteTipText(wxListCtrl* list, const wxPoint& point) {
  if (!list || list->GetColumnCount() <= 4) return wxString();
  int flags = 0;
  const long row = list->HitTest(point, flags);
  if (row < 0 || row >= list->GetItemCount()) return wxString();
  wxRect bounds;
  if (!list->GetSubItemRect(row, 4, bounds)) return wxString();
  const wxString text = list->GetItemText(row, 4);
  if (text.empty() || point.x < bounds.GetLeft() || point.x > bounds.GetRight()) return wxString();
  return text;
}

CQKBakManager::CQKBakManager(wxWindow* parent) : CBackupListPage(parent, BackupKind::Manual) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_list, 1, wxEXPAND | wxALL, 7);
  SetSizer(sizer);
  m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditNote(); });
  Refill();
}

void CQKBakManager::EditNote() {
  CollectSelection();
  if (m_current.empty()) return;
  const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  const wxString project = m_list->GetItemText(row, 1);
  const wxString folder = BackupPlatformFolder(m_kind, m_list->GetItemText(row, 3));
  const wxString backupName = SplitBackupRecord(m_current)[0];
  wxString found;
  if (!folder.empty() && FindSubfolder(backupName, folder, found)) {
    // The dialog starts with the whole note as stored: the column shows it
    // only up to its first "*".
    CQKAddBakInfo dialog(this, folder, backupName, ReadBackupNote(folder, backupName), project);
    if (dialog.DoModal() == wxID_CANCEL) return;
  }
  Refill();
}

CQKAutoBakManager::CQKAutoBakManager(wxWindow* parent) : CBackupListPage(parent, BackupKind::Automatic) {
  m_enable = new wxCheckBox(this, 1196, U8("开启自动备份"));
  m_enable->SetValue(g_autoBackupEnabled.load());
  auto* label = new wxStaticText(this, 1194, U8("自动备份项目的间隔时间:"));
  m_minutes = new wxTextCtrl(this, 1193, wxString::Format("%d", g_autoBackupMinutes.load()), wxDefaultPosition,
                             ConvertDialogToPixels(wxSize(25, 14)), 0, wxTextValidator(wxFILTER_DIGITS));
  auto* unit = new wxStaticText(this, 1195, U8("分钟"));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(m_enable, 0, wxALIGN_CENTER_VERTICAL);
  row->AddStretchSpacer();
  row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  row->Add(m_minutes, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  row->Add(unit, 0, wxALIGN_CENTER_VERTICAL);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 7);
  sizer->Add(row, 0, wxEXPAND | wxALL, 7);
  SetSizer(sizer);
  Refill();
}

void CQKAutoBakManager::SaveSettings() {
  const bool on = m_enable->GetValue();
  g_autoBackupEnabled = on;
  // The box is read as the C run time reads a signed number.
  const std::wstring text = m_minutes->GetValue().ToStdWstring();
  long minutes = std::wcstol(text.c_str(), nullptr, 10);
  if (minutes > INT_MAX) minutes = INT_MAX;
  if (minutes <= 0) {
    QkMessageBox(U8("间隔时间必须大于0"), wxOK);
    minutes = 1;
  }
  g_autoBackupMinutes = static_cast<int>(minutes);
  const bool written = WriteMainSetting("BakManager", "Run", on ? "true" : "false") &&
                       WriteMainSetting("BakManager", "Time", wxString::Format("%ld", minutes));
  if (!written) TellSettingsNotSaved();
}

// ---- the manager ----

CMyBakManagerPage::CMyBakManagerPage(wxWindow* parent) : wxDialog(parent, wxID_ANY, U8("QK项目备份管理")) {
  m_tabs = new wxNotebook(this, 1192);
  m_manual = new CQKBakManager(m_tabs);
  m_auto = new CQKAutoBakManager(m_tabs);
  m_tabs->AddPage(m_manual, U8("手动备份管理"), true);
  m_tabs->AddPage(m_auto, U8("自动备份管理"), false);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_tabs, 1, wxEXPAND | wxALL, 7);
  SetSizer(sizer);
  SetClientSize(ConvertDialogToPixels(wxSize(401, 252)));
  EscapeCancels(this);
  Bind(wxEVT_CLOSE_WINDOW, &CMyBakManagerPage::OnClose, this);
}

void CMyBakManagerPage::OnClose(wxCloseEvent&) {
  m_auto->SaveSettings();
  if (IsModal()) EndModal(wxID_CANCEL);
}
