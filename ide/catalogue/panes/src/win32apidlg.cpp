#include "catalogue_panes/win32apidlg.h"

#include <wx/button.h>
#include <wx/fontenum.h>
#include <wx/imaglist.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "catalogue/api_catalogue.h"
#include "catalogue/function_text.h"
#include "catalogue_panes/library_images.h"
#include "frame/desktop.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"

namespace {

// The boxes in the order of the function's five texts, with their labels and
// places in dialog units.
struct BoxPlace {
  int id;
  const char* label;
  int x, y, w, h;
};
constexpr BoxPlace kBoxes[] = {
    {CMyWin32ApiShowDlg::IDC_EDIT_FUNCTION, "函数原型：", 179, 7, 400, 32},
    {CMyWin32ApiShowDlg::IDC_EDIT_DESCRIPTION, "功能描述：", 179, 42, 400, 25},
    {CMyWin32ApiShowDlg::IDC_EDIT_PARAMETERS, "参数说明：", 179, 69, 400, 109},
    {CMyWin32ApiShowDlg::IDC_EDIT_RETURN, "返回值描述：", 179, 180, 400, 26},
    {CMyWin32ApiShowDlg::IDC_EDIT_EXAMPLE, "调用示例：", 179, 209, 400, 154},
};

const wxColour kBoxText(8, 8, 8);

}  // namespace

wxString CMyWin32ApiShowDlg::DisplayFace() {
  for (const char* face : {"微软雅黑", "Microsoft YaHei", "Noto Sans CJK SC", "Noto Sans SC", "WenQuanYi Micro Hei",
                           "Source Han Sans SC", "Noto Serif CJK SC", "Droid Sans Fallback"})
    if (wxFontEnumerator::IsValidFacename(wxString::FromUTF8(face))) return wxString::FromUTF8(face);
  return wxString();
}

CMyWin32ApiShowDlg::CMyWin32ApiShowDlg(wxWindow* parent, bool highColourIcons)
    : wxDialog(parent, IDD, "Win32命令大全", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX) {
  auto du = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  auto dus = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  SetClientSize(dus(586, 383));

  m_search = new wxTextCtrl(this, IDC_EDIT_SEARCH, wxString(), du(7, 7), dus(84, 14), wxTE_PROCESS_ENTER);
  m_searchButton = new wxButton(this, IDC_BUTTON_SEARCH, "查找", du(92, 7), dus(34, 14));
  m_tree = new wxTreeCtrl(this, IDC_TREE, du(6, 22), dus(119, 354),
                          wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SUNKEN);
  m_displayFont = wxFont(wxFontInfo(wxSize(0, 18)).FaceName(DisplayFace()));
  m_displayFont.SetNumericWeight(100);
  for (size_t i = 0; i < 5; ++i) {
    const BoxPlace& b = kBoxes[i];
    wxPoint at = du(b.x, b.y);
    auto* label = new wxStaticText(this, wxID_ANY, wxString::FromUTF8(b.label), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    const wxSize best = label->GetBestSize();
    label->SetSize(at.x - best.x - ConvertDialogToPixels(wxSize(3, 0)).x, at.y + 2, best.x, best.y);
    m_boxes[i] = new wxTextCtrl(this, b.id, wxString(), at, dus(b.w, b.h),
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxBORDER_SUNKEN);
    m_boxes[i]->SetFont(m_displayFont);
    m_boxes[i]->SetForegroundColour(kBoxText);
    m_boxes[i]->SetBackgroundColour(*wxWHITE);
  }
  m_copyButton = new wxButton(this, IDC_BUTTON_COPY, "复制代码", du(324, 363), dus(64, 16));

  m_images = MakeLibraryImageList(highColourIcons);
  m_tree->SetImageList(m_images.get());
  // The tree shows the catalogue as loaded at start-up.
  BuildTree();

  m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &CMyWin32ApiShowDlg::OnSelChanged, this);
  m_searchButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Search(); });
  m_copyButton->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopyExample(); });
  // Enter anywhere searches; it never closes the dialog.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) {
      Search();
      return;
    }
    e.Skip();
  });
  m_search->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Search(); });
  Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
    if (e.IsShown() && m_expandPending && !m_items.empty()) {
      m_expandPending = false;
      m_tree->Expand(m_items.front());
    }
    e.Skip();
  });
  // Closing hides it: the frame shows it again on its command.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (!e.CanVeto()) return e.Skip();
    Hide();
  });
  Move(150, 150);
}

CMyWin32ApiShowDlg::~CMyWin32ApiShowDlg() {
  if (m_tree) {
    m_itemData.Detach(*m_tree, m_items);
    m_tree->SetImageList(nullptr);
  }
}

void CMyWin32ApiShowDlg::BuildTree() {
  m_tree->Freeze();
  m_itemData.Detach(*m_tree, m_items);
  m_tree->DeleteAllItems();
  m_items.clear();
  m_roots = {BuildWin32Root(g_apiCatalogue)};
  m_searchState = Win32Search();
  wxTreeItemId root = AppendLibraryNode(*m_tree, m_roots.front(), {}, m_items, m_itemData);
  // The root opens when the dialog is first seen: laying out its namespaces
  // is work for the screen, not for the frame's making.
  if (IsShown()) {
    m_tree->Expand(root);
  } else {
    m_expandPending = true;
  }
  m_tree->Thaw();
}

wxTextCtrl* CMyWin32ApiShowDlg::box(int id) const {
  for (size_t i = 0; i < 5; ++i)
    if (kBoxes[i].id == id) return m_boxes[i];
  return nullptr;
}

wxTreeItemId CMyWin32ApiShowDlg::ItemAt(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_items.size() ? m_items[index] : wxTreeItemId();
}

void CMyWin32ApiShowDlg::OnSelChanged(wxTreeEvent& event) {
  const wxTreeItemId item = event.GetItem();
  if (!item.IsOk() || ItemMark(*m_tree, item) != kMarkWindowsFunction) return;
  const wxString name = m_tree->GetItemText(item);
  const wxString nameSpace = m_tree->GetItemText(m_tree->GetItemParent(item));
  const Win32FunctionText text = SplitWin32Pram(GetApiFunctionText(qk::ToUtf8(nameSpace), qk::ToUtf8(name), "win32"));
  const std::string* parts[5] = {&text.prototype, &text.description, &text.parameters, &text.returnValue,
                                 &text.example};
  for (size_t i = 0; i < 5; ++i) m_boxes[i]->ChangeValue(qk::FromUtf8(*parts[i]));
}

void CMyWin32ApiShowDlg::Search() {
  const wxTreeItemId item = ItemAt(m_searchState.Find(m_roots, qk::ToUtf8(m_search->GetValue())));
  if (!item.IsOk()) return;
  m_tree->SetFocus();
  m_tree->SetFocusedItem(item);
  m_tree->SelectItem(item);
  m_tree->EnsureVisible(item);
}

void CMyWin32ApiShowDlg::CopyExample() {
  wxString example = box(IDC_EDIT_EXAMPLE)->GetValue();
  if (example.empty()) return;
  example.Replace("\r", wxString());
  if (!SetClipboardText(example)) return;
  QkMessageBox("示例代码已经成功复制到剪切板中!");
}
