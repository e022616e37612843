// Typing: the character and update notices (full-width punctuation, resource
// name completion inside strings, automatic indentation, brace highlight,
// the call tip's triggers) and the completion list's choice.
#include "editor/codedoc.h"

#include <algorithm>
#include <string>

#include "base/globals.h"
#include "base/settings.h"
#include "base/strutil.h"
#include "catalogue/api_catalogue.h"
#include "editor/code_text.h"
#include "editor/code_tips.h"
#include "editor/editing.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "frame/supertip.h"
#include "platform/wxtext.h"

void CQKView::ShowHtmlTip(const wxString& text) {
  if (m_hoverTip && m_editor) m_hoverTip->AddTool(m_editor, HoverSuperTip(text));
}
void CQKView::RemoveHtmlTips() {
  if (m_hoverTip) m_hoverTip->RemoveAllTools();
}

bool CQKView::ShowCompletionList() {
  ITextModel& t = text();
  const int pos = t.CurrentPos();
  const int line = t.LineFromPosition(pos);
  const int lineStart = t.PositionFromLine(line);
  const int ws = t.WordStartPosition(pos - 1, false), we = t.WordEndPosition(pos - 1, false);
  if (t.LineLength(line) >= kLineLimit) return false;
  if (we - ws > kLineLimit) return false;
  const std::string word = t.TextRange(ws, we);
  const std::string lineText = t.Line(line);
  const int wordColumn = std::clamp(ws - lineStart, 0, static_cast<int>(lineText.size()));
  if (IsInStringOrCommentA(lineText, pos - lineStart - 1)) {
    // Inside a string only resource names are offered, after "rc:".
    auto query = ResourceNameQuery(std::string_view(lineText).substr(0, wordColumn), word);
    if (!query) return true;
    const std::string list = qk::ToUtf8(BuildResourceNameList(qk::FromUtf8(query->prefix)));
    if (list.empty()) return true;
    if (static_cast<int>(list.size()) == query->entered + 2) {
      m_editor->AutoCompCancel();
      return true;
    }
    m_editor->AutoCompSetSeparator(':');
    m_editor->SendMsg(2660 /* SCI_AUTOCSETORDER */, 1);
    m_editor->AutoCompShow(query->entered, qk::FromUtf8(list));
    m_editor->AutoCompSetSeparator(' ');
    return true;
  }
  EditorHost& host = GetEditorHost();
  const char before = wordColumn > 0 ? lineText[wordColumn - 1] : '\0';
  const wxString wideWord = qk::FromUtf8(word);
  wxString list;
  int entered = 0;
  switch (ChooseCompletionSource(word, before)) {
    case CompletionSource::PluginMembers: entered = host.GetPluginMemberList(wideWord, GetEditorPath(), list); break;
    case CompletionSource::AllPluginMembers: entered = host.GetPluginMemberList(wxString(), GetEditorPath(), list); break;
    case CompletionSource::General: entered = host.BuildCompletionList(wideWord, GetEditorPath(), wxString(), list); break;
  }
  if (list.empty()) {
    m_editor->AutoCompCancel();
    return true;
  }
  const std::string items = qk::ToUtf8(list);
  if (static_cast<int>(items.size()) == entered + 2) {
    // The only item is what was typed.
    m_editor->AutoCompCancel();
    return true;
  }
  // A list that opens anew shows its item's description again.
  if (!m_editor->AutoCompActive()) ForgetCompletionItemTip();
  m_editor->SendMsg(2660 /* SCI_AUTOCSETORDER */, 1);
  m_editor->AutoCompShow(entered, list);
  return true;
}

void CQKView::ShowCompletionItemTip(const std::string& itemText) {
  if (itemText.empty() || itemText == m_itemTipText) return;
  m_itemTipText = itemText;
  EditorHost& host = GetEditorHost();
  host.HideCompletionItemTip(m_editor);
  RemoveHtmlTips();
  const std::string pram = GetPlatformApiText(itemText, PlatformValue(g_projectPlatform));
  if (pram.empty()) return;
  host.ShowCompletionItemTip(m_editor, qk::FromUtf8(ApiDescriptionText(pram, true)));
}

void CQKView::ForgetCompletionItemTip() { m_itemTipText.clear(); }

