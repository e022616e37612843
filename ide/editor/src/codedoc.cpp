#include "editor/codedoc.h"

#include <wx/accel.h>
#include <wx/bmpcbox.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <cstdint>

#include "catalogue/api_catalogue.h"
#include "editor/breakpoints.h"
#include "editor/code_text.h"
#include "editor/editing.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "platform/msgbox.h"
#include "platform/wxtext.h"
#include "base/events.h"
#include "base/notifier.h"
#include "frame/childframe.h"
#include "base/globals.h"
#include "base/settings.h"
#include "base/strutil.h"

wxIMPLEMENT_DYNAMIC_CLASS(CQKDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CQKView, wxView);

const wxString g_keywordList =
    "var false true null array function end if elseif else for while select case default return continue break "
    "变量 假 真 数组 功能 结束 如果 否则如果 否则 遍历 循环 选择 条件 默认 返回 继续 跳出 ";

// The last character typed outside strings and comments, for the next
// update notice of whichever code view sends it; 0 when none is pending.
static int g_lastTypedChar = 0;
// The call-tip text of the last parameter update.
static std::string g_callTipBuffer;

namespace {

wxColour FromRef(ColourRef c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }


// The lexer compares lower-cased words with its keyword lists.
wxString LexerWords(const std::string& utf8) {
  std::string lowered = utf8;
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return qk::FromUtf8(lowered);
}

int Utf8Length(int codePoint) {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

// The three pictures of the navigation boxes: all, global, function.
wxBitmap ComboPicture(const wxColour& colour, const wxString& letter) {
  wxBitmap bmp(16, 16, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetBrush(wxBrush(colour));
  dc.SetPen(wxPen(colour.ChangeLightness(70)));
  dc.DrawRoundedRectangle(1, 1, 14, 14, 3);
  dc.SetTextForeground(*wxWHITE);
  dc.SetFont(wxFontInfo(wxSize(0, 10)).Bold());
  wxSize ext = dc.GetTextExtent(letter);
  dc.DrawText(letter, (16 - ext.x) / 2, (16 - ext.y) / 2);
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

const wxBitmap& AllPicture() {
  static wxBitmap b = ComboPicture(wxColour(90, 90, 90), "A");
  return b;
}
const wxBitmap& GlobalPicture() {
  static wxBitmap b = ComboPicture(wxColour(0, 120, 215), "G");
  return b;
}
const wxBitmap& FunctionPicture() {
  static wxBitmap b = ComboPicture(wxColour(150, 60, 180), "F");
  return b;
}

int ItemLine(wxBitmapComboBox* combo, unsigned i) {
  return static_cast<int>(reinterpret_cast<intptr_t>(combo->GetClientData(i)));
}

}  // namespace

// ---------------------------------------------------------------------------
// CQKDoc

CQKView* CQKDoc::GetCodeView() const { return dynamic_cast<CQKView*>(GetFirstView()); }

bool CQKDoc::OnOpenDocument(const wxString& path) {
  CQKView* view = GetCodeView();
  if (!view || !view->editor()) return false;
  if (!view->editor()->LoadFile(path)) return false;
  SetFilename(path, true);
  SetDocumentSaved(true);
  Modify(false);
  GetEditorHost().SetStatusText("就绪", "项目已打开");
  view->OnInitialUpdate();
  return true;
}

bool CQKDoc::OnSaveDocument(const wxString& path) {
  if (!IsModified()) return true;
  CQKView* view = GetCodeView();
  if (!view || !view->editor()) return true;
  CScintillaWnd* editor = view->editor();
  EditorHost& host = GetEditorHost();
  bool ok = true;
  if (path.CmpNoCase(editor->GetHeldPath()) == 0) {
    // The loaded file itself: on this file system a name that differs in
    // case only may be another file.
    const wxString held = editor->GetHeldPath();
    ok = editor->SaveFile(held);
    if (ok) qk::Publish(qk::events::DocumentSaved{held, true});
    host.RefreshFileFunctions(held);
    host.ScanComPlugins(held);
  }
  host.SetFileSizeText(editor->GetLength());
  return ok;
}

bool CQKDoc::OnSaveModified() {
  if (!IsModified()) return true;
  int answer = QkMessageBox(wxString::Format("是否保存对 %s 的更改?", GetUserReadableName()),
                            wxYES_NO | wxCANCEL);
  if (answer == wxYES) return Save();
  if (answer == wxNO) {
    Modify(false);
    return true;
  }
  return false;
}

bool CQKDoc::OnCloseDocument() {
  const wxString path = GetFilename();
  bool closed = wxDocument::OnCloseDocument();
  GetEditorHost().RemoveFileFromHistory(path);
  return closed;
}

// ---------------------------------------------------------------------------
// CQKView: creation and layout

CQKView::CQKView() = default;

CQKView::~CQKView() { delete m_model; }

ITextModel& CQKView::text() { return *m_model; }

bool CQKView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxAuiMDIParentFrame* parent = GetDocParentFrame();
  if (!parent) return false;
  auto* frame = new CChildFrame(doc, this, parent, doc->GetUserReadableName());
  m_panel = new wxPanel(frame, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_panel, 1, wxEXPAND);
  frame->SetSizer(sizer);

  m_editor = new CScintillaWnd(m_panel, kEditorControlId);
  m_model = new StcTextModel(*m_editor);
  const long comboStyle = wxCB_READONLY | wxCLIP_CHILDREN;
  m_comboNames = new wxBitmapComboBox(m_panel, IDC_COMBO_NAMES, wxString(), wxPoint(0, 0), wxSize(0, 20), 0,
                                      nullptr, comboStyle);
  m_comboFilter = new wxBitmapComboBox(m_panel, IDC_COMBO_FILTER, wxString(), wxPoint(0, 0), wxSize(0, 20), 0,
                                       nullptr, comboStyle);
  wxFont comboFont(wxFontInfo(wxSize(0, 12)).FaceName("新宋体").Weight(500));
  m_comboNames->SetFont(comboFont);
  m_comboFilter->SetFont(comboFont);
  m_comboFilter->Append("全部", AllPicture(), reinterpret_cast<void*>(intptr_t{0}));
  m_comboFilter->Append("全局变量", GlobalPicture(), reinterpret_cast<void*>(intptr_t{1}));
  m_comboFilter->Append("自定义功能", FunctionPicture(), reinterpret_cast<void*>(intptr_t{2}));
  m_comboFilter->SetSelection(0);

  SetupScintilla();
  UpdateLineNumberMargin();
  m_itemTipX = m_itemTipY = 0;

  m_panel->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    LayoutChildren();
    e.Skip();
  });
  BindEditorEvents();
  BindCommands();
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
  m_comboFilter->SetSize(0, 0, w / 4, 20);
  m_comboNames->SetSize(w / 4, 0, w - w / 4, 20);
  m_editor->SetSize(0, 20, w, std::max(h - 20, 0));
}

