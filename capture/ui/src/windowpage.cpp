#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/imaglist.h>

#include <map>

#include "capture/hotkeys.h"
#include "capture/resources.h"
#include "capture/windows.h"
#include "platform/msgbox.h"
#include "platform/windows_x11.h"

namespace lx {

CMyCatchMouseWindowInfo* g_windowPage = nullptr;

namespace {

enum : int {
  ID_FINDER = 1014,
  ID_MOVE = 1018,
  ID_HANDLE = 1020,
  ID_CLASS = 1021,
  ID_TITLE = 1022,
  ID_ORIGIN = 1023,
  ID_SIZE = 1024,
  ID_COPY_TITLE = 1025,
  ID_X = 1026,
  ID_Y = 1027,
  ID_COPY_CLASS = 1028,
  ID_MOVE_HINT = 1029,
  ID_CAPTURE = 1030,
  ID_TREE = 1113,
  ID_KEY_HINT = 1134,
  // Dialog 159.
  ID_ITEM_OK = 1058,
  ID_ITEM_HANDLE = 1115,
  ID_ITEM_CLASS = 1116,
  ID_ITEM_TITLE = 1117,
  ID_ITEM_CANCEL = 1118,
  ID_ITEM_DECIMAL = 1154,
  // Dialog 140.
  ID_LIST = 1056,
  ID_LIST_CANCEL = 1057,
  ID_LIST_OK = 1058,
};

constexpr int kTimerDrag = 1;
constexpr int kTimerCapture = 2;

wxString U(const char* s) { return wxString::FromUTF8(s); }

WindowListRunner& Runner() {
  static WindowListRunner runner;
  return runner;
}

LxClipboardWriter& Writer() {
  static LxClipboardWriter writer;
  return writer;
}

// The row counter of the window list, shared by every such dialog.
int g_listRow = 0;

wxTextCtrl* Edit(wxWindow* parent, int id, const wxPoint& at, int width, bool readOnly) {
  return new wxTextCtrl(parent, id, wxString(), at, wxSize(width, -1), readOnly ? wxTE_READONLY : 0);
}

// Cuts the box's text before its first non-digit, caret at the cut.
void KeepDigits(wxTextCtrl* box) {
  const BoxCut cut = DigitsOnly(box->GetValue());
  if (!cut.changed) return;
  box->ChangeValue(cut.text);
  box->SetInsertionPoint(cut.caret);
}

}  // namespace

WindowListRunner SetWindowListRunner(WindowListRunner runner) {
  WindowListRunner old = std::move(Runner());
  Runner() = std::move(runner);
  return old;
}

LxClipboardWriter SetLxClipboardWriter(LxClipboardWriter writer) {
  LxClipboardWriter old = std::move(Writer());
  Writer() = std::move(writer);
  return old;
}

bool PutLxClipboardText(const wxString& text) {
  if (Writer()) return Writer()(text);
  wxClipboardLocker lock;
  if (!lock) return false;
  return wxTheClipboard->SetData(new wxTextDataObject(text));
}

// ------------------------------------------------------------ dialog 159

CMyShowSubWndListItem::CMyShowSubWndListItem(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, U("子窗口信息"), wxDefaultPosition, wxSize(420, 190)) {
  new wxStaticText(this, wxID_ANY, U("窗口句柄"), wxPoint(12, 16));
  m_handle = Edit(this, ID_ITEM_HANDLE, wxPoint(80, 12), 200, false);
  m_decimal = new wxCheckBox(this, ID_ITEM_DECIMAL, U("十进制"), wxPoint(292, 16));
  new wxStaticText(this, wxID_ANY, U("窗口类名"), wxPoint(12, 50));
  m_class = Edit(this, ID_ITEM_CLASS, wxPoint(80, 46), 320, false);
  new wxStaticText(this, wxID_ANY, U("窗口标题"), wxPoint(12, 84));
  m_title = Edit(this, ID_ITEM_TITLE, wxPoint(80, 80), 320, false);
  new wxButton(this, ID_ITEM_OK, U("确认"), wxPoint(200, 120), wxSize(90, 28));
  new wxButton(this, ID_ITEM_CANCEL, U("取消"), wxPoint(300, 120), wxSize(90, 28));
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { DecimalToggled(); }, ID_ITEM_DECIMAL);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, ID_ITEM_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Hide(); }, ID_ITEM_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
}

