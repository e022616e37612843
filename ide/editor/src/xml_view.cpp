// The XML view: the editor window and its set-up, the key and mouse filter,
// the notifications (typing, completion, the chosen item), the commands and
// the context menu, search and the navigation history.
#include "editor/xmldoc.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "base/globals.h"
#include "base/settings.h"
#include "catalogue/control_catalogue.h"
#include "editor/code_text.h"
#include "editor/editing.h"
#include "editor/find_dialog.h"
#include "editor/find_search.h"
#include "editor/host.h"
#include "editor/navigation_history.h"
#include "editor/scintilla_wnd.h"
#include "editor/view_common.h"
#include "editor/xml_editing.h"
#include "frame/childframe.h"
#include "frame/colorstatic.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "frame/infotip.h"
#include "frame/mainframe.h"
#include "platform/wxtext.h"

wxIMPLEMENT_DYNAMIC_CLASS(CQKXmlView, wxView);

int g_xmlLastTypedChar = 0;

namespace {

constexpr int kSciAutoCSetOrder = 2660;
constexpr ColourRef kTagColour = 0x7F7F3A;
constexpr ColourRef kUnknownColour = 0x0000FF;
constexpr ColourRef kAttributeColour = 0x7F007F;
constexpr ColourRef kStringColour = 0xFF002A;
constexpr ColourRef kCommentColour = 0x327906;
constexpr ColourRef kEntityColour = 0x800000;
constexpr ColourRef kBraceBack = 0xFFD6AD;
constexpr ColourRef kLineNumberColour = 0x8B8600;

void GrabFocus(wxStyledTextCtrl& editor) { editor.SetFocus(); }

}  // namespace

// ---------------------------------------------------------------------------
// Creation and layout

CQKXmlView::CQKXmlView() = default;

CQKXmlView::~CQKXmlView() { delete m_model; }

ITextModel& CQKXmlView::text() { return *m_model; }

bool CQKXmlView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxFrame* frame = nullptr;
  m_panel = CreateViewPanel(*this, doc, &frame);
  if (!m_panel) return false;

  m_editor = new CScintillaWnd(m_panel, kEditorControlId);
  m_model = new StcTextModel(*m_editor);
  SetupScintilla();
  UpdateLineNumberMargin();
  // The editor covers the whole view.
  m_panel->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    if (m_editor) m_editor->SetSize(m_panel->GetClientSize());
    e.Skip();
  });
  BindEditorEvents();
  BindCommands();
  SetFrame(frame);
  frame->Show(true);
  m_editor->SetSize(m_panel->GetClientSize());
  return true;
}

bool CQKXmlView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  if (m_editor) GetEditorHost().HideCompletionItemTip(m_editor);
  CloseViewFrame(*this, deleteWindow);
  m_editor = nullptr;
  return true;
}

void CQKXmlView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  wxView::OnActivateView(activate, activeView, deactiveView);
  if (activate && m_editor) UpdateCaretPosition();
}

void CQKXmlView::OnInitialUpdate() {
  if (m_initialUpdateDone || !m_editor) return;
  m_initialUpdateDone = true;
  m_lineCount = m_editor->GetLineCount();
  m_trackChanges = true;
  ReformatAll();
  m_lineCount = m_editor->GetLineCount();
}

// ---------------------------------------------------------------------------
// Set-up, margins, caret

