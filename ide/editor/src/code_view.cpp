// The code view: the editor window and its set-up, fonts and colours,
// margins and caret, comment and re-format, breakpoints, the event wiring
// and the context menu. The navigation boxes, the call tip and typing with
// its completion live in the code_view_*.cpp files beside this one.
#include "editor/codedoc.h"

#include <wx/accel.h>
#include <wx/bmpcbox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

#include "base/globals.h"
#include "base/settings.h"
#include "catalogue/api_catalogue.h"
#include "editor/breakpoints.h"
#include "editor/code_text.h"
#include "editor/editing.h"
#include "editor/host.h"
#include "editor/navigation_history.h"
#include "editor/qk_lexer.h"
#include "editor/scintilla_wnd.h"
#include "editor/view_common.h"
#include "frame/childframe.h"
#include "frame/frame_ids.h"
#include "frame/frame_services.h"
#include "imaging/pngdecoder.h"
#include "frame/supertip.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"

wxIMPLEMENT_DYNAMIC_CLASS(CQKView, wxView);

namespace {

wxColour FromRef(ColourRef c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The editor's document as the QK lexer reads and writes it. Bytes come
// through the range pointer, which moves the component's gap only when it
// lies inside the range (the whole-text pointer would move it every time).
// Style and fold changes send no modification notices while it works: the
// view has no use for them, and one per line is slow on large texts.
class StcLexerDocument : public QkLexerDocument {
 public:
  explicit StcLexerDocument(wxStyledTextCtrl& stc) : m_stc(stc), m_mask(stc.GetModEventMask()) {
    // A fold level change is reported as a marker change too.
    m_stc.SetModEventMask(m_mask & ~(wxSTC_MOD_CHANGESTYLE | wxSTC_MOD_CHANGEFOLD | wxSTC_MOD_CHANGEMARKER));
  }
  ~StcLexerDocument() override { m_stc.SetModEventMask(m_mask); }
  int LineCount() const override { return m_stc.GetLineCount(); }
  int LineStart(int line) const override {
    return line >= m_stc.GetLineCount() ? m_stc.GetLength() : m_stc.PositionFromLine(line);
  }
  const char* Bytes(int start, int length) override { return m_stc.GetRangePointer(start, length); }
  void SetStyles(int start, int length, const char* styles) override {
    m_stc.StartStyling(start);
    m_stc.SetStyleBytes(length, const_cast<char*>(styles));
  }
  void SetFoldLevel(int line, int level) override {
    if (m_stc.GetFoldLevel(line) != level) m_stc.SetFoldLevel(line, level);
  }

 private:
  wxStyledTextCtrl& m_stc;
  const int m_mask;
};

}  // namespace

// ---------------------------------------------------------------------------
// CQKView: creation and layout

CQKView::CQKView() : m_lexer(std::make_unique<QkLexer>()) {}

CQKView::~CQKView() { delete m_model; }

ITextModel& CQKView::text() { return *m_model; }

bool CQKView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxFrame* frame = nullptr;
  m_panel = CreateViewPanel(*this, doc, &frame);
  if (!m_panel) return false;

  m_editor = new CScintillaWnd(m_panel, kEditorControlId);
  m_model = new StcTextModel(*m_editor);
  CreateNavigationBoxes();

  SetupScintilla();
  UpdateLineNumberMargin();
  m_itemTipX = m_itemTipY = 0;

  m_panel->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    LayoutChildren();
    e.Skip();
  });
  BindEditorEvents();
  BindTipEvents();
  BindCommands();
  BindNavigationBoxes();
  // F9 toggles a breakpoint in this view, whatever the frame binds.
  wxAcceleratorEntry keys[] = {wxAcceleratorEntry(wxACCEL_NORMAL, WXK_F9, ID_TOGGLE_BREAKPOINT)};
  frame->SetAcceleratorTable(wxAcceleratorTable(1, keys));

  SetFrame(frame);
  frame->Show(true);
  LayoutChildren();
  return true;
}