bool CQKView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  // The table outlives the view: it keeps the markers for the next opening.
  if (m_initialUpdateDone && m_editor) CollectBreakpointMarkers();
  Activate(false);
  if (deleteWindow && GetFrame()) {
    GetFrame()->Destroy();
    SetFrame(nullptr);
  }
  m_editor = nullptr;
  return true;
}

void CQKView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  wxView::OnActivateView(activate, activeView, deactiveView);
  if (activate && m_editor) UpdateCaretPosition();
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
  e.SetMarginType(0, wxSTC_MARGIN_NUMBER);
  e.SetMarginWidth(0, 42);
  e.SetMarginType(1, wxSTC_MARGIN_SYMBOL);
  e.SetMarginSensitive(1, true);
  e.MarkerDefine(kBreakpointMarker, wxSTC_MARK_CIRCLE);
  e.MarkerSetForeground(kBreakpointMarker, FromRef(0x0000FF));
  e.MarkerSetBackground(kBreakpointMarker, FromRef(0x00FFFF));
  e.MarkerDefine(kDebugLineMarker, wxSTC_MARK_ARROW);
  e.MarkerSetForeground(kDebugLineMarker, FromRef(0x00FFFF));
  e.MarkerSetBackground(kDebugLineMarker, FromRef(0x0000FF));
  ApplyEditorFont(g_editorFontFace, g_editorFontSize, g_editorFontBold, g_editorTabWidth);
  e.SetLexer(wxSTC_LEX_AU3);
  e.SetKeyWords(0, LexerWords(qk::ToUtf8(g_keywordList)));
  e.SetKeyWords(1, LexerWords(BuildApiKeywordList(PlatformValue(g_projectPlatform))));
  ApplyForeColours();
  e.StyleSetBackground(wxSTC_STYLE_BRACELIGHT, FromRef(0xFFD6AD));
  e.SetCaretLineVisible(true);
  e.SetCaretLineBackground(FromRef(g_editBkColours[kBkCaretLine]));
  e.SetProperty("fold", "1");
  e.SetProperty("fold.compact", "1");
  e.SetProperty("fold.html", "1");
  e.SetProperty("fold.comment", "2");
  e.SetProperty("fold.preprocessor", "1");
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
  e.ClearRegisteredImages();
  e.RGBAImageSetWidth(18);
  e.RGBAImageSetHeight(18);
}