void CQKXmlView::SetupScintilla() {
  CScintillaWnd& e = *m_editor;
  SetupMarkerMargins(e);
  ApplyEditorFont(g_editorFontFace, g_editorFontSize, g_editorFontBold, g_editorTabWidth);
  e.SetLexer(wxSTC_LEX_XML);
  // The XML lexer's styles; the view takes no colours from the settings.
  const std::pair<int, ColourRef> styles[] = {
      {wxSTC_H_TAG, kTagColour},           {wxSTC_H_TAGUNKNOWN, kUnknownColour},
      {wxSTC_H_ATTRIBUTE, kAttributeColour}, {wxSTC_H_ATTRIBUTEUNKNOWN, kUnknownColour},
      {wxSTC_H_DOUBLESTRING, kStringColour}, {wxSTC_H_SINGLESTRING, kStringColour},
      {wxSTC_H_OTHER, 0x000000},           {wxSTC_H_COMMENT, kCommentColour},
      {wxSTC_H_ENTITY, kEntityColour},     {wxSTC_H_TAGEND, kTagColour},
      {wxSTC_H_XMLSTART, kTagColour},      {wxSTC_H_XMLEND, kTagColour},
  };
  for (auto [style, colour] : styles) {
    e.StyleSetForeground(style, ColourFromRef(colour));
    e.StyleSetBackground(style, ColourFromRef(0xFFFFFF));
  }
  e.StyleSetBackground(wxSTC_STYLE_BRACELIGHT, ColourFromRef(kBraceBack));
  e.SetProperty("fold", "1");
  e.SetProperty("fold.compact", "1");
  e.SetProperty("fold.html", "1");
  e.SetProperty("fold.comment", "2");
  e.SetProperty("fold.html.preprocessor", "1");
  e.SetMarginType(2, wxSTC_MARGIN_SYMBOL);
  e.SetMarginWidth(2, 13);
  e.SetMarginMask(2, static_cast<int>(0xFE000000u));
  e.SetMarginSensitive(2, true);
  const std::pair<int, int> folds[] = {
      {wxSTC_MARKNUM_FOLDEROPEN, wxSTC_MARK_BOXMINUS},     {wxSTC_MARKNUM_FOLDER, wxSTC_MARK_BOXPLUS},
      {wxSTC_MARKNUM_FOLDERSUB, wxSTC_MARK_VLINE},         {wxSTC_MARKNUM_FOLDERTAIL, wxSTC_MARK_LCORNER},
      {wxSTC_MARKNUM_FOLDEREND, wxSTC_MARK_BOXPLUSCONNECTED},
      {wxSTC_MARKNUM_FOLDEROPENMID, wxSTC_MARK_BOXMINUSCONNECTED},
      {wxSTC_MARKNUM_FOLDERMIDTAIL, wxSTC_MARK_TCORNER},
  };
  for (auto [marker, symbol] : folds) {
    e.MarkerDefine(marker, symbol);
    e.MarkerSetForeground(marker, ColourFromRef(0xFFFFFF));
    e.MarkerSetBackground(marker, ColourFromRef(0x808080));
    e.MarkerSetBackgroundSelected(marker, ColourFromRef(0x0000FF));
  }
  e.MarkerEnableHighlight(false);
  e.SetFoldFlags(16);
  e.SetYCaretPolicy(wxSTC_CARET_SLOP, 100);
  e.SetIndentationGuides(wxSTC_IV_REAL);
  e.SetCodePage(wxSTC_CP_UTF8);
  e.UsePopUp(wxSTC_POPUP_NEVER);
  e.SetScrollWidthTracking(true);
  e.AutoCompSetIgnoreCase(true);
  e.SetCaretLineVisible(false);
  // The list's pictures: 1 element, 2 attribute or value.
  RegisterCompletionImages(e, {4, 5});
}

void CQKXmlView::ApplyEditorFont(const wxString& face, int size, bool bold, int tabWidth) {
  if (m_editor) ApplyEditorFontTo(*m_editor, face, size, bold, tabWidth);
}

void CQKXmlView::UpdateLineNumberMargin() {
  if (m_editor) m_editor->StyleSetForeground(wxSTC_STYLE_LINENUMBER, ColourFromRef(kLineNumberColour));
}

void CQKXmlView::UpdateCaretPosition() {
  if (m_editor) ShowCaretPosition(*m_editor);
}

// ---------------------------------------------------------------------------
// The frame's view interface, search and go to line

wxString CQKXmlView::GetEditorPath() const { return ViewDocumentPath(*this); }

void CQKXmlView::SetEditorPath(const wxString& path) { SetViewDocumentPath(*this, m_editor, path); }

void CQKXmlView::GoToLine(int line) {
  if (m_editor) GoToEditorLine(*m_editor, line);
}

void CQKXmlView::FocusEditor() {
  if (m_editor) FocusEditorWindow(*m_editor);
}

