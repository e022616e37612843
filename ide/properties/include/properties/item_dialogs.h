// The editor dialogs a row's "..." button opens: the option lines of a combo
// box (dialog 410), the item lines of a list box (415), the key of a hot-key
// box (409) with its capture box and key menu (472 "按键按键"), the columns
// of a table (413) and the pages of a tab control (416).
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "formmodel/controls.h"
#include "propcore/item_editors.h"

class wxButton;
class wxMenu;
class wxEditableListBox;
class wxPropertyGridManager;
class wxPropertyGridEvent;
class DesignSurface;
class PropertyGridAdapter;

// Runs an editor dialog and returns its end code; tests install a runner
// that drives the dialog instead of showing it modally. An empty function
// restores the modal run.
using EditorDialogRunner = std::function<int(wxDialog& dialog)>;
EditorDialogRunner SetEditorDialogRunner(EditorDialogRunner runner);

// The item lines of a combo box or a list box, found in the active design by
// the control name the opener gives.
class CItemLinesDialog : public wxDialog {
 public:
  enum { IDC_ITEM_EDIT = 1018, IDC_ITEM_OK = 1019, IDC_ITEM_CANCEL = 2 };
  // Finds the control and shows its items; nothing shown without a design or
  // the control.
  bool InitDialog(const std::u16string& controlName);
  // OK: the edit's lines become the control's items, then the dialog ends.
  void OnOK();
  wxTextCtrl* edit() const { return m_edit; }
  ControlId control() const { return m_control; }

 protected:
  struct Layout {
    const char* title;
    wxSize size;
    wxPoint label, edit;
    wxSize editSize;
    wxPoint ok, cancel;
  };
  CItemLinesDialog(wxWindow* parent, const Layout& layout, int endCode);

 private:
  wxTextCtrl* m_edit = nullptr;
  ControlId m_control = 0;
  int m_endCode;
};

// Dialog 410 "下拉框内容配置：", ends with 1019 after OK.
class CQKComBoxItem : public CItemLinesDialog {
 public:
  explicit CQKComBoxItem(wxWindow* parent);
  std::u16string m_strCtrlName;
};

// Dialog 415 "列表框配置栏", ends with 1 after OK.
class CQKListBoxItem : public CItemLinesDialog {
 public:
  explicit CQKListBoxItem(wxWindow* parent);
  std::u16string m_strCtrlName;
};

// The capture box of the hot-key editor: a read-only text box that takes
// every key press as the new key and shows it ("Ctrl + Insert"). A key
// without a virtual-key code leaves the key as it was.
class CHotKeyBox : public wxTextCtrl {
 public:
  CHotKeyBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, HotKeyLogic& logic);
  // Shows the logic's key again.
  void ShowKey();
  // A key press: true when it became the key.
  bool Capture(const wxKeyEvent& event);

 private:
  HotKeyLogic& m_logic;
};

// Dialog 409 "热键配置页面：", ends with 1029 after OK.
class CQKHotKeySetting : public wxDialog {
 public:
  enum { IDC_HOTKEY_BOX = 1028, IDC_HOTKEY_MENU = 1004, IDC_HOTKEY_OK = 1029, IDC_HOTKEY_CANCEL = 2 };
  explicit CQKHotKeySetting(wxWindow* parent);
  bool InitDialog(const std::u16string& controlName);
  // OK: with a design, records the key for the hot-key box (also an
  // unchanged one) and ends; without one the dialog stays open.
  void OnOK();
  // A command of the key menu.
  void OnMenuCommand(int id);
  // The key menu as registered, with the modifiers' check marks as they
  // stand now; null when the menu is not registered.
  std::unique_ptr<wxMenu> BuildKeyMenu() const;
  // Shows the key menu at a point of the dialog's client area.
  void ShowKeyMenu(const wxPoint& at);

  HotKeyLogic& logic() { return m_logic; }
  CHotKeyBox* box() const { return m_box; }
  wxButton* menuButton() const { return m_menuButton; }
  std::u16string m_strCtrlName;

 private:
  HotKeyLogic m_logic;
  CHotKeyBox* m_box = nullptr;
  wxButton* m_menuButton = nullptr;
  ControlId m_control = 0;
};

// The shape both list editors share: a list of the items (New, Delete, Up,
// Down; an item's text is edited in place, an empty entry stands last for a
// new one) and a small grid "参数" / "值" of the selected item's rows. The
// editor's logic follows each step of the list before the list takes it.
class CItemListDialog : public wxDialog {
 public:
  ~CItemListDialog() override;
  wxEditableListBox* list() const { return m_list; }
  wxPropertyGridManager* grid() const { return m_grid; }