void CQKView::LayoutChildren() {
  if (!m_editor || !m_panel) return;
  const wxSize size = m_panel->GetClientSize();
  const int w = size.x, h = size.y;
  // The navigation boxes are as tall as their font and the toolkit ask.
  const int box = std::max({20, m_comboFilter->GetBestSize().y, m_comboNames->GetBestSize().y});
  m_comboFilter->SetSize(0, 0, w / 4, box);
  m_comboNames->SetSize(w / 4, 0, w - w / 4, box);
  m_editor->SetSize(0, box, w, std::max(h - box, 0));
}

bool CQKView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  // The table outlives the view: it keeps the markers for the next opening.
  if (m_initialUpdateDone && m_editor) CollectBreakpointMarkers();
  RemoveTipsOfView();
  CloseViewFrame(*this, deleteWindow);
  m_editor = nullptr;
  return true;
}

void CQKView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  wxView::OnActivateView(activate, activeView, deactiveView);
  if (activate && m_editor) ShowActivation();
  // A view going to the background takes its item tip with it.
  if (!activate && m_editor) GetEditorHost().HideCompletionItemTip(m_editor);
}

void CQKView::OnInitialUpdate() {
  if (m_initialUpdateDone || !m_editor) return;
  m_initialUpdateDone = true;
  m_lineCount = m_editor->GetLineCount();
  m_trackChanges = true;
  // The table's breakpoints first, so that the re-format carries them with
  // their statements; the re-formatted text is saved when the author saves.
  RestoreBreakpointMarkers();
  ReformatAll();
  RestoreBreakpointMarkers();
}

// ---------------------------------------------------------------------------
// Editor set-up, font and colours

void CQKView::SetupScintilla() {
  CScintillaWnd& e = *m_editor;
  SetupMarkerMargins(e);
  ApplyEditorFont(g_editorFontFace, g_editorFontSize, g_editorFontBold, g_editorTabWidth);
  // Our own lexer, run on the component's style-needed notice for the lines
  // about to be shown: both keyword sets, the library of the project's
  // platform, "//" comments, strings and numbers, and the block folds.
  e.SetLexer(wxSTC_LEX_CONTAINER);
  m_lexer->SetLibraryNames(BuildApiKeywordList(PlatformValue(g_projectPlatform)));
  ApplyForeColours();
  e.StyleSetBackground(wxSTC_STYLE_BRACELIGHT, FromRef(0xFFD6AD));
  e.SetCaretLineVisible(true);
  e.SetCaretLineBackground(FromRef(g_editBkColours[kBkCaretLine]));
  e.SetMarginType(2, wxSTC_MARGIN_SYMBOL);
  e.SetMarginMask(2, static_cast<int>(0xFE000000u));
  e.SetMarginWidth(2, 13);
  e.SetMarginSensitive(2, true);
  e.MarkerDefine(wxSTC_MARKNUM_FOLDER, wxSTC_MARK_BOXPLUS);
  e.MarkerDefine(wxSTC_MARKNUM_FOLDEROPEN, wxSTC_MARK_BOXMINUS);
  e.MarkerDefine(wxSTC_MARKNUM_FOLDEREND, wxSTC_MARK_BOXPLUSCONNECTED);
  e.MarkerDefine(wxSTC_MARKNUM_FOLDEROPENMID, wxSTC_MARK_BOXMINUSCONNECTED);
  e.MarkerDefine(wxSTC_MARKNUM_FOLDERMIDTAIL, wxSTC_MARK_TCORNERCURVE);
  e.MarkerDefine(wxSTC_MARKNUM_FOLDERSUB, wxSTC_MARK_VLINE);
  e.MarkerDefine(wxSTC_MARKNUM_FOLDERTAIL, wxSTC_MARK_LCORNERCURVE);
  ApplyBackColours();
  e.SetFoldFlags(16);
  e.SetYCaretPolicy(wxSTC_CARET_SLOP, 100);
  e.SetIndentationGuides(wxSTC_IV_REAL);
  e.SetCodePage(wxSTC_CP_UTF8);
  e.UsePopUp(wxSTC_POPUP_NEVER);
  e.SetScrollWidthTracking(true);
  e.AutoCompSetIgnoreCase(true);
  // The list's pictures by item digit: 1 keyword or snippet, 2 library
  // function, 3 user function or plug-in method, 4 global, 5 plug-in property.
  RegisterCompletionImages(e, {3, 1, 2, 0, 5});
}