void CQKXmlView::SelectFindResult(int line, const wxString& found) {
  GoToLine(line);
  if (m_editor) SelectFoundText(*m_editor, line, found);
}

int CQKXmlView::GoToLineCount() const { return m_editor ? m_editor->GetLineCount() : 0; }

int CQKXmlView::GoToCaretLine() const { return EditorCaretLine(m_editor); }

bool CQKXmlView::FindAllInView(const wxString& what, int flags, std::vector<FIND_RESULT>& out) {
  return xmlview::FindAllInView(text(), GetEditorPath(), what, flags, out);
}

bool CQKXmlView::ReplaceNext(const wxString& find, const wxString& replace, int flags) {
  const bool replaced = xmlview::ReplaceNext(text(), find, replace, flags);
  UpdateCaretPosition();
  return replaced;
}

void CQKXmlView::ReplaceAllInView(const wxString& find, const wxString& replace, int flags) {
  xmlview::ReplaceAllInView(text(), find, replace, flags);
  UpdateCaretPosition();
}

void CQKXmlView::SetSelection(int start, int end) { xmlview::SetSelection(text(), start, end); }

bool CQKXmlView::FindAllInXmlFileOnDisk(const std::vector<wxString>& paths, const wxString& what, int flags,
                                        std::vector<FIND_RESULT>& out) {
  return ::FindAllInXmlFileOnDisk(paths, what, flags, out);
}

void CQKXmlView::OnFindReplace() { ShowFindReplaceDialog(); }

// ---------------------------------------------------------------------------
// Re-format, folds, tags, completion

void CQKXmlView::OnReformat() {
  const bool tracking = m_trackChanges;
  m_trackChanges = false;
  ReformatAll();
  m_trackChanges = tracking || m_initialUpdateDone;
  if (m_editor) m_lineCount = m_editor->GetLineCount();
}

void CQKXmlView::ReformatAll() {
  if (m_editor) XmlReformatAll(text(), g_editorTabWidth, g_formatRemoveBlankLines);
}

void CQKXmlView::OnFoldAll() {
  if (m_editor) m_editor->FoldAll(wxSTC_FOLDACTION_TOGGLE);
}

void CQKXmlView::HighlightTags(int back) {
  if (m_editor) ::HighlightTags(text(), back);
}

void CQKXmlView::TagStep() {
  if (!m_editor) return;
  if (m_editor->GetSelectionStart() == m_editor->GetSelectionEnd()) HighlightTags(0);
  else m_editor->BraceBadLight(-1);
}

bool CQKXmlView::ShowCompletionList() {
  if (!m_editor) return true;
  const XmlCompletionQuery q = XmlCompletionRequest(text());
  if (q.kind == XmlCompletionQuery::kLimit) return false;
  if (q.kind == XmlCompletionQuery::kCancel) {
    m_editor->AutoCompCancel();
    return true;
  }
  wxString list;
  const int entered =
      GetEditorHost().BuildCompletionList(qk::FromUtf8(q.word), GetEditorPath(), qk::FromUtf8(q.context), list);
  if (ShowsXmlCompletion(qk::ToUtf8(list), entered)) {
    m_editor->SendMsg(kSciAutoCSetOrder, 1);
    m_editor->AutoCompShow(entered, list);
  } else {
    m_editor->AutoCompCancel();
  }
  return true;
}

// ---------------------------------------------------------------------------
// Notifications

void CQKXmlView::OnTextModified(int deleted) {
  if (m_editor) TrackTextChange(text(), GetEditorPath(), deleted, m_lineCount, TheNavigationHistory());
}