 protected:
  CItemListDialog(wxWindow* parent, const char* title, const char* caption, int okId);
  // Fills the list with the logic's items and shows the rows.
  void ListItems(const std::vector<std::u16string>& texts);
  void ShowRows();
  // The logic's steps; a false answer to a new item or a rename refuses the text.
  virtual bool NewItem(const std::u16string& text) = 0;
  virtual bool RenameItem(int index, const std::u16string& text) = 0;
  virtual void DeleteItem(int index) = 0;
  virtual void MoveItem(int index, bool up) = 0;
  virtual void SelectItem(int index) = 0;
  virtual int ItemCount() const = 0;
  virtual std::vector<PropertyRow> ItemRows() = 0;
  // A row changed; answers the item's text when it changed too.
  virtual bool ChangeItemRow(const PropertyRow& row, std::u16string* newText) = 0;

 private:
  void OnRowChanged(wxPropertyGridEvent& event);
  int SelectedItem() const;

  PaneModel m_rows;
  wxEditableListBox* m_list = nullptr;
  wxPropertyGridManager* m_grid = nullptr;
  std::unique_ptr<PropertyGridAdapter> m_adapter;
};

// Dialog 413 "表格控件配置": the columns of a table in the list "列名". OK
// (1) writes the columns straight into the table, without an undo step;
// Cancel ends with 2.
class CQKGridItems : public CItemListDialog {
 public:
  enum { IDC_GRID_OK = 1, IDC_GRID_CANCEL = 2 };
  explicit CQKGridItems(wxWindow* parent);
  // Finds the table and lists its columns; nothing listed without a design
  // or the table.
  bool InitDialog(const std::u16string& controlName);
  void OnOK();
  GridColumnsLogic& logic() { return m_logic; }
  std::u16string m_strCtrlName;

 private:
  bool NewItem(const std::u16string& text) override;
  bool RenameItem(int index, const std::u16string& text) override { return m_logic.Rename(index, text); }
  void DeleteItem(int index) override { m_logic.Delete(index); }
  void MoveItem(int index, bool up) override { m_logic.Move(index, up); }
  void SelectItem(int index) override { m_logic.Select(index); }
  int ItemCount() const override { return int(m_logic.Items().size()); }
  std::vector<PropertyRow> ItemRows() override;
  bool ChangeItemRow(const PropertyRow& row, std::u16string* newText) override;

  GridColumnsLogic m_logic;
  ControlId m_control = 0;
};

// Dialog 416 "选项卡控件配置页面": the pages of a tab control in the list
// "名称" and the selected page's 背景颜色. OK (1027) records one undoable
// command when the pages changed; without a design the dialog stays open.
// Cancel ends with 2.
class CQKTableProperty : public CItemListDialog {
 public:
  enum { IDC_TAB_OK = 1027, IDC_TAB_CANCEL = 2 };
  explicit CQKTableProperty(wxWindow* parent);
  bool InitDialog(const std::u16string& controlName);
  void OnOK();
  TabPagesLogic& logic() { return m_logic; }
  std::u16string m_strCtrlName;

 private:
  bool NewItem(const std::u16string& text) override { return m_logic.NewPage(text); }
  bool RenameItem(int index, const std::u16string& text) override { return m_logic.Rename(index, text); }
  void DeleteItem(int index) override { m_logic.Delete(index); }
  void MoveItem(int index, bool up) override { m_logic.Move(index, up); }
  void SelectItem(int index) override { m_logic.Select(index); }
  int ItemCount() const override { return int(m_logic.Pages().size()); }
  std::vector<PropertyRow> ItemRows() override { return m_logic.Rows(); }
  bool ChangeItemRow(const PropertyRow& row, std::u16string*) override {
    m_logic.ChangeRow(row);
    return false;
  }

  TabPagesLogic m_logic;
  ControlId m_control = 0;
};

// The key menu 472 "按键按键" is registered at start-up under this name.
inline constexpr char kHotKeyMenuName[] = "热键设置弹出菜单";
constexpr int kHotKeyMenuId = 472;
// Registers the key menu with the context menus.
void RegisterHotKeyMenu();

// Opens the editor of the shown control's "..." row: the item editors for a
// combo box (266) and a list box (265), the hot-key editor (274), the column
// editor (276), the page editor (272). Answers
// the end code; 0 when the kind has no editor.
int OpenRowEditor(wxWindow* parent, int propertyKind, const std::u16string& controlName);
