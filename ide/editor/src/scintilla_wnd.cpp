#include "editor/scintilla_wnd.h"

#include <wx/popupwin.h>
#include <wx/vlbox.h>

#include <algorithm>

#include "editor/source_file.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"

CScintillaWnd::CScintillaWnd(wxWindow* parent, wxWindowID id)
    : wxStyledTextCtrl(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN, "QK") {}

bool CScintillaWnd::LoadFile(const wxString& path) {
  SourceLoad in = ReadSourceFile(qk::ToUtf8(path));
  switch (in.status) {
    case SourceLoadStatus::Missing:
      QkMessageBox(wxString::Format("%s 不存在", path));
      return false;
    case SourceLoadStatus::CannotOpen:
      QkMessageBox(wxString::Format("不能打开文件 %s", path));
      return false;
    case SourceLoadStatus::Utf16:
      m_path = path;
      QkMessageBox("当前QK不支持低版本的QK项目，\n请使用5.0之前的QK打开此源码！");
      return false;
    case SourceLoadStatus::Ok:
      break;
  }
  m_path = path;
  m_loading = true;
  if (GetReadOnly()) SetReadOnly(false);
  Cancel();
  SetUndoCollection(false);
  EmptyUndoBuffer();
  // A large text goes in many times faster without modification notices.
  const int mask = GetModEventMask();
  SetModEventMask(0);
  ClearAll();
  MarkerDeleteAll(-1);
  AddTextRaw(in.text.data(), static_cast<int>(in.text.size()));
  SetModEventMask(mask);
  // Enter types the file's own line end, so that saving keeps it.
  switch (DominantLineEnd(in.text)) {
    case LineEnd::CrLf: SetEOLMode(wxSTC_EOL_CRLF); break;
    case LineEnd::Cr: SetEOLMode(wxSTC_EOL_CR); break;
    case LineEnd::Lf: SetEOLMode(wxSTC_EOL_LF); break;
  }
  SetUndoCollection(true);
  EmptyUndoBuffer();
  SetSavePoint();
  GotoPos(0);
  ChooseCaretX();
  m_loading = false;
  return true;
}

bool CScintillaWnd::SaveFile(const wxString& path, bool createMissing) {
  const wxString target = path.empty() ? m_path : path;
  const wxCharBuffer text = GetTextRaw();
  switch (WriteSourceFile(qk::ToUtf8(target), std::string_view(text.data(), text.length()), createMissing)) {
    case SourceSaveStatus::Missing:
      return false;
    case SourceSaveStatus::Failed:
      QkMessageBox("保存失败,请重试!");
      return false;
    case SourceSaveStatus::Ok:
      break;
  }
  SetSavePoint();
  return true;
}

wxRect CScintillaWnd::GetAutoCompListRect() {
  if (!AutoCompActive()) return wxRect();
  for (wxWindow* child : GetChildren()) {
    if (dynamic_cast<wxPopupWindow*>(child) && child->IsShown()) return child->GetScreenRect();
  }
  return wxRect();
}

namespace {
// The component's list inside its popup.
wxVListBox* FindListBox(wxWindow* window) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* list = dynamic_cast<wxVListBox*>(child)) return list;
    if (wxVListBox* list = FindListBox(child)) return list;
  }
  return nullptr;
}
}  // namespace

int CScintillaWnd::GetAutoCompSelectedOffset() {
  if (!AutoCompActive()) return 0;
  for (wxWindow* child : GetChildren()) {
    auto* popup = dynamic_cast<wxPopupWindow*>(child);
    if (!popup || !popup->IsShown()) continue;
    wxVListBox* list = FindListBox(popup);
    if (!list) continue;
    const int selected = list->GetSelection();
    if (selected == wxNOT_FOUND) return 0;
    const wxRect row = list->GetItemRect(static_cast<size_t>(selected));
    if (row.IsEmpty()) return 0;
    return std::max(list->ClientToScreen(row.GetTopLeft()).y - popup->GetScreenPosition().y, 0);
  }
  return 0;
}

int StcTextModel::Length() const { return m_stc.GetLength(); }
int StcTextModel::LineCount() const { return m_stc.GetLineCount(); }
int StcTextModel::LineFromPosition(int pos) const { return m_stc.LineFromPosition(std::clamp(pos, 0, Length())); }

int StcTextModel::PositionFromLine(int line) const {
  if (line < 0) return 0;
  if (line >= LineCount()) return Length();
  return m_stc.PositionFromLine(line);
}

int StcTextModel::LineEndPosition(int line) const {
  if (line < 0) line = 0;
  if (line >= LineCount()) return Length();
  return m_stc.GetLineEndPosition(line);
}

int StcTextModel::LineLength(int line) const {
  if (line < 0 || line >= LineCount()) return 0;
  return m_stc.LineLength(line);
}

std::string StcTextModel::Line(int line) const {
  if (line < 0 || line >= LineCount()) return {};
  return TextRange(m_stc.PositionFromLine(line), m_stc.PositionFromLine(line) + m_stc.LineLength(line));
}