void CQKView::HandleMouseMove(const wxPoint& point) {
  EditorHost& host = GetEditorHost();
  host.RemoveVariableTip(m_editor);
  RemoveHtmlTips();
  ITextModel& t = text();
  const int pos = m_editor->PositionFromPoint(point);
  if (pos < 0) return;
  const int line = t.LineFromPosition(pos);
  if (t.LineLength(line) >= kLineLimit) return;
  const std::string word = HoverWordAt(t.Line(line), pos - t.PositionFromLine(line));
  if (word.empty()) return;
  if (host.IsDebugging()) {
    const wxString value = host.GetVariableTip(qk::FromUtf8(word));
    if (!value.empty()) host.SetVariableTip(m_editor, value);
  }
  const std::string pram = GetPlatformApiText(word, PlatformValue(g_projectPlatform));
  if (!pram.empty()) ShowHtmlTip(qk::FromUtf8(ApiDescriptionText(pram, false)));
}

void CQKView::HandleCharAdded(int ch) {
  ITextModel& t = text();
  int pos = t.CurrentPos();
  int line = t.LineFromPosition(pos);
  if (t.LineLength(line) >= kLineLimit) return;
  if (g_replaceFullWidth) {
    const int c = MapFullWidthPunctuation(ch, m_slashKeyDown);
    pos = ReplaceTypedChar(t, pos, ch, c);
    ch = c;
  }
  // A line end indents the new line here, while the caret still stands
  // right after it: the status bar's caret text below repaints, and a
  // repaint delivers the update notice at once or later as it happens.
  if (ch == '\n' || (ch == '\r' && m_editor->GetEOLMode() == wxSTC_EOL_CR)) {
    if (line > 0) AutoIndentAfterEnter(t, g_editorTabWidth);  // false: a line limit stopped it
    pos = t.CurrentPos();
    line = t.LineFromPosition(pos);
  }
  const std::string lineText = t.Line(line);
  const int lineStart = t.PositionFromLine(line);
  const bool quoted = IsInStringOrCommentA(lineText, pos - lineStart - 1);
  // The identifier highlight waits for the update notice; pending before
  // anything here can repaint.
  if (!quoted) m_lastTypedChar = ch;
  UpdateCaretPosition();
  const int ws = t.WordStartPosition(pos - 1, false), we = t.WordEndPosition(pos - 1, false);
  if (we - ws > kLineLimit) return;
  if (quoted) {
    // Resource names after "rc:" (the list's string branch).
    ShowCompletionList();
    return;
  }
  if (m_editor->GetSelectionStart() == m_editor->GetSelectionEnd()) HighlightBraces(ch == ')' ? 1 : 0);
  else m_editor->BraceBadLight(-1);
  switch (ch) {
    case '(': CallTipOnOpen(pos); break;
    case ')': m_editor->CallTipCancel(); break;
    case ',': ParameterUpdate(pos); break;
    default: break;
  }
}

void CQKView::HandleUpdateUI() {
  if (!m_editor) return;
  SyncNavigationCombo();
  UpdateLineNumberMargin();
  ColourVisibleLines();
  if (m_lastTypedChar == 0) return;
  ITextModel& t = text();
  const int line = t.LineFromPosition(t.CurrentPos());
  if (t.LineLength(line) >= kLineLimit) return;
  if (!ShowCompletionList()) return;
  HighlightIdentifierAtCaret();
  m_lastTypedChar = 0;
}

void CQKView::HandleAutoCompChosen(const wxString& item, int position, int length) {
  ITextModel& t = text();
  const int indentation = t.LineIndentation(t.LineFromPosition(t.CurrentPos()));
  wxString expanded = item;
  int offset = 0;
  if (GetEditorHost().ExpandKeywordSnippet(expanded, indentation, &offset)) {
    t.SetSel(position, position + length);
    t.ReplaceSel(qk::ToUtf8(expanded));
    t.GotoPos(position + offset);
    return;
  }
  const int angle = item.Find('<');
  if (angle != wxNOT_FOUND) {
    const std::string name = qk::ToUtf8(item.Left(angle));
    t.SetSel(position, position + length);
    t.ReplaceSel(name);
    t.GotoPos(position + static_cast<int>(name.size()));
    return;
  }
  const std::string word = qk::ToUtf8(item);
  if (GetPlatformApiText(word, PlatformValue(g_projectPlatform)).empty()) return;
  const bool hasParen = position + length + 1 < t.Length() && t.CharAt(position + length) == '(';
  const std::string result = hasParen ? word : word + "()";
  const int n = static_cast<int>(result.size());
  t.SetSel(position, position + length);
  t.ReplaceSel(result);
  t.GotoPos(hasParen ? position + n + 1 : position + n - 1);
  std::string tip;
  if (ShowCallTip(word + "(", tip) && !tip.empty()) m_editor->CallTipShow(position + n - 1, qk::FromUtf8(tip));
}