void CQKView::ApplyEditorFont(const wxString& face, int size, bool bold, int tabWidth) {
  if (!m_editor) return;
  m_editor->StyleSetFaceName(wxSTC_STYLE_DEFAULT, face);
  m_editor->StyleSetSize(wxSTC_STYLE_DEFAULT, size);
  m_editor->StyleSetBold(wxSTC_STYLE_DEFAULT, bold);
  m_editor->SetTabWidth(tabWidth);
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
  m_editor->SetKeyWords(2, wxString());
  const std::string word = IdentifierToHighlight(text());
  if (!word.empty()) m_editor->SetKeyWords(2, LexerWords(word));
}

void CQKView::HighlightBraces(int back) {
  if (m_editor) ::HighlightBraces(text(), back);
}

void CQKView::BraceStep() {
  if (m_editor->GetSelectionStart() == m_editor->GetSelectionEnd()) HighlightBraces(0);
  else m_editor->BraceBadLight(-1);
}

// ---------------------------------------------------------------------------
// Margins, caret, navigation boxes

void CQKView::UpdateLineNumberMargin() {
  if (!m_editor) return;
  const int digits = static_cast<int>(wxString::Format("%i", m_editor->GetLineCount()).length());
  m_editor->SetMarginWidth(0, 8 * digits + 12);
  m_editor->StyleSetForeground(wxSTC_STYLE_LINENUMBER, FromRef(g_editBkColours[kBkLineNumber]));
}

void CQKView::UpdateCaretPosition() {
  if (!m_editor) return;
  const int pos = m_editor->GetCurrentPos();
  GetEditorHost().SetCaretPosText(m_editor->LineFromPosition(pos) + 1, m_editor->GetColumn(pos) + 1);
}

void CQKView::FillNavigationCombo(int filter) {
  if (!m_comboNames) return;
  const int sel = m_comboNames->GetSelection();
  const wxString remembered = sel >= 0 ? m_comboNames->GetString(sel) : wxString();
  m_comboNames->Clear();
  const EditorFileSymbols symbols = GetEditorHost().GetFileSymbols(m_editor->GetHeldPath());
  if (filter == 0 || filter == 2) {
    for (const EditorSymbolFunction& f : symbols.functions)
      m_comboNames->Append(f.prototype, FunctionPicture(), reinterpret_cast<void*>(intptr_t{f.line}));
  }
  if (filter == 0 || filter == 1) {
    unsigned i = 0;
    for (const EditorSymbolGlobal& g : symbols.globals)
      m_comboNames->Insert(g.name, GlobalPicture(), i++, reinterpret_cast<void*>(intptr_t{g.line}));
  }
  if (!remembered.empty()) {
    int found = m_comboNames->FindString(remembered, true);
    if (found != wxNOT_FOUND) m_comboNames->SetSelection(found);
  }
  m_comboNames->Refresh();
  m_comboNames->Update();
}