void CMyShowSubWndListItem::ShowItem(const wxString& itemText) {
  if (itemText.empty()) return;
  const TreeItemParts parts = SplitTreeItemText(itemText);
  m_handle->ChangeValue(m_decimal->GetValue() ? HexHandleToDecimal(parts.handle) : parts.handle);
  m_class->ChangeValue(parts.className);
  m_title->ChangeValue(parts.title);
  Show();
  Raise();
}

void CMyShowSubWndListItem::DecimalToggled() {
  m_handle->ChangeValue(m_decimal->GetValue() ? HexHandleToDecimal(m_handle->GetValue())
                                              : DecimalHandleToHex(m_handle->GetValue()));
}

// ------------------------------------------------------------ dialog 140

CMyWndHandleList::CMyWndHandleList(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, U("选择窗口句柄"), wxDefaultPosition, wxSize(300, 330)) {
  m_list = new wxListCtrl(this, ID_LIST, wxPoint(8, 8), wxSize(280, 240), wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
  m_list->AppendColumn(U("图标"), wxLIST_FORMAT_LEFT, 40);
  m_list->AppendColumn(U("句柄"), wxLIST_FORMAT_LEFT, 60);
  m_list->AppendColumn(U("窗口标题"), wxLIST_FORMAT_LEFT, 160);
  new wxButton(this, ID_LIST_OK, U("确定"), wxPoint(96, 258), wxSize(90, 28));
  new wxButton(this, ID_LIST_CANCEL, U("取消"), wxPoint(196, 258), wxSize(90, 28));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Ok(); }, ID_LIST_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, ID_LIST_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
  SetEscapeId(wxID_NONE);
}

void CMyWndHandleList::Fill() {
  g_listRow = 0;
  m_list->DeleteAllItems();
  for (const qk::screen::TopLevelWindow& w : qk::screen::TopLevelWindows()) {
    const long row = m_list->InsertItem(g_listRow, wxString());
    m_list->SetItem(row, 1, wxString::Format("%d", static_cast<int>(w.handle)));
    m_list->SetItem(row, 2, wxString::FromUTF8(w.title));
    ++g_listRow;
  }
}

const wxString& CMyWndHandleList::Run() {
  Fill();
  if (Runner()) Runner()(*this);
  else ShowModal();
  return m_chosen;
}

void CMyWndHandleList::Close(int code) {
  if (IsModal()) EndModal(code);
  else Hide();
}

void CMyWndHandleList::Clear() {
  g_listRow = 0;
  m_list->DeleteAllItems();
}

void CMyWndHandleList::Ok() {
  Close(wxID_OK);
  m_chosen.clear();
  const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (row < 0) {
    QkMessageBoxCaption(U("请至少选择一项"), LxCaption(), wxOK | wxICON_WARNING);
    return;
  }
  m_chosen = m_list->GetItemText(row, 1);
  Clear();
}

void CMyWndHandleList::Cancel() {
  Close(wxID_CANCEL);
  Clear();
}

// ------------------------------------------------------------ the page