void CQKView::ApplyEditorFont(const wxString& face, int size, bool bold, int tabWidth) {
  if (m_editor) ApplyEditorFontTo(*m_editor, face, size, bold, tabWidth);
}

void CQKView::ApplyForeColours() {
  if (!m_editor) return;
  const auto& c = g_editColours;
  const std::pair<int, int> styles[] = {
      {0, kColText}, {1, kColComment}, {2, kColComment}, {3, kColNumber}, {4, kColApi},  {5, kColKeywords},
      {7, kColString}, {8, kColText},  {11, kColText},   {12, kColText},  {13, kColText}, {14, kColText},
  };
  for (auto [style, colour] : styles) m_editor->StyleSetForeground(style, FromRef(c[colour]));
}

void CQKView::ApplyBackColours() {
  if (!m_editor) return;
  CScintillaWnd& e = *m_editor;
  const auto& b = g_editBkColours;
  const wxColour code = FromRef(b[kBkCode]);
  for (int style : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, wxSTC_STYLE_DEFAULT})
    e.StyleSetBackground(style, code);
  e.StyleSetBackground(6, FromRef(b[kBkSelection]));
  e.StyleSetForeground(6, FromRef(b[kBkSelectionText]));
  e.StyleSetBackground(wxSTC_STYLE_LINENUMBER, FromRef(b[kBkLineMargin]));
  for (int marker : {wxSTC_MARKNUM_FOLDEREND, wxSTC_MARKNUM_FOLDEROPENMID, wxSTC_MARKNUM_FOLDER,
                     wxSTC_MARKNUM_FOLDEROPEN}) {
    e.MarkerSetBackground(marker, FromRef(b[kBkFoldMargin]));
    e.MarkerSetForeground(marker, FromRef(b[kBkFoldLines]));
  }
  for (int marker : {wxSTC_MARKNUM_FOLDERMIDTAIL, wxSTC_MARKNUM_FOLDERTAIL, wxSTC_MARKNUM_FOLDERSUB})
    e.MarkerSetBackground(marker, FromRef(b[kBkFoldLines]));
  e.SetFoldMarginColour(true, FromRef(b[kBkFoldMargin]));
  e.SetFoldMarginHiColour(true, FromRef(b[kBkFoldMargin]));
  e.MarkerSetBackground(kBreakpointMarker, FromRef(b[kBkBreakpoint]));
  e.MarkerSetForeground(kBreakpointMarker, wxColour(255, 0, 0));
  e.SetCaretLineVisible(true);
  e.SetCaretLineBackground(FromRef(b[kBkCaretLine]));
  e.SetSelBackground(true, FromRef(b[kBkSelection]));
}

void CQKView::ApplySettingsToAllViews() {
  wxDocManager* manager = wxDocManager::GetDocumentManager();
  if (!manager) return;
  for (wxDocument* doc : manager->GetDocumentsVector()) {
    auto* code = dynamic_cast<CQKDoc*>(doc);
    CQKView* view = code ? code->GetCodeView() : nullptr;
    if (!view || !view->editor()) continue;
    view->ApplyEditorFont(g_editorFontFace, g_editorFontSize, g_editorFontBold, g_editorTabWidth);
    view->ApplyForeColours();
    view->ApplyBackColours();
    view->UpdateLineNumberMargin();
  }
}

void CQKView::HighlightIdentifierAtCaret() {
  if (!m_editor) return;
  if (!m_lexer->SetHighlightWord(IdentifierToHighlight(text()))) return;
  // Only the lines on the screen are coloured again now; the others when
  // they come into view (ColourVisibleLines on the update notice).
  m_highlightFrom = m_highlightTo = 0;
  ColourVisibleLines();
}

// ---------------------------------------------------------------------------
// The lexer