void CQKView::SyncNavigationCombo() {
  if (!m_comboNames || !m_editor) return;
  const int caretLine = m_editor->LineFromPosition(m_editor->GetCurrentPos()) + 1;
  const unsigned count = m_comboNames->GetCount();
  int chosen = -1, best = 0;
  for (unsigned i = 0; i < count; ++i) {
    const int line = ItemLine(m_comboNames, i);
    if (line == caretLine) {
      chosen = static_cast<int>(i);
      break;
    }
    if (line < caretLine && (chosen < 0 || caretLine - line < best)) {
      chosen = static_cast<int>(i);
      best = caretLine - line;
    }
  }
  if (chosen < 0) return;
  const int sel = m_comboNames->GetSelection();
  const wxString text = m_comboNames->GetString(chosen);
  if (sel >= 0 && m_comboNames->GetString(sel) == text) return;
  m_comboNames->SetSelection(chosen);
  const EditorFileSymbols symbols = GetEditorHost().GetFileSymbols(m_editor->GetHeldPath());
  int category = 0;
  for (const EditorSymbolGlobal& g : symbols.globals)
    if (g.name == text) category = 1;
  if (category == 0)
    for (const EditorSymbolFunction& f : symbols.functions)
      if (f.prototype == text) category = 2;
  for (unsigned i = 0; i < m_comboFilter->GetCount(); ++i)
    if (ItemLine(m_comboFilter, i) == category) m_comboFilter->SetSelection(i);
}

void CQKView::GoToLine(int line) {
  if (!m_editor) return;
  m_editor->GotoLine(line);
  m_editor->SetFocus();
  m_editor->SetSTCFocus(true);
  m_editor->GotoPos(m_editor->PositionFromLine(line - 1));
}

void CQKView::FocusEditor() {
  if (!m_editor) return;
  m_editor->SetFocus();
  m_editor->SetSTCFocus(true);
}

wxString CQKView::GetEditorPath() const { return GetDocument() ? GetDocument()->GetFilename() : wxString(); }

void CQKView::SetEditorPath(const wxString& path) {
  if (m_editor && !m_editor->GetHeldPath().empty()) m_editor->SetHeldPath(path);
  if (GetDocument()) GetDocument()->SetFilename(path, true);
}

void CQKView::SelectFindResult(int line, const wxString& found) {
  GoToLine(line);
  if (!m_editor || found.empty()) return;
  const int start = m_editor->PositionFromLine(line - 1), end = m_editor->GetLineEndPosition(line - 1);
  const int at = m_editor->FindText(start, end, found);
  if (at >= 0) m_editor->SetSelection(at, at + static_cast<int>(qk::ToUtf8(found).length()));
}

int CQKView::GoToLineCount() const { return m_editor ? m_editor->GetLineCount() : 0; }

int CQKView::GoToCaretLine() const {
  return m_editor ? m_editor->LineFromPosition(m_editor->GetCurrentPos()) + 1 : 0;
}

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

bool CQKView::ShowCallTip(const std::string&, std::string&) { return false; }
bool CQKView::ShowCompletionList() { return true; }
void CQKView::ShowCompletionItemTip(const std::string& itemText) { m_itemTipText = itemText; }
void CQKView::OnTextModified(int) { m_lineCount = m_editor ? m_editor->GetLineCount() : 0; }