void CQKXmlView::HandleCharAdded(int ch) {
  if (!m_editor) return;
  ITextModel& t = text();
  int pos = t.CurrentPos();
  int line = t.LineFromPosition(pos);
  if (t.LineLength(line) >= kLineLimit) return;
  if (g_replaceFullWidth) {
    const int mapped = XmlMapFullWidthPunctuation(ch, m_slashKeyDown);
    pos = ReplaceTypedChar(t, pos, ch, mapped);
    ch = mapped;
  }
  // The new line is indented while the caret still stands right after the
  // line end: the update notice may come before or after this one.
  if (ch == '\n' || (ch == '\r' && m_editor->GetEOLMode() == wxSTC_EOL_CR)) {
    if (!XmlAutoIndentAfterEnter(t, g_editorTabWidth)) return;
    pos = t.CurrentPos();
    line = t.LineFromPosition(pos);
    ch = '\n';
  }
  UpdateCaretPosition();
  if (IsInStringOrCommentA(t.Line(line), pos - t.PositionFromLine(line) - 1)) return;
  g_xmlLastTypedChar = ch;
  if (m_editor->GetSelectionStart() == m_editor->GetSelectionEnd()) HighlightTags(ch == '>' ? 1 : 0);
  else m_editor->BraceBadLight(-1);
  // The component sends its update notice for this character before this
  // one, or with the next repaint: the pending character is taken now.
  HandleUpdateUI();
}

void CQKXmlView::HandleUpdateUI() {
  if (!m_editor || g_xmlLastTypedChar == 0) return;
  // At a length limit the mark stays for the next notice.
  if (!ShowCompletionList()) return;
  g_xmlLastTypedChar = 0;
}

void CQKXmlView::HandleModified(int modificationType) {
  if (!(modificationType & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) || !m_trackChanges) return;
  TagStep();
  OnTextModified((modificationType & wxSTC_MOD_DELETETEXT) ? 1 : 0);
}

void CQKXmlView::HandleMarginClick(int margin, int position) {
  // Margin 1 holds no breakpoints in an XML text.
  if (margin == 2) m_editor->ToggleFold(m_editor->LineFromPosition(position));
}

void CQKXmlView::HandleAutoCompChosen(const wxString& item, int position, int length) {
  if (!m_editor) return;
  ITextModel& t = text();
  const std::string name = qk::ToUtf8(item);
  std::string skeleton = name;
  int offset = 0;
  const int indentation = t.LineIndentation(t.LineFromPosition(t.CurrentPos()));
  if (InsertControlSkeleton(skeleton, indentation, g_editorTabWidth, &offset)) {
    t.SetSel(position, position + length);
    t.ReplaceSel(skeleton);
    t.GotoPos(position + offset);
  }
  // A chosen attribute opens the list of its values at once.
  std::string values;
  if (ListAttributeValues(values, name) != 0) {
    m_editor->SendMsg(kSciAutoCSetOrder, 1);
    m_editor->AutoCompShow(0, qk::FromUtf8(values));
  }
}

void CQKXmlView::ClearItemTip() {
  m_itemTipText.clear();
  if (m_editor) GetEditorHost().HideCompletionItemTip(m_editor);
}

bool CQKXmlView::FilterEvent(wxEvent& event) {
  if (!m_editor) return true;
  // The list closes while the environment is not the active window.
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(m_editor));
  if (top && !top->IsActive() && m_editor->AutoCompActive()) m_editor->AutoCompCancel();
  if (g_mainFrame && g_mainFrame->GetInfoTip()) g_mainFrame->GetInfoTip()->RelayEvent(event);
  return true;
}

bool CQKXmlView::HandleCtrlShortcut(int key) { return m_editor && HandleEditingCtrlKey(*this, *m_editor, key); }