void CQKView::OnStyleNeeded(int endPos) {
  // The component may ask again from inside (a fold look-up while the
  // lexer sets levels); the run going on covers it.
  if (!m_editor || m_lexing) return;
  m_lexing = true;
  const int first = m_editor->LineFromPosition(m_editor->GetEndStyled());
  const int last = m_editor->LineFromPosition(endPos);
  {
    StcLexerDocument doc(*m_editor);
    m_lexer->Lex(doc, first, last);
  }
  m_lexing = false;
  // These lines now show the highlighted identifier of today.
  if (m_highlightTo > m_highlightFrom && first <= m_highlightTo && last + 1 >= m_highlightFrom) {
    m_highlightFrom = std::min(m_highlightFrom, first);
    m_highlightTo = std::max(m_highlightTo, last + 1);
  } else {
    m_highlightFrom = first;
    m_highlightTo = last + 1;
  }
}

void CQKView::ColourVisibleLines() {
  if (!m_editor) return;
  CScintillaWnd& e = *m_editor;
  const int endStyled = e.GetEndStyled();
  // Lines at and after the end of styling are coloured when they are shown.
  const int styledLines = endStyled >= e.GetLength() ? e.GetLineCount() : e.LineFromPosition(endStyled);
  const int top = e.GetFirstVisibleLine();
  const int first = e.DocLineFromVisible(top);
  const int last = std::min(e.DocLineFromVisible(top + e.LinesOnScreen()), styledLines - 1);
  if (first > last) return;
  if (m_highlightFrom <= first && last < m_highlightTo) return;
  auto colour = [&](int a, int b) {
    if (a > b) return;
    StcLexerDocument doc(e);
    m_lexer->Colour(doc, a, b);
  };
  if (m_highlightTo <= m_highlightFrom || last < m_highlightFrom || first >= m_highlightTo) {
    colour(first, last);
    m_highlightFrom = first;
    m_highlightTo = last + 1;
  } else {
    colour(first, m_highlightFrom - 1);
    colour(m_highlightTo, last);
    m_highlightFrom = std::min(m_highlightFrom, first);
    m_highlightTo = std::max(m_highlightTo, last + 1);
  }
  // Colouring lines again is no progress of the styling.
  e.StartStyling(endStyled);
}

void CQKView::HighlightBraces(int back) {
  if (m_editor) ::HighlightBraces(text(), back);
}

void CQKView::BraceStep() {
  if (m_editor->GetSelectionStart() == m_editor->GetSelectionEnd()) HighlightBraces(0);
  else m_editor->BraceBadLight(-1);
}

// ---------------------------------------------------------------------------
// Margins, caret, go-to-line and the frame's view interface

void CQKView::UpdateLineNumberMargin() {
  if (!m_editor) return;
  const int digits = static_cast<int>(wxString::Format("%i", m_editor->GetLineCount()).length());
  m_editor->SetMarginWidth(0, 8 * digits + 12);
  m_editor->StyleSetForeground(wxSTC_STYLE_LINENUMBER, FromRef(g_editBkColours[kBkLineNumber]));
}

void CQKView::UpdateCaretPosition() {
  if (m_editor) ShowCaretPosition(*m_editor);
}

void CQKView::GoToLine(int line) {
  if (m_editor) GoToEditorLine(*m_editor, line);
}

void CQKView::FocusEditor() {
  if (m_editor) FocusEditorWindow(*m_editor);
}

wxString CQKView::GetEditorPath() const { return ViewDocumentPath(*this); }

void CQKView::SetEditorPath(const wxString& path) { SetViewDocumentPath(*this, m_editor, path); }

void CQKView::SelectFindResult(int line, const wxString& found) {
  GoToLine(line);
  if (m_editor) SelectFoundText(*m_editor, line, found);
}

int CQKView::GoToLineCount() const { return m_editor ? m_editor->GetLineCount() : 0; }

int CQKView::GoToCaretLine() const { return EditorCaretLine(m_editor); }

// ---------------------------------------------------------------------------
// Comment, re-format, breakpoints

void CQKView::OnComment() {
  if (!CommentSelection(text())) QkMessageBox(wxString::Format("单行的代码长度超过了QK限定的最大值(%d)!", 1024));
  UpdateCaretPosition();
}

void CQKView::OnUncomment() {
  if (!UncommentSelection(text()))
    QkMessageBox(wxString::Format("单行的代码长度超过了QK限定的最大值(%d)!", 1024));
  UpdateCaretPosition();
}

