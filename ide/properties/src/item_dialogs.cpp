#include "properties/item_dialogs.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/editlbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/propgrid/manager.h>
#include <wx/stattext.h>

#include "designcore/host.h"
#include "designcore/surface.h"
#include "frame/context_menus.h"
#include "frame/frame_ids.h"
#include "platform/wxtext.h"
#include "properties/grid_adapter.h"
#include "properties/propertieswnd.h"
#include "propcore/pane_model.h"

namespace {

EditorDialogRunner& Runner() {
  static EditorDialogRunner runner;
  return runner;
}

int RunDialog(wxDialog& dialog) {
  if (Runner()) return Runner()(dialog);
  return dialog.ShowModal();
}

wxString W(const std::u16string& s) { return qk::FromU16(s); }

// The control of that name in the active design; null when none.
ControlNode* FindInActiveDesign(const std::u16string& name, DesignSurface** design = nullptr) {
  DesignSurface* d = CPropertiesWnd::ActiveDesign();
  if (design) *design = d;
  return d ? d->GetTracker().FindControlByName(name) : nullptr;
}

// Ends the dialog with the code; a dialog a runner shows without a modal
// loop keeps the code as its return code and is hidden by the runner.
void EndWith(wxDialog& dialog, int code) {
  if (dialog.IsModal()) dialog.EndModal(code);
  else dialog.SetReturnCode(code);
}

wxPoint DlgPoint(wxWindow* w, int x, int y) { return w->ConvertDialogToPixels(wxPoint(x, y)); }
wxSize DlgSize(wxWindow* w, int cx, int cy) { return w->ConvertDialogToPixels(wxSize(cx, cy)); }

}  // namespace

EditorDialogRunner SetEditorDialogRunner(EditorDialogRunner runner) {
  EditorDialogRunner old = std::move(Runner());
  Runner() = std::move(runner);
  return old;
}

// --- item lines ------------------------------------------------------------

CItemLinesDialog::CItemLinesDialog(wxWindow* parent, const Layout& l, int endCode)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(l.title)), m_endCode(endCode) {
  SetClientSize(DlgSize(this, l.size.x, l.size.y));
  new wxStaticText(this, wxID_ANY, wxString::FromUTF8("在集合中输入字符串(每行一个)"), DlgPoint(this, l.label.x, l.label.y));
  // Multi-line, scrolled both ways, Return makes a new line.
  m_edit = new wxTextCtrl(this, IDC_ITEM_EDIT, wxEmptyString, DlgPoint(this, l.edit.x, l.edit.y),
                          DlgSize(this, l.editSize.x, l.editSize.y), wxTE_MULTILINE | wxTE_DONTWRAP | wxHSCROLL);
  auto* ok = new wxButton(this, IDC_ITEM_OK, wxString::FromUTF8("确定"), DlgPoint(this, l.ok.x, l.ok.y),
                          DlgSize(this, 50, 14));
  new wxButton(this, IDC_ITEM_CANCEL, wxString::FromUTF8("取消"), DlgPoint(this, l.cancel.x, l.cancel.y),
               DlgSize(this, 50, 14));
  ok->SetDefault();
  SetAffirmativeId(IDC_ITEM_OK);
  SetEscapeId(IDC_ITEM_CANCEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDC_ITEM_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndWith(*this, kEndCancel); }, IDC_ITEM_CANCEL);
}

bool CItemLinesDialog::InitDialog(const std::u16string& controlName) {
  ControlNode* node = FindInActiveDesign(controlName);
  if (!node) return false;
  const std::vector<std::u16string>* items = nullptr;
  if (const CQKComboBox* c = node->As<CQKComboBox>()) items = &c->items;
  if (const CQKListBox* l = node->As<CQKListBox>()) items = &l->items;
  if (!items) return false;
  m_control = node->id;
  m_edit->ChangeValue(W(ItemLinesLogic::TextOfItems(*items)));
  m_edit->SetInsertionPointEnd();
  return true;
}