void CQKView::BindEditorEvents() {
  CScintillaWnd* e = m_editor;
  e->Bind(wxEVT_STC_CHARADDED, [this](wxStyledTextEvent& ev) { HandleCharAdded(ev.GetKey()); });
  e->Bind(wxEVT_STC_UPDATEUI, [this](wxStyledTextEvent& ev) {
    HandleUpdateUI();
    ev.Skip();
  });
  e->Bind(wxEVT_STC_SAVEPOINTREACHED, [this](wxStyledTextEvent&) { HandleSavePointReached(); });
  e->Bind(wxEVT_STC_SAVEPOINTLEFT, [this](wxStyledTextEvent&) { HandleSavePointLeft(); });
  e->Bind(wxEVT_STC_MODIFIED, [this](wxStyledTextEvent& ev) {
    HandleModified(ev.GetModificationType());
    ev.Skip();
  });
  e->Bind(wxEVT_STC_MARGINCLICK, [this](wxStyledTextEvent& ev) { HandleMarginClick(ev.GetMargin(), ev.GetPosition()); });
  e->Bind(wxEVT_STC_NEEDSHOWN, [this](wxStyledTextEvent&) {
    const int line = m_editor->LineFromPosition(m_editor->GetCurrentPos());
    if (!m_editor->GetFoldExpanded(line)) m_editor->ToggleFold(line);
  });
  e->Bind(wxEVT_STC_AUTOCOMP_SELECTION_CHANGE, [this](wxStyledTextEvent& ev) {
    m_itemTipX = ev.GetX();
    m_itemTipY = ev.GetY();
    ShowCompletionItemTip(qk::ToUtf8(ev.GetText()));
  });
  e->Bind(wxEVT_STC_AUTOCOMP_COMPLETED, [this](wxStyledTextEvent& ev) {
    HandleAutoCompChosen(ev.GetText(), ev.GetPosition(), static_cast<int>(qk::ToUtf8(ev.GetText()).size()));
  });
  e->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& ev) {
    wxPoint pt = ev.GetPosition();
    if (pt == wxDefaultPosition) pt = m_editor->ClientToScreen(wxPoint(0, 0));
    ShowContextMenu(pt);
  });
  e->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& ev) {
    const int key = ev.GetKeyCode();
    if (key == '/') m_slashKeyDown = true;
    if (key != WXK_BACK) UpdateCaretPosition();
    if (ev.ControlDown() && !ev.AltDown()) {
      switch (key) {
        case 'G': GetEditorHost().OnGoToLine(this); return;
        case 'K': OnComment(); return;
        case 'L': OnUncomment(); return;
        default: break;
      }
    }
    ev.Skip();
  });
  e->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& ev) {
    const int key = ev.GetKeyCode();
    if (key == '/') m_slashKeyDown = false;
    switch (key) {
      case WXK_F2: OnReformat(); return;
      case WXK_ESCAPE: m_editor->AutoCompCancel(); break;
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
      BraceStep();
      HighlightIdentifierAtCaret();
    });
  });
}

void CQKView::BindCommands() {
  auto edit = [this](int id, auto action) {
    Bind(wxEVT_MENU, [this, action](wxCommandEvent&) {
      if (!m_editor) return;
      action(*m_editor);
      UpdateCaretPosition();
    }, id);
  };
  edit(ID_EDIT_CUT, [](CScintillaWnd& e) { e.Cut(); });
  edit(ID_EDIT_COPY, [](CScintillaWnd& e) { e.Copy(); });
  edit(ID_EDIT_PASTE, [](CScintillaWnd& e) { e.Paste(); });
  edit(ID_EDIT_SELECT_ALL, [](CScintillaWnd& e) { e.SelectAll(); });
  edit(ID_DELETE, [](CScintillaWnd& e) { e.Clear(); });
  edit(ID_EDIT_UNDO, [](CScintillaWnd& e) { e.Undo(); });
  edit(ID_EDIT_REDO, [](CScintillaWnd& e) { e.Redo(); });
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& ev) { ev.Enable(m_editor && m_editor->CanUndo()); }, ID_EDIT_UNDO);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& ev) { ev.Enable(m_editor && m_editor->CanRedo()); }, ID_EDIT_REDO);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnComment(); }, ID_COMMENT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnUncomment(); }, ID_UNCOMMENT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnReformat(); }, ID_REFORMAT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnToggleBreakpoint(); }, ID_TOGGLE_BREAKPOINT);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnDeleteAllBreakpoints(); }, ID_DELETE_ALL_BREAKPOINTS);

  m_comboNames->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    const int sel = m_comboNames->GetSelection();
    if (sel >= 0) GoToLine(ItemLine(m_comboNames, sel));
  });
  m_comboNames->Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& ev) {
    const int sel = m_comboFilter->GetSelection();
    if (sel >= 0) FillNavigationCombo(ItemLine(m_comboFilter, sel));
    ev.Skip();
  });
  m_comboFilter->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
    const int sel = m_comboFilter->GetSelection();
    if (sel < 0) return;
    FillNavigationCombo(ItemLine(m_comboFilter, sel));
    if (m_comboNames->GetCount() > 0) m_comboNames->SetSelection(0);
  });
}