CMyCatchMouseWindowInfo::CMyCatchMouseWindowInfo(wxWindow* parent) : wxPanel(parent) {
  SetMinSize(wxSize(560, 420));
  const char* labels[] = {"窗口句柄", "窗口类型", "窗口标题", "左上角"};
  for (int i = 0; i < 4; ++i) new wxStaticText(this, wxID_ANY, U(labels[i]), wxPoint(10, 14 + 30 * i));
  Edit(this, ID_HANDLE, wxPoint(80, 10), 200, true);
  Edit(this, ID_CLASS, wxPoint(80, 40), 300, true);
  Edit(this, ID_TITLE, wxPoint(80, 70), 300, true);
  Edit(this, ID_ORIGIN, wxPoint(80, 100), 120, true);
  new wxStaticText(this, wxID_ANY, U("大小"), wxPoint(214, 104));
  Edit(this, ID_SIZE, wxPoint(250, 100), 130, true);
  new wxButton(this, ID_COPY_CLASS, U("复制类名"), wxPoint(390, 38), wxSize(90, 28));
  new wxButton(this, ID_COPY_TITLE, U("复制标题"), wxPoint(390, 68), wxSize(90, 28));
  m_finder = new CMyPic(this, ID_FINDER, this, wxPoint(490, 10), LxPickLook());
  new wxStaticText(this, wxID_ANY, U("子窗口"), wxPoint(10, 134));
  m_tree = new wxTreeCtrl(this, ID_TREE, wxPoint(10, 152), wxSize(540, 160),
                          wxTR_DEFAULT_STYLE | wxTR_SINGLE | wxBORDER_SUNKEN);
  m_captureButton = new wxButton(this, ID_CAPTURE, U("捕获"), wxPoint(10, 320), wxSize(90, 28));
  m_keyHint = new CColorStatic(this, ID_KEY_HINT, wxString(), wxPoint(110, 326), wxSize(300, 18));
  new wxStaticText(this, wxID_ANY, "X", wxPoint(10, 362));
  Edit(this, ID_X, wxPoint(24, 358), 70, false);
  new wxStaticText(this, wxID_ANY, "Y", wxPoint(104, 362));
  Edit(this, ID_Y, wxPoint(118, 358), 70, false);
  new wxButton(this, ID_MOVE, U("移动窗口"), wxPoint(200, 356), wxSize(90, 28));
  m_moveHint = new CColorStatic(this, ID_MOVE_HINT, wxString(), wxPoint(10, 390), wxSize(540, 36));

  m_moveHint->SetLabel(
      U("提示:进行移动窗口时请先停止捕获窗口信息操作。输入XY坐标,移动捕获窗口到指定坐标位置!"));
  m_itemDialog = new CMyShowSubWndListItem(this);
  m_keyHint->SetTextColor(kLxHintColour);
  m_moveHint->SetTextColor(kLxHintColour);
  g_windowPage = this;
  RegisterHotKey();

  m_dragTimer = qk::MakeUiTimer(this, kTimerDrag);
  m_captureTimer = qk::MakeUiTimer(this, kTimerCapture);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleCapture(); }, ID_CAPTURE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopyClass(); }, ID_COPY_CLASS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CopyTitle(); }, ID_COPY_TITLE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveCapturedWindow(); }, ID_MOVE);
  Bind(wxEVT_TEXT, &CMyCatchMouseWindowInfo::OnDigitsOnly, this, ID_X);
  Bind(wxEVT_TEXT, &CMyCatchMouseWindowInfo::OnDigitsOnly, this, ID_Y);
  auto* icons = new wxImageList(16, 16, true, 1);
  const wxImage icon = LxImage(kIdChildWindow);
  if (icon.IsOk()) icons->Add(wxBitmap(icon));
  m_tree->AssignImageList(icons);
  m_tree->Bind(wxEVT_TREE_ITEM_ACTIVATED, [this](wxTreeEvent& event) { ShowTreeItem(event.GetItem()); });
}

CMyCatchMouseWindowInfo::~CMyCatchMouseWindowInfo() {
  m_dragTimer.reset();
  m_captureTimer.reset();
  qk::screen::UnregisterHotKey(HotKeyAt(kHotMouseWnd).id);
  if (g_windowPage == this) g_windowPage = nullptr;
}

void CMyCatchMouseWindowInfo::RegisterHotKey() {
  const StoredHotKey key = ReadHotKey(kHotMouseWnd);
  m_keyHint->SetLabel(wxString::Format(U("提示: %s为捕获/停止的快捷键"), key.text));
  m_keyHint->Refresh();
  const int id = HotKeyAt(kHotMouseWnd).id;
  qk::screen::UnregisterHotKey(id);
  // A refused key leaves capture mode to the button, silently.
  qk::screen::RegisterHotKey(id, key.modifiers, key.key);
}

void CMyCatchMouseWindowInfo::OnHotKey() {
  if (m_capturing) StopCapture(true);
  else StartCapture();
}

void CMyCatchMouseWindowInfo::ToggleCapture() {
  if (m_capturing) StopCapture(false);
  else StartCapture();
}

void CMyCatchMouseWindowInfo::StartCapture() {
  m_captureTimer->Start(100);
  m_capturing = true;
  m_captureButton->SetLabel(U("停止"));
}