void CItemLinesDialog::OnOK() {
  if (DesignSurface* design = CPropertiesWnd::ActiveDesign())
    if (ControlNode* node = m_control ? design->Model().Find(m_control) : nullptr) {
      ItemLinesLogic::Apply(*node, qk::ToU16(m_edit->GetValue()));
      GetDesignHost().RepaintControl(node->id);
    }
  EndWith(*this, m_endCode);
}

CQKComBoxItem::CQKComBoxItem(wxWindow* parent)
    : CItemLinesDialog(parent,
                       Layout{"下拉框内容配置：", {230, 210}, {3, 3}, {0, 14}, {223, 173}, {48, 189}, {135, 189}},
                       kEndComboOk) {}

CQKListBoxItem::CQKListBoxItem(wxWindow* parent)
    : CItemLinesDialog(parent,
                       Layout{"列表框配置栏", {222, 212}, {0, 2}, {0, 12}, {215, 173}, {43, 191}, {121, 191}},
                       kEndListOk) {}

// --- hot key ---------------------------------------------------------------

CHotKeyBox::CHotKeyBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, HotKeyLogic& logic)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size, wxTE_READONLY | wxWANTS_CHARS), m_logic(logic) {
  // Every key reaches the box before the dialog's navigation, default button
  // and Escape: Return, Tab and Escape become keys too.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) { Capture(e); });
  Bind(wxEVT_KEY_DOWN, [](wxKeyEvent&) {});
  Bind(wxEVT_CHAR, [](wxKeyEvent&) {});
  ShowKey();
}

void CHotKeyBox::ShowKey() { ChangeValue(W(m_logic.Text())); }

bool CHotKeyBox::Capture(const wxKeyEvent& event) {
  if (!m_logic.Press(event.GetKeyCode(), event.GetModifiers())) return false;
  ShowKey();
  return true;
}

CQKHotKeySetting::CQKHotKeySetting(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("热键配置页面：")) {
  SetClientSize(DlgSize(this, 191, 59));
  new wxStaticText(this, wxID_ANY, wxString::FromUTF8("配置当前热键的键值:"), DlgPoint(this, 7, 6));
  m_box = new CHotKeyBox(this, IDC_HOTKEY_BOX, DlgPoint(this, 11, 18), DlgSize(this, 162, 14), m_logic);
  m_menuButton = new wxButton(this, IDC_HOTKEY_MENU, "..", DlgPoint(this, 172, 18), DlgSize(this, 12, 14),
                              wxBU_EXACTFIT);
  auto* ok = new wxButton(this, IDC_HOTKEY_OK, wxString::FromUTF8("确定"), DlgPoint(this, 78, 38), DlgSize(this, 50, 14));
  new wxButton(this, IDC_HOTKEY_CANCEL, wxString::FromUTF8("取消"), DlgPoint(this, 132, 38), DlgSize(this, 50, 14));
  ok->SetDefault();
  SetEscapeId(wxID_NONE);
  // A key meant for anything but the capture box is swallowed: it presses
  // no button of the dialog.
  Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent&) {});
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDC_HOTKEY_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndWith(*this, kEndCancel); }, IDC_HOTKEY_CANCEL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        const wxRect r = m_menuButton->GetRect();
        ShowKeyMenu(wxPoint(r.GetRight() + 1, r.GetBottom() - 5));
      }, IDC_HOTKEY_MENU);
  // A right click anywhere in the dialog, the capture box included.
  auto rightClick = [this](wxMouseEvent& e) {
    wxWindow* w = dynamic_cast<wxWindow*>(e.GetEventObject());
    ShowKeyMenu(w && w != this ? ScreenToClient(w->ClientToScreen(e.GetPosition())) : e.GetPosition());
  };
  Bind(wxEVT_RIGHT_DOWN, rightClick);
  m_box->Bind(wxEVT_RIGHT_DOWN, rightClick);
  m_box->Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) { OnMenuCommand(CommandOfMenuItem(e.GetId())); },
       MenuItemId(ID_HOTKEY_SHIFT), MenuItemId(ID_HOTKEY_ENTER));
}