void CQKView::ShowContextMenu(const wxPoint& screen) {
  wxMenu menu;
  menu.Append(ID_FIND_ALL_REFERENCES, "查找所有引用(&F4)");
  menu.Append(ID_GO_TO_DEFINITION, "转定义(&F3)");
  menu.Append(ID_REFORMAT, "全文排版(&F2)");
  menu.AppendSeparator();
  menu.Append(ID_EDIT_UNDO, "撤消(&Z)\tCtrl+Z");
  menu.Append(ID_EDIT_REDO, "重做(&R)\tCtrl+R");
  menu.AppendSeparator();
  menu.Append(ID_EDIT_CUT, "剪切(&T)\tCtrl+X");
  menu.Append(ID_EDIT_COPY, "复制(&C)\tCtrl+C");
  menu.Append(ID_EDIT_PASTE, "粘贴(&P)\tCtrl+V");
  menu.Append(ID_DELETE, "删除(&Del)");
  menu.Enable(ID_EDIT_UNDO, m_editor->CanUndo());
  menu.Enable(ID_EDIT_REDO, m_editor->CanRedo());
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

void CQKView::HandleCharAdded(int ch) {
  ITextModel& t = text();
  int pos = t.CurrentPos();
  const int line = t.LineFromPosition(pos);
  if (t.LineLength(line) >= kLineLimit) return;
  if (g_replaceFullWidth) {
    const int c = MapFullWidthPunctuation(ch, m_slashKeyDown);
    if (c != ch) {
      const int n = Utf8Length(ch);
      t.SetSel(pos - n, pos);
      t.ReplaceSel(std::string(1, static_cast<char>(c)));
      ch = c;
      pos = pos - n + 1;
    }
  }
  UpdateCaretPosition();
  const std::string lineText = t.Line(line);
  const int ws = t.WordStartPosition(pos - 1, false), we = t.WordEndPosition(pos - 1, false);
  if (we - ws > kLineLimit) return;
  const int lineStart = t.PositionFromLine(line);
  if (IsInStringOrCommentA(lineText, pos - lineStart - 1)) {
    const std::string word = t.TextRange(ws, we);
    const std::string before = lineText.substr(0, static_cast<size_t>(std::max(ws - lineStart, 0)));
    if (auto query = ResourceNameQuery(before, word)) {
      const std::string list = qk::ToUtf8(BuildResourceNameList(qk::FromUtf8(query->prefix)));
      if (list.empty()) return;
      if (static_cast<int>(list.size()) == query->entered + 2) {
        m_editor->AutoCompCancel();
      } else {
        m_editor->AutoCompSetSeparator(':');
        m_editor->SendMsg(2660 /* SCI_AUTOCSETORDER */, 1);
        m_editor->AutoCompShow(query->entered, qk::FromUtf8(list));
        m_editor->AutoCompActive();
        m_editor->AutoCompSetSeparator(' ');
      }
    }
    return;
  }
  g_lastTypedChar = ch;
  if (m_editor->GetSelectionStart() == m_editor->GetSelectionEnd()) HighlightBraces(ch == ')' ? 1 : 0);
  else m_editor->BraceBadLight(-1);
  switch (ch) {
    case '(': CallTipOnOpen(pos); break;
    case ')': m_editor->CallTipCancel(); break;
    case ',': ParameterUpdate(pos); break;
    default: break;
  }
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
  if (!FindTip(open, g_callTipBuffer)) return;
  const std::string& tip = g_callTipBuffer;
  if (tip.size() >= 2 && tip[tip.size() - 2] == '(') {
    m_editor->CallTipShow(open, qk::FromUtf8(tip));
    return;
  }
  const int params = 1 + static_cast<int>(std::count(tip.begin(), tip.end(), ','));
  if (commas >= params) return;
  m_editor->CallTipShow(open, qk::FromUtf8(tip));
  int s, e;
  if (CallTipParameter(tip, commas, &s, &e)) m_editor->CallTipSetHighlight(s, e);
  else m_editor->CallTipCancel();
}

void CQKView::HandleUpdateUI() {
  if (!m_editor) return;
  SyncNavigationCombo();
  UpdateLineNumberMargin();
  if (g_lastTypedChar == 0) return;
  ITextModel& t = text();
  const int line = t.LineFromPosition(t.CurrentPos());
  if (t.LineLength(line) >= kLineLimit) return;
  if (g_lastTypedChar == '\n' && line > 0) {
    if (!AutoIndentAfterEnter(t, g_editorTabWidth)) return;
  }
  if (!ShowCompletionList()) return;
  HighlightIdentifierAtCaret();
  g_lastTypedChar = 0;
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