std::string StcTextModel::TextRange(int start, int end) const {
  start = std::clamp(start, 0, Length());
  end = std::clamp(end, 0, Length());
  if (end <= start) return {};
  wxCharBuffer b = m_stc.GetTextRangeRaw(start, end);
  return std::string(b.data(), static_cast<size_t>(end - start));
}

std::string StcTextModel::Text() const {
  // The component's own buffer, gap closed: one copy instead of two.
  const char* p = m_stc.GetCharacterPointer();
  return p ? std::string(p, static_cast<size_t>(Length())) : std::string();
}

std::string_view StcTextModel::TextView() const {
  const char* p = m_stc.GetCharacterPointer();
  return p ? std::string_view(p, static_cast<size_t>(Length())) : std::string_view();
}

char StcTextModel::CharAt(int pos) const {
  if (pos < 0 || pos >= Length()) return 0;
  return static_cast<char>(m_stc.GetCharAt(pos));
}

int StcTextModel::LineIndentation(int line) const {
  if (line < 0 || line >= LineCount()) return 0;
  return m_stc.GetLineIndentation(line);
}

int StcTextModel::Column(int pos) const { return m_stc.GetColumn(std::clamp(pos, 0, Length())); }

int StcTextModel::WordStartPosition(int pos, bool onlyWordChars) const {
  return m_stc.WordStartPosition(std::clamp(pos, 0, Length()), onlyWordChars);
}

int StcTextModel::WordEndPosition(int pos, bool onlyWordChars) const {
  return m_stc.WordEndPosition(std::clamp(pos, 0, Length()), onlyWordChars);
}

int StcTextModel::CurrentPos() const { return m_stc.GetCurrentPos(); }
int StcTextModel::SelectionStart() const { return m_stc.GetSelectionStart(); }
int StcTextModel::SelectionEnd() const { return m_stc.GetSelectionEnd(); }
void StcTextModel::SetSel(int anchor, int caret) { m_stc.SendMsg(2160 /* SCI_SETSEL */, anchor, caret); }
void StcTextModel::GotoPos(int pos) { m_stc.GotoPos(pos); }
void StcTextModel::SetCurrentPos(int pos) { m_stc.SetCurrentPos(pos); }

void StcTextModel::ReplaceSel(std::string_view text) {
  // Through the target, so that a text holding NUL bytes goes in whole.
  const int start = SelectionStart(), end = SelectionEnd();
  m_stc.BeginUndoAction();
  m_stc.SetTargetStart(start);
  m_stc.SetTargetEnd(end);
  m_stc.ReplaceTargetRaw(text.data(), static_cast<int>(text.size()));
  m_stc.EndUndoAction();
  m_stc.GotoPos(start + static_cast<int>(text.size()));
}

void StcTextModel::InsertText(int pos, std::string_view text) {
  std::string z(text);
  m_stc.InsertTextRaw(pos, z.c_str());
}

void StcTextModel::ReplaceAll(std::string_view text) {
  const int mask = m_stc.GetModEventMask();
  m_stc.SetModEventMask(mask & ~(wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT | wxSTC_MOD_BEFOREINSERT |
                                 wxSTC_MOD_BEFOREDELETE | wxSTC_MOD_CHANGEMARKER));
  m_stc.BeginUndoAction();
  m_stc.SetTargetStart(0);
  m_stc.SetTargetEnd(Length());
  m_stc.ReplaceTargetRaw(text.data(), static_cast<int>(text.size()));
  m_stc.EndUndoAction();
  m_stc.SetModEventMask(mask);
}

void StcTextModel::BeginUndoAction() { m_stc.BeginUndoAction(); }
void StcTextModel::EndUndoAction() { m_stc.EndUndoAction(); }
int StcTextModel::MarkerGet(int line) const { return m_stc.MarkerGet(line); }
void StcTextModel::MarkerAdd(int line, int marker) {
  if (line >= 0 && line < LineCount()) m_stc.MarkerAdd(line, marker);
}
void StcTextModel::MarkerDelete(int line, int marker) { m_stc.MarkerDelete(line, marker); }
void StcTextModel::MarkerDeleteAll(int marker) { m_stc.MarkerDeleteAll(marker); }
int StcTextModel::MarkerNext(int line, int mask) const { return m_stc.MarkerNext(std::max(line, 0), mask); }
int StcTextModel::FoldLevel(int line) const { return m_stc.GetFoldLevel(line); }

void StcTextModel::SetFoldLevel(int line, int level) {
  const int mask = m_stc.GetModEventMask();
  m_stc.SetModEventMask(mask & ~wxSTC_MOD_CHANGEFOLD);
  m_stc.SetFoldLevel(line, level);
  m_stc.SetModEventMask(mask);
}

bool StcTextModel::LineVisible(int line) const { return m_stc.GetLineVisible(line); }
bool StcTextModel::AllLinesVisible() const { return m_stc.GetAllLinesVisible(); }
void StcTextModel::ToggleFold(int line) { m_stc.ToggleFold(line); }
void StcTextModel::BraceHighlight(int a, int b) { m_stc.BraceHighlight(a, b); }
void StcTextModel::BraceBadLight(int pos) { m_stc.BraceBadLight(pos); }