bool CQKHotKeySetting::InitDialog(const std::u16string& controlName) {
  ControlNode* node = FindInActiveDesign(controlName);
  const CQKHotKeyCtrl* box = node ? node->As<CQKHotKeyCtrl>() : nullptr;
  if (!box) return false;
  m_control = node->id;
  m_logic.Load(*box);
  m_box->ShowKey();
  m_box->SetFocus();
  return true;
}

void CQKHotKeySetting::OnOK() {
  DesignSurface* design = CPropertiesWnd::ActiveDesign();
  if (!design) return;  // no design: the dialog stays open
  if (m_control) m_logic.Record(*design, m_control);
  EndWith(*this, kEndHotKeyOk);
}

void CQKHotKeySetting::OnMenuCommand(int id) {
  if (m_logic.MenuCommand(id)) m_box->ShowKey();
}

namespace {

// Menu 472: the modifiers with check marks, a separator, the keys.
wxMenu* NewKeyMenu() {
  auto* menu = new wxMenu;
  for (const HotKeyMenuEntry& e : HotKeyMenuEntries()) {
    if (e.id == 0) menu->AppendSeparator();
    else if (e.id <= ID_HOTKEY_ALT) menu->AppendCheckItem(MenuItemId(e.id), W(e.text));
    else menu->Append(MenuItemId(e.id), W(e.text));
  }
  return menu;
}

}  // namespace

void RegisterHotKeyMenu() { RegisterContextMenu(wxString::FromUTF8(kHotKeyMenuName), kHotKeyMenuId, &NewKeyMenu); }

std::unique_ptr<wxMenu> CQKHotKeySetting::BuildKeyMenu() const {
  std::unique_ptr<wxMenu> menu = MakeContextMenu(wxString::FromUTF8(kHotKeyMenuName));
  if (!menu) return nullptr;
  for (int id : {ID_HOTKEY_SHIFT, ID_HOTKEY_CTRL, ID_HOTKEY_ALT})
    if (wxMenuItem* item = menu->FindItem(MenuItemId(id))) item->Check(m_logic.Checked(id));
  return menu;
}

void CQKHotKeySetting::ShowKeyMenu(const wxPoint& at) {
  if (std::unique_ptr<wxMenu> menu = BuildKeyMenu()) PopupMenu(menu.get(), at);
}

// --- the column editor ---------------------------------------------------------

namespace {

// The text a date cell shows for the current date and time: 2026/1/5 9:03:07.
std::u16string NowText() {
  const wxDateTime now = wxDateTime::Now();
  return qk::ToU16(wxString::Format("%d/%d/%d %d:%02d:%02d", now.GetYear(), int(now.GetMonth()) + 1, now.GetDay(),
                                    now.GetHour(), now.GetMinute(), now.GetSecond()));
}

// The list and the grid of the two list editors, side by side; the list is
// wide enough for its five buttons as the toolkit draws them.
wxEditableListBox* NewItemList(wxWindow* parent, const char* caption) {
  return new wxEditableListBox(parent, wxID_ANY, wxString::FromUTF8(caption), wxPoint(10, 10), wxSize(270, 250),
                               wxEL_ALLOW_NEW | wxEL_ALLOW_EDIT | wxEL_ALLOW_DELETE);
}
wxPropertyGridManager* NewItemGrid(wxWindow* parent) {
  auto* grid = new wxPropertyGridManager(parent, wxID_ANY, wxPoint(290, 10), wxSize(260, 240),
                                         wxPG_DESCRIPTION | wxPG_SPLITTER_AUTO_CENTER);
  grid->SetDescBoxHeight(60);
  grid->AddPage();
  grid->ShowHeader();
  grid->SetColumnTitle(0, wxString::FromUTF8("参数"));
  grid->SetColumnTitle(1, wxString::FromUTF8("值"));
  return grid;
}

}  // namespace