void CQKXmlView::BindEditorEvents() {
  CScintillaWnd* e = m_editor;
  e->Bind(wxEVT_STC_CHARADDED, [this](wxStyledTextEvent& ev) { HandleCharAdded(ev.GetKey()); });
  e->Bind(wxEVT_STC_UPDATEUI, [this](wxStyledTextEvent& ev) {
    HandleUpdateUI();
    ev.Skip();
  });
  e->Bind(wxEVT_STC_SAVEPOINTREACHED, [this](wxStyledTextEvent&) {
    if (GetDocument()) GetDocument()->Modify(false);
  });
  e->Bind(wxEVT_STC_SAVEPOINTLEFT, [this](wxStyledTextEvent&) {
    if (GetDocument()) GetDocument()->Modify(true);
  });
  BindEditorNotices(*this, *e);
  e->Bind(wxEVT_STC_AUTOCOMP_COMPLETED, [this](wxStyledTextEvent& ev) {
    HandleAutoCompChosen(ev.GetText(), ev.GetPosition(), static_cast<int>(qk::ToUtf8(ev.GetText()).size()));
  });
  for (auto type : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_MIDDLE_DOWN, wxEVT_LEAVE_WINDOW,
                    wxEVT_MOUSEWHEEL}) {
    e->Bind(type, [this](wxMouseEvent& ev) {
      FilterEvent(ev);
      ev.Skip();
    });
  }
  e->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& ev) {
    FilterEvent(ev);
    const int key = ev.GetKeyCode();
    if (key == '/') m_slashKeyDown = true;
    if (key != WXK_BACK) UpdateCaretPosition();
    if (ev.ControlDown() && !ev.AltDown() && HandleCtrlShortcut(key)) return;
    ev.Skip();
  });
  e->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& ev) {
    FilterEvent(ev);
    const int key = ev.GetKeyCode();
    if (key == '/') m_slashKeyDown = false;
    switch (key) {
      case WXK_BACK:
        UpdateCaretPosition();
        if (!ShowCompletionList()) return;
        break;
      case WXK_LEFT: case WXK_UP: case WXK_RIGHT: case WXK_DOWN:
        UpdateCaretPosition();
        TagStep();
        break;
      case WXK_RETURN: case WXK_NUMPAD_ENTER: ClearItemTip(); break;
      case WXK_F2: OnReformat(); return;
      case WXK_ESCAPE: m_editor->AutoCompCancel(); break;
      default: break;
    }
    ev.Skip();
  });
  e->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& ev) {
    FilterEvent(ev);
    ev.Skip();
    // After the component has moved the caret.
    CallAfter([this] {
      if (!m_editor) return;
      UpdateCaretPosition();
      m_editor->AutoCompCancel();
      ClearItemTip();
      TagStep();
    });
  });
}

void CQKXmlView::BindCommands() {
  BindEditingCommands(*this);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFindReplace(); }, ID_FIND_REPLACE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFoldAll(); }, ID_FOLD_ALL);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnReformat(); }, ID_REFORMAT);
  BindNavigationWalk(*this);
}

void CQKXmlView::ShowContextMenu(const wxPoint& screen) {
  // Commands above the menu-id range show shifted; the panel turns a chosen
  // item back into its command (ForwardMenuItems), which reaches this view.
  wxMenu menu;
  menu.Append(MenuItemId(ID_REFORMAT), "全文排版(&F2)");
  menu.AppendSeparator();
  menu.Append(MenuItemId(ID_EDIT_UNDO), "撤消(&Z)\tCtrl+Z");
  menu.Append(MenuItemId(ID_EDIT_REDO), "重做(&R)\tCtrl+R");
  menu.AppendSeparator();
  menu.Append(MenuItemId(ID_EDIT_CUT), "剪切(&T)\tCtrl+X");
  menu.Append(MenuItemId(ID_EDIT_COPY), "复制(&C)\tCtrl+C");
  menu.Append(MenuItemId(ID_EDIT_PASTE), "粘贴(&P)\tCtrl+V");
  menu.Append(MenuItemId(ID_DELETE), "删除(&D)\tDel");
  menu.Enable(MenuItemId(ID_EDIT_UNDO), m_editor->CanUndo());
  menu.Enable(MenuItemId(ID_EDIT_REDO), m_editor->CanRedo());
  m_panel->PopupMenu(&menu, m_panel->ScreenToClient(screen));
}

// ---------------------------------------------------------------------------
// Navigation history

void CQKXmlView::OnNavigateBack() {
  if (m_editor) WalkNavigationHistory(*m_editor, text(), GetEditorPath(), true, GrabFocus);
}

void CQKXmlView::OnNavigateForward() {
  if (m_editor) WalkNavigationHistory(*m_editor, text(), GetEditorPath(), false, GrabFocus);
}

void CQKXmlView::EnsureLineUnfolded(int line) {
  if (m_editor) ::EnsureLineUnfolded(*m_editor, line);
}
