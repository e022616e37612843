#include "frame/varlist.h"

#include <wx/combobox.h>

#include "platform/uithread.h"
#include "platform/wxtext.h"
#include "frame/frame_events.h"

namespace {
const int kValueColumn = 2;
}

CQKVarListCtrl::CQKVarListCtrl(wxWindow* parent, wxWindowID id, bool* hexDisplay)
    : wxListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxVSCROLL),
      m_hexDisplay(hexDisplay) {
  InsertColumn(0, "变量名", wxLIST_FORMAT_LEFT, 80);
  InsertColumn(1, "类型", wxLIST_FORMAT_LEFT, 80);
  InsertColumn(2, "值", wxLIST_FORMAT_LEFT, 360);
  // The rows are drawn by an inner window of the list: the clicks and scrolls
  // come from there.
  for (wxWindow* child : GetChildren()) {
    child->Bind(wxEVT_LEFT_DOWN, &CQKVarListCtrl::OnLeftDown, this);
    child->Bind(wxEVT_SCROLLWIN_TOP, &CQKVarListCtrl::OnScroll, this);
    child->Bind(wxEVT_SCROLLWIN_BOTTOM, &CQKVarListCtrl::OnScroll, this);
    child->Bind(wxEVT_SCROLLWIN_LINEUP, &CQKVarListCtrl::OnScroll, this);
    child->Bind(wxEVT_SCROLLWIN_LINEDOWN, &CQKVarListCtrl::OnScroll, this);
    child->Bind(wxEVT_SCROLLWIN_PAGEUP, &CQKVarListCtrl::OnScroll, this);
    child->Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CQKVarListCtrl::OnScroll, this);
    child->Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CQKVarListCtrl::OnScroll, this);
  }
}

CQKVarListCtrl::~CQKVarListCtrl() = default;

void CQKVarListCtrl::LoadLocalDump(std::u16string_view text) {
  VarDump dump = ParseLocalDump(text);
  qk::RunOnUiThreadAndWait([this, &dump] { ShowDump(std::move(dump)); });
}

void CQKVarListCtrl::LoadDeviceDump(std::string_view bytes) {
  VarDump dump = ParseDeviceDump(bytes);
  qk::RunOnUiThreadAndWait([this] { ShowDump(VarDump()); });
  if (!dump.headerComplete) return;
  // The frame opens the file at the pause line before the rows are listed.
  SendFrameMessage(WM_DEBUG_PAUSED, dump.line, 0, qk::FromU16(dump.path));
  qk::RunOnUiThreadAndWait([this, &dump] { ShowDump(std::move(dump)); });
}

void CQKVarListCtrl::ShowDump(VarDump dump) {
  CloseElementList(false);
  DeleteAllItems();
  m_arrays = std::move(dump.arrays);
  if (dump.hasArray) m_elementColumns.insert(kValueColumn);
  long row = 0;
  for (const VarDumpRow& v : dump.rows) {
    InsertItem(row, qk::FromU16(v.name));
    SetItem(row, 1, qk::FromU16(v.type));
    std::u16string value = v.value;
    // A dump arrives in decimal; while the list shows hexadecimal its integers
    // are shown that way too, so the menu's check mark stays true.
    if (m_hexDisplay && *m_hexDisplay && IsIntegerVarType(v.type)) value = DecimalToHexDisplay(value);
    SetItem(row, 2, qk::FromU16(value));
    ++row;
  }
}

void CQKVarListCtrl::ClearRows() {
  CloseElementList(false);
  DeleteAllItems();
}

wxString CQKVarListCtrl::GetVariableText(const wxString& name) const {
  for (long row = 0; row < GetItemCount(); ++row) {
    if (GetItemText(row, 0) != name) continue;
    if (GetItemText(row, 1) != qk::FromU16(kVarArrayType)) return name + " = " + GetItemText(row, 2);
    std::u16string key = qk::ToU16(name);
    for (const VAR_ARRAY& array : m_arrays) {
      if (array.name != key) continue;
      wxString text;
      for (size_t i = 0; i < array.elements.size(); ++i) {
        if (i) text += "\n";
        text += qk::FromU16(array.elements[i]);
      }
      return text;
    }
    return wxString();
  }
  return wxString();
}

bool CQKVarListCtrl::HasIntegerRows() const {
  for (long row = 0; row < GetItemCount(); ++row)
    if (IsIntegerVarType(qk::ToU16(GetItemText(row, 1)))) return true;
  return false;
}

void CQKVarListCtrl::ToggleHexDisplay() {
  bool hex = m_hexDisplay && *m_hexDisplay;
  for (long row = 0; row < GetItemCount(); ++row) {
    if (!IsIntegerVarType(qk::ToU16(GetItemText(row, 1)))) continue;
    std::u16string value = qk::ToU16(GetItemText(row, 2));
    SetItem(row, 2, qk::FromU16(hex ? HexDisplayToDecimal(value) : DecimalToHexDisplay(value)));
  }
  if (m_hexDisplay) *m_hexDisplay = !hex;
}