CItemListDialog::CItemListDialog(wxWindow* parent, const char* title, const char* caption, int okId)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(title)) {
  SetClientSize(wxSize(std::max(560, DlgSize(this, 316, 178).x), 300));
  m_list = NewItemList(this, caption);
  m_grid = NewItemGrid(this);
  m_adapter = std::make_unique<PropertyGridAdapter>(m_grid);
  const wxSize client = GetClientSize();
  auto* ok = new wxButton(this, okId, wxString::FromUTF8("确定"), wxPoint(client.x - 190, client.y - 34),
                          DlgSize(this, 50, 14));
  new wxButton(this, kEndCancel, wxString::FromUTF8("取消"), wxPoint(client.x - 95, client.y - 34),
               DlgSize(this, 50, 14));
  ok->SetDefault();
  SetAffirmativeId(okId);
  SetEscapeId(kEndCancel);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndWith(*this, kEndCancel); }, kEndCancel);

  // The list's own handlers run after these (each skips on).
  wxListCtrl* items = m_list->GetListCtrl();
  items->Bind(wxEVT_LIST_END_LABEL_EDIT, [this, items](wxListEvent& e) {
    if (e.IsEditCancelled()) return e.Skip();
    const std::u16string text = qk::ToU16(e.GetLabel());
    const int index = int(e.GetIndex());
    // An emptied or refused text keeps the previous one, and a refused new
    // entry stays the empty one (the list adds no other then); an empty new
    // entry stays as it is.
    const bool isNew = index == items->GetItemCount() - 1;
    if (text.empty() ? !isNew : !(isNew ? NewItem(text) : RenameItem(index, text))) {
      e.Veto();
      return;
    }
    e.Skip();
    CallAfter([this] { ShowRows(); });
  });
  items->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
    e.Skip();
    SelectItem(int(e.GetIndex()));
    ShowRows();
  });
  m_list->GetDelButton()->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    e.Skip();
    if (SelectedItem() >= 0) DeleteItem(SelectedItem());
    CallAfter([this] { ShowRows(); });
  });
  for (bool up : {true, false})
    (up ? m_list->GetUpButton() : m_list->GetDownButton())->Bind(wxEVT_BUTTON, [this, up](wxCommandEvent& e) {
      e.Skip();
      if (SelectedItem() >= 0) MoveItem(SelectedItem(), up);
      CallAfter([this] { ShowRows(); });
    });
  m_grid->Bind(wxEVT_PG_CHANGED, &CItemListDialog::OnRowChanged, this);
}

CItemListDialog::~CItemListDialog() = default;

int CItemListDialog::SelectedItem() const {
  const long index = m_list->GetListCtrl()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  return index >= 0 && index < long(ItemCount()) ? int(index) : -1;
}

void CItemListDialog::ListItems(const std::vector<std::u16string>& texts) {
  wxArrayString titles;
  for (const std::u16string& t : texts) titles.Add(W(t));
  m_list->SetStrings(titles);
  ShowRows();
}

void CItemListDialog::ShowRows() {
  if (SelectedItem() >= 0) SelectItem(SelectedItem());
  m_rows.Clear();
  m_rows.rows = ItemRows();
  m_adapter->Show(m_rows);
}

void CItemListDialog::OnRowChanged(wxPropertyGridEvent& event) {
  PropertyRow* row = m_adapter->RowOf(m_rows, event.GetProperty());
  if (!row) return;
  PropertyRow changed = *row;
  if (!m_adapter->ReadValue(event.GetProperty(), changed)) return;
  const int index = SelectedItem();
  std::u16string text;
  const bool renamed = ChangeItemRow(changed, &text);
  // The grid is rebuilt after its event, never inside it.
  CallAfter([this, renamed, index, text] {
    if (renamed && index >= 0) m_list->GetListCtrl()->SetItemText(index, W(text));
    ShowRows();
  });
}

