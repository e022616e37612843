// The call tip: the parameters of the call being typed, the current one
// highlighted, shown on "(" and moved on ",".
#include "editor/codedoc.h"

#include <algorithm>

#include "base/globals.h"
#include "catalogue/api_catalogue.h"
#include "editor/code_tips.h"
#include "editor/editing.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "platform/wxtext.h"

bool CQKView::ShowCallTip(const std::string& callText, std::string& tip) {
  tip.clear();
  std::string_view name = TrimTipBlanks(callText);
  if (name.empty() || (name.back() != '(' && name.back() != '"')) return false;
  if (name.back() == '"') name.remove_suffix(1);
  if (!name.empty() && name.back() == '(') name.remove_suffix(1);
  const std::string pram = GetPlatformApiText(name, PlatformValue(g_projectPlatform));
  if (!pram.empty()) {
    tip = ApiCallTipText(pram);
    return true;
  }
  wxString prototype;
  if (!GetEditorHost().FindSymbolPrototype(qk::FromUtf8(std::string(name)), prototype)) return false;
  tip = qk::ToUtf8(prototype);
  return true;
}

bool CQKView::FindTip(int wordPos, std::string& tip) {
  ITextModel& t = text();
  const int s1 = t.WordStartPosition(wordPos, false), e1 = t.WordEndPosition(wordPos, false);
  if (e1 - s1 > kLineLimit) return false;
  std::string call = t.TextRange(s1, e1);
  const size_t lastOpen = call.rfind('(');
  if (lastOpen != std::string::npos) call.erase(lastOpen + 1);
  const int s2 = t.WordStartPosition(s1 - 1, false), e2 = t.WordEndPosition(s1 - 1, false);
  if (e2 - s2 > kLineLimit) return false;
  const std::string before = t.TextRange(s2, e2);
  tip.clear();
  if (!before.empty() && before.back() == '.') {
    tip = qk::ToUtf8(GetEditorHost().FindPlugin(qk::FromUtf8(call.substr(0, call.find('(')))));
    return !tip.empty();
  }
  return ShowCallTip(call, tip) && !tip.empty();
}

void CQKView::CallTipOnOpen(int pos) {
  std::string tip;
  if (!FindTip(pos - 1, tip)) return;
  m_editor->CallTipShow(pos, qk::FromUtf8(tip));
  int s, e;
  if (CallTipParameter(tip, 0, &s, &e)) m_editor->CallTipSetHighlight(s, e);
}

void CQKView::ParameterUpdate(int pos) {
  int open = 0, commas = 0;
  if (!FindCallArgument(text(), pos, &open, &commas)) return;
  if (!FindTip(open, m_callTipBuffer)) return;
  const std::string& tip = m_callTipBuffer;
  if (tip.size() >= 2 && tip[tip.size() - 2] == '(') {
    m_editor->CallTipShow(open, qk::FromUtf8(tip));
    return;
  }
  const int params = 1 + static_cast<int>(std::count(tip.begin(), tip.end(), ','));
  if (commas >= params) {
    // More arguments than parameters: no tip (the one of the last argument goes).
    m_editor->CallTipCancel();
    return;
  }
  m_editor->CallTipShow(open, qk::FromUtf8(tip));
  int s, e;
  if (CallTipParameter(tip, commas, &s, &e)) m_editor->CallTipSetHighlight(s, e);
  else m_editor->CallTipCancel();
}