bool CQKVarListCtrl::HitCell(const wxPoint& point, long& row, int& column) const {
  long first = std::max(0L, static_cast<long>(GetTopItem()));
  long last = std::min(static_cast<long>(GetItemCount()), first + GetCountPerPage() + 2);
  for (long r = first; r < last; ++r) {
    wxRect bounds;
    if (!GetItemRect(r, bounds, wxLIST_RECT_BOUNDS) || point.y < bounds.y || point.y >= bounds.GetBottom() + 1)
      continue;
    int left = bounds.x;
    for (int c = 0; c < GetColumnCount(); ++c) {
      int width = GetColumnWidth(c);
      if (point.x >= left && point.x < left + width) {
        row = r;
        column = c;
        return true;
      }
      left += width;
    }
    return false;
  }
  return false;
}

void CQKVarListCtrl::OnLeftDown(wxMouseEvent& event) {
  auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
  wxPoint point = source ? ScreenToClient(source->ClientToScreen(event.GetPosition())) : event.GetPosition();
  long row;
  int column;
  if (!HitCell(point, row, column)) return;  // no cell: the press is ignored entirely
  event.Skip();                              // the list selects the row first
  if (event.ShiftDown() || event.ControlDown()) return;
  CallAfter([this, row, column] {
    if (row >= GetItemCount() || !(GetItemState(row, wxLIST_STATE_FOCUSED) & wxLIST_STATE_FOCUSED)) return;
    if (!m_elementColumns.count(column) || GetItemText(row, 1) != qk::FromU16(kVarArrayType)) return;
    OpenElementList(row, column);
  });
}

void CQKVarListCtrl::OnScroll(wxScrollWinEvent& event) {
  // Scrolling commits and closes an open element list first.
  CloseElementList(true);
  event.Skip();
}

bool CQKVarListCtrl::IsElementListOpen() const { return m_elementList && m_elementList->IsShown(); }

bool CQKVarListCtrl::OpenElementList(long row, int column) {
  if (row < 0 || row >= GetItemCount() || column < 0 || column >= GetColumnCount()) return false;
  std::u16string name = qk::ToU16(GetItemText(row, 0));
  const VAR_ARRAY* array = nullptr;
  for (const VAR_ARRAY& a : m_arrays)
    if (a.name == name && a.elements.size() > 1) {
      array = &a;
      break;
    }
  if (!array) return false;
  EnsureVisible(row);
  int width = GetColumnWidth(column);
  if (width < 10) return false;
  wxRect bounds;
  if (!GetItemRect(row, bounds, wxLIST_RECT_BOUNDS)) return false;
  int left = bounds.x;
  for (int c = 0; c < column; ++c) left += GetColumnWidth(c);
  wxRect cell(left, bounds.y, width, bounds.height);
  int clientWidth = GetClientSize().x;
  if (cell.x < 0 || cell.x >= clientWidth) {
    ScrollList(cell.x, 0);
    cell.x = 0;
  } else if (cell.GetRight() >= clientWidth) {
    int overlap = cell.GetRight() - clientWidth + 1;
    ScrollList(overlap, 0);
    cell.x -= overlap;
  }
  wxArrayString entries;
  for (const std::u16string& e : array->elements) entries.Add(qk::FromU16(e));
  if (!m_elementList) {
    m_elementList = new wxComboBox(this, wxID_ANY, wxString(), cell.GetPosition(), cell.GetSize(), 0, nullptr,
                                   wxCB_READONLY | wxCB_DROPDOWN);
    m_elementList->Bind(wxEVT_CHAR_HOOK, &CQKVarListCtrl::OnElementKey, this);
    m_elementList->Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent& e) {
      e.Skip();
      CallAfter([this] { CloseElementList(true); });
    });
    m_elementList->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      e.Skip();
      CallAfter([this] {
        if (IsElementListOpen() && !m_elementList->HasFocus()) CloseElementList(true);
      });
    });
  }
  m_editRow = row;
  m_editColumn = column;
  m_editOriginal = GetItemText(row, column);
  m_elementList->SetFont(GetFont());
  m_elementList->Set(entries);
  m_elementList->SetSize(wxRect(cell.x, cell.y, cell.width, std::max(cell.height, m_elementList->GetBestSize().y)));
  int selected = m_elementList->FindString(m_editOriginal, true);
  if (selected != wxNOT_FOUND) m_elementList->SetSelection(selected);
  m_elementList->Show();
  m_elementList->Raise();
  m_elementList->SetFocus();
  return true;
}

void CQKVarListCtrl::CloseElementList(bool commit) {
  if (!IsElementListOpen()) return;
  long row = m_editRow;
  int column = m_editColumn;
  wxString text = commit ? m_elementList->GetStringSelection() : m_editOriginal;
  if (commit && text.empty()) text = m_editOriginal;
  m_editRow = -1;
  m_editColumn = -1;
  m_elementList->Hide();
  if (row >= 0 && row < GetItemCount()) SetItem(row, column, text);
}

void CQKVarListCtrl::OnElementKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) return CloseElementList(false);
  if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) return CloseElementList(true);
  event.Skip();
}