CQKGridItems::CQKGridItems(wxWindow* parent) : CItemListDialog(parent, "表格控件配置", "列名", IDC_GRID_OK) {
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDC_GRID_OK);
}

bool CQKGridItems::InitDialog(const std::u16string& controlName) {
  ControlNode* node = FindInActiveDesign(controlName);
  const CGridCtrl* table = node ? node->As<CGridCtrl>() : nullptr;
  if (!table) return false;
  m_control = node->id;
  m_logic.Load(*table);
  std::vector<std::u16string> texts;
  for (const GridColumnsLogic::Item& item : m_logic.Items()) texts.push_back(item.text);
  ListItems(texts);
  return true;
}

bool CQKGridItems::NewItem(const std::u16string& text) {
  m_logic.NewItem(text);
  return true;
}

std::vector<PropertyRow> CQKGridItems::ItemRows() { return m_logic.Rows(); }

bool CQKGridItems::ChangeItemRow(const PropertyRow& row, std::u16string* newText) {
  const int index = m_logic.Selected();
  if (!m_logic.ChangeRow(row) || row.name != u"列名" || index < 0) return false;
  *newText = m_logic.Items()[size_t(index)].text;
  return true;
}

void CQKGridItems::OnOK() {
  if (DesignSurface* design = CPropertiesWnd::ActiveDesign())
    if (ControlNode* node = m_control ? design->Model().Find(m_control) : nullptr)
      if (CGridCtrl* table = node->As<CGridCtrl>()) {
        m_logic.Apply(*table, NowText());
        GetDesignHost().RepaintControl(node->id);
      }
  EndWith(*this, kEndGridOk);
}

CQKTableProperty::CQKTableProperty(wxWindow* parent)
    : CItemListDialog(parent, "选项卡控件配置页面", "名称", IDC_TAB_OK) {
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, IDC_TAB_OK);
}

bool CQKTableProperty::InitDialog(const std::u16string& controlName) {
  ControlNode* node = FindInActiveDesign(controlName);
  const CQKTab* tab = node ? node->As<CQKTab>() : nullptr;
  if (!tab) return false;
  m_control = node->id;
  m_logic.Load(*tab);
  std::vector<std::u16string> texts;
  for (const TabPageRecord& page : m_logic.Pages()) texts.push_back(page.title);
  ListItems(texts);
  return true;
}

void CQKTableProperty::OnOK() {
  DesignSurface* design = CPropertiesWnd::ActiveDesign();
  if (!design) return;  // no design: the dialog stays open
  if (m_control && m_logic.Record(*design, m_control)) GetDesignHost().RepaintControl(m_control);
  EndWith(*this, kEndTabOk);
}

// --- the opener --------------------------------------------------------------

namespace {

// Creates the editor, names the control it edits, runs it and answers its end code.
template <typename Dialog>
int RunEditor(wxWindow* parent, const std::u16string& controlName) {
  Dialog dialog(parent);
  dialog.m_strCtrlName = controlName;
  dialog.InitDialog(dialog.m_strCtrlName);
  return RunDialog(dialog);
}

}  // namespace

int OpenRowEditor(wxWindow* parent, int propertyKind, const std::u16string& controlName) {
  switch (propertyKind) {
    case PK_COMBOBOX: return RunEditor<CQKComBoxItem>(parent, controlName);
    case PK_LISTBOX: return RunEditor<CQKListBoxItem>(parent, controlName);
    case PK_HOTKEY: return RunEditor<CQKHotKeySetting>(parent, controlName);
    case PK_GRID: return RunEditor<CQKGridItems>(parent, controlName);
    case PK_TAB: return RunEditor<CQKTableProperty>(parent, controlName);
    default: return 0;
  }
}