void CMyCatchMouseWindowInfo::StopCapture(bool byHotKey) {
  m_captureTimer->Stop();
  m_capturing = false;
  m_captureButton->SetLabel(U("捕获"));
  // By the button the pointer is on the button: nothing more to read.
  if (byHotKey) ReadWindowUnderCursor();
  RebuildTree();
}

void CMyCatchMouseWindowInfo::OnUiTimer(int id) {
  if (id != kTimerDrag && id != kTimerCapture) return;
  m_highlight = id == kTimerDrag;
  ReadWindowUnderCursor();
}

void CMyCatchMouseWindowInfo::OnPickStarted() {
  if (IsShownOnScreen()) m_dragTimer->Start(150);
}

void CMyCatchMouseWindowInfo::OnPickEnded() {
  m_dragTimer->Stop();
  RebuildTree();
}

void CMyCatchMouseWindowInfo::ReadWindowUnderCursor() {
  const std::optional<qk::screen::WindowInfo> info = qk::screen::WindowUnderPointer();
  if (!info) return;
  m_captured = info->handle;
  box(ID_TITLE)->ChangeValue(wxString::FromUTF8(info->title));
  box(ID_CLASS)->ChangeValue(wxString::FromUTF8(info->className));
  box(ID_HANDLE)->ChangeValue(wxString::Format("%d", static_cast<int>(info->handle)));
  box(ID_ORIGIN)->ChangeValue(wxString::Format("%d,%d", info->clientX, info->clientY));
  box(ID_SIZE)->ChangeValue(wxString::Format("%d,%d", info->width, info->height));
  // A frame in a window of its own: nothing is drawn into the target.
  if (m_highlight) qk::screen::FlashFrame(info->clientX, info->clientY, info->width, info->height);
}

void CMyCatchMouseWindowInfo::RebuildTree() {
  m_tree->DeleteAllItems();
  const int icon = m_tree->GetImageList() && m_tree->GetImageList()->GetImageCount() ? 0 : -1;
  const wxTreeItemId root = m_tree->AddRoot(U(" 当前窗口的所有子窗口:"), icon);
  if (m_captured) {
    std::map<unsigned long, wxTreeItemId> items{{m_captured, root}};
    for (const qk::screen::WindowNode& node : qk::screen::WindowDescendants(m_captured)) {
      auto parent = items.find(node.parent);
      const wxTreeItemId item =
          m_tree->AppendItem(parent == items.end() ? root : parent->second,
                             TreeItemText(node.handle, wxString::FromUTF8(node.className),
                                          wxString::FromUTF8(node.title)),
                             icon);
      items[node.handle] = item;
    }
  }
  m_tree->Expand(root);
}

void CMyCatchMouseWindowInfo::ShowTreeItem(const wxTreeItemId& item) {
  if (!item.IsOk()) return;
  m_itemDialog->ShowItem(m_tree->GetItemText(item));
}

void CMyCatchMouseWindowInfo::CopyClass() {
  if (PutLxClipboardText(box(ID_CLASS)->GetValue()))
    QkMessageBoxCaption(U("窗口类型名已经复制到剪切板中!"), LxCaption(), wxOK);
}

void CMyCatchMouseWindowInfo::CopyTitle() {
  if (PutLxClipboardText(box(ID_TITLE)->GetValue()))
    QkMessageBoxCaption(U("窗口标题名已经复制到剪切板中!"), LxCaption(), wxOK);
}

void CMyCatchMouseWindowInfo::MoveCapturedWindow() {
  const wxString x = box(ID_X)->GetValue(), y = box(ID_Y)->GetValue();
  if (m_capturing) {
    QkMessageBoxCaption(U("请先停止抓窗口再进行移动窗口功能!!!!"), LxCaption(), wxOK);
    return;
  }
  // Without both numbers there is no place to move to.
  if (x.empty() || y.empty() || !m_captured) return;
  qk::screen::MoveWindowTo(m_captured, static_cast<int>(LeadingNumber(x, 10)), static_cast<int>(LeadingNumber(y, 10)));
}

void CMyCatchMouseWindowInfo::OnDigitsOnly(wxCommandEvent& event) {
  KeepDigits(static_cast<wxTextCtrl*>(FindWindow(event.GetId())));
}

}  // namespace lx