void CQKView::OnReformat() {
  const bool tracking = m_trackChanges;
  m_trackChanges = false;
  ReformatAll();
  m_trackChanges = tracking || m_initialUpdateDone;
  // The history's entries stay where they are, but the next edit must not
  // take the lines the re-format added or dropped for its own.
  if (m_editor) m_lineCount = m_editor->GetLineCount();
}

void CQKView::ReformatAll() {
  if (!m_editor) return;
  ReformatOptions options;
  options.tabWidth = g_editorTabWidth;
  options.removeBlankLines = g_formatRemoveBlankLines;
  options.smartLayout = g_formatSmartLayout;
  ::ReformatAll(text(), options, m_editor->GetHeldPath(), BreakpointKey(), GetEditorHost());
}

void CQKView::ReplaceRange(int start, int end, const wxString& replacement) {
  text().SetSel(start, end);
  text().ReplaceSel(qk::ToUtf8(replacement));
}

wxString CQKView::BreakpointKey() const {
  return BreakpointKeyPath(GetDocument() ? GetDocument()->GetFilename() : wxString());
}

void CQKView::OnToggleBreakpoint() {
  if (!m_editor) return;
  ToggleBreakpoint(text(), m_editor->LineFromPosition(m_editor->GetCurrentPos()), BreakpointKey(),
                   GetEditorHost());
}

void CQKView::OnDeleteAllBreakpoints() {
  if (!m_editor) return;
  m_editor->MarkerDeleteAll(-1);
  GetEditorHost().ClearBreakpoints();
}

void CQKView::CollectBreakpointMarkers() {
  if (m_editor) ::CollectBreakpointMarkers(text(), BreakpointKey(), GetEditorHost());
}

void CQKView::RestoreBreakpointMarkers() {
  if (m_editor) ::RestoreBreakpointMarkers(text(), BreakpointKey(), GetEditorHost());
}

// ---------------------------------------------------------------------------
// Notifications

void CQKView::OnTextModified(int deleted) {
  if (m_editor) TrackTextChange(text(), GetEditorPath(), deleted, m_lineCount, TheNavigationHistory());
}

void CQKView::BindEditorEvents() {
  CScintillaWnd* e = m_editor;
  e->Bind(wxEVT_STC_STYLENEEDED, [this](wxStyledTextEvent& ev) { OnStyleNeeded(ev.GetPosition()); });
  e->Bind(wxEVT_STC_CHARADDED, [this](wxStyledTextEvent& ev) { HandleCharAdded(ev.GetKey()); });
  e->Bind(wxEVT_STC_UPDATEUI, [this](wxStyledTextEvent& ev) {
    HandleUpdateUI();
    ev.Skip();
  });
  e->Bind(wxEVT_STC_SAVEPOINTREACHED, [this](wxStyledTextEvent&) { HandleSavePointReached(); });
  e->Bind(wxEVT_STC_SAVEPOINTLEFT, [this](wxStyledTextEvent&) { HandleSavePointLeft(); });
  BindEditorNotices(*this, *e);
  e->Bind(wxEVT_STC_AUTOCOMP_SELECTION_CHANGE, [this](wxStyledTextEvent& ev) {
    m_itemTipX = ev.GetX();
    m_itemTipY = ev.GetY();
    ShowCompletionItemTip(qk::ToUtf8(ev.GetText()));
  });
  e->Bind(wxEVT_STC_AUTOCOMP_COMPLETED, [this](wxStyledTextEvent& ev) {
    ForgetCompletionItemTip();
    HandleAutoCompChosen(ev.GetText(), ev.GetPosition(), static_cast<int>(qk::ToUtf8(ev.GetText()).size()));
  });
  e->Bind(wxEVT_MOTION, [this](wxMouseEvent& ev) {
    HandleMouseMove(ev.GetPosition());
    ev.Skip();
  });
  e->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& ev) {
    const int key = ev.GetKeyCode();
    if (key == '/') m_slashKeyDown = true;
    if (key != WXK_BACK) UpdateCaretPosition();
    if (ev.ControlDown() && !ev.AltDown() && HandleCtrlShortcut(key)) return;
    ev.Skip();
  });
  e->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& ev) {
    const int key = ev.GetKeyCode();
    if (key == '/') m_slashKeyDown = false;
    switch (key) {
      case WXK_F2: OnReformat(); return;
      case WXK_BACK:
        UpdateCaretPosition();
        if (!ShowCompletionList()) return ev.Skip();
        break;
      case WXK_F3: OnGoToDefinition(); return;
      case WXK_F4: OnFindAllReferences(); return;
      case WXK_ESCAPE:
        m_editor->AutoCompCancel();
        ForgetCompletionItemTip();
        break;
      case WXK_LEFT: case WXK_UP: case WXK_RIGHT: case WXK_DOWN:
        UpdateCaretPosition();
        BraceStep();
        break;
      default: break;
    }
    ev.Skip();
  });
  e->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& ev) {
    ev.Skip();
    // After the component has moved the caret.
    CallAfter([this] {
      if (!m_editor) return;
      UpdateCaretPosition();
      m_editor->AutoCompCancel();
      ForgetCompletionItemTip();
      BraceStep();
      HighlightIdentifierAtCaret();
    });
  });
}

void CQKView::BindCommands() {
  BindEditingCommands(*this);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnComment(); }, ID_COMMENT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnUncomment(); }, ID_UNCOMMENT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnReformat(); }, ID_REFORMAT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnToggleBreakpoint(); }, ID_TOGGLE_BREAKPOINT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteAllBreakpoints(); }, ID_DELETE_ALL_BREAKPOINTS);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnFindReplace(); }, ID_EDIT_FIND);
  BindNavigationCommands();
}

void CQKView::ShowContextMenu(const wxPoint& screen) {
  // Commands above the menu-id range show shifted; the panel turns a chosen
  // item back into its command (ForwardMenuItems), which reaches this view.
  wxMenu menu;
  menu.Append(MenuItemId(ID_FIND_ALL_REFERENCES), "查找所有引用(&F4)");
  menu.Append(MenuItemId(ID_GO_TO_DEFINITION), "转定义(&F3)");
  menu.Append(MenuItemId(ID_REFORMAT), "全文排版(&F2)");
  menu.AppendSeparator();
  menu.Append(MenuItemId(ID_EDIT_UNDO), "撤消(&Z)\tCtrl+Z");
  menu.Append(MenuItemId(ID_EDIT_REDO), "重做(&R)\tCtrl+R");
  menu.AppendSeparator();
  menu.Append(MenuItemId(ID_EDIT_CUT), "剪切(&T)\tCtrl+X");
  menu.Append(MenuItemId(ID_EDIT_COPY), "复制(&C)\tCtrl+C");
  menu.Append(MenuItemId(ID_EDIT_PASTE), "粘贴(&P)\tCtrl+V");
  menu.Append(MenuItemId(ID_DELETE), "删除(&Del)");
  menu.Enable(MenuItemId(ID_EDIT_UNDO), m_editor->CanUndo());
  menu.Enable(MenuItemId(ID_EDIT_REDO), m_editor->CanRedo());
  m_panel->PopupMenu(&menu, m_panel->ScreenToClient(screen));
}

void CQKView::HandleMarginClick(int margin, int position) {
  const int line = m_editor->LineFromPosition(position);
  if (margin == 2) {
    m_editor->ToggleFold(line);
  } else if (margin == 1) {
    ToggleBreakpoint(text(), line, BreakpointKey(), GetEditorHost());
  }
}

void CQKView::HandleSavePointReached() {
  if (GetDocument()) GetDocument()->Modify(false);
  // The save point a load reaches changes no breakpoint: the fresh text has
  // no markers yet.
  if (!m_editor->IsLoading()) CollectBreakpointMarkers();
  GetEditorHost().RefreshFileFunctions(m_editor->GetHeldPath());
  FillNavigationCombo(0);
  SyncNavigationCombo();
}

void CQKView::HandleSavePointLeft() {
  if (GetDocument()) GetDocument()->Modify(true);
}

void CQKView::HandleModified(int modificationType) {
  if (!(modificationType & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) || !m_trackChanges) return;
  BraceStep();
  OnTextModified((modificationType & wxSTC_MOD_DELETETEXT) ? 1 : 0);
}

