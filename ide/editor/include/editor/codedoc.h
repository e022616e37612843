// The source document (.q files) and its code view: an editor coloured and
// folded by the QK lexer (qk_lexer.h), with line numbers, breakpoint and
// debug-line markers, and the two navigation boxes (filter and names) above it. The document is in
// code_document.cpp; the view in code_view.cpp, with its navigation boxes,
// call tip and typing (completion) in code_view_navigation.cpp,
// code_view_calltip.cpp and code_view_completion.cpp, and its navigation
// history walks, definition, references and Ctrl keys in code_view_keys.cpp.
#pragma once

#include <wx/docview.h>
#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/find_view.h"
#include "editor/gotoline.h"
#include "editor/view_common.h"
#include "frame/editorview.h"
#include "frame/tipsource.h"

class CScintillaWnd;
class CQKView;
class CXSuperTooltip;
class ITextModel;
class QkLexer;
class StcTextModel;
class wxBitmapComboBox;
class wxPanel;
class wxStyledTextEvent;
class wxKeyEvent;
class wxMouseEvent;

// Closing a modified document asks whether to save it (through the message
// box seam): yes saves, no drops the changes, cancel keeps it open.
bool AskToSaveModified(wxDocument& doc);

class CQKDoc : public wxDocument {
 public:
  // Loads the file into the view's editor; false (with the editor's message)
  // when the file is missing, cannot be opened or is a UTF-16 source.
  bool OnOpenDocument(const wxString& path) override;
  // Writes the text when it was modified and `path` is the loaded file;
  // false when the write failed (the document then stays modified).
  bool OnSaveDocument(const wxString& path) override;
  bool OnCloseDocument() override;
  // Closing a modified source asks whether to save it (through the message
  // box seam): yes saves, no drops the changes, cancel keeps it open.
  bool OnSaveModified() override;

  CQKView* GetCodeView() const;

 private:
  // The toolkit may close a document twice (closing it, then deleting its
  // views); the close is told once.
  bool m_closeTold = false;
  wxDECLARE_DYNAMIC_CLASS(CQKDoc);
};

class CQKView : public wxView,
                public EditorViewCommands,
                public IGoToLineTarget,
                public IEditorView,
                public ICompletionTipSource,
                public IFindableView {
 public:
  // Command ids of the view, beside those of every editing view.
  enum {
    ID_COMMENT = 32791,
    ID_UNCOMMENT = 32792,
    ID_TOGGLE_BREAKPOINT = 32961,
    ID_DELETE_ALL_BREAKPOINTS = 32962,
    ID_FIND_ALL_REFERENCES = 32870,
    ID_GO_TO_DEFINITION = 32874,
    IDC_COMBO_NAMES = 1001,
    IDC_COMBO_FILTER = 1002,
  };

  CQKView();
  ~CQKView() override;

  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC*) override {}
  void OnUpdate(wxView*, wxObject*) override {}
  bool OnClose(bool deleteWindow) override;
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

  // After the document loaded its file: breakpoints from the table, the
  // re-format, tracking on. Runs once per view.
  void OnInitialUpdate();

  // Set-up, margins, caret display, navigation boxes.
  void SetupScintilla();
  void UpdateLineNumberMargin();
  void UpdateCaretPosition();
  void FillNavigationCombo(int filter);
  void SyncNavigationCombo();
  // Caret to the start of the 1-based line, editor focused (the go-to-line
  // dialog and the frame's jumps alike).
  void GoToLine(int line) override;
  void FocusEditor() override;

  // IEditorView: the path is the document's file; a rename moves it, and the
  // editor then saves under the new name.
  wxString GetEditorPath() const override;
  void SetEditorPath(const wxString& path) override;
  void SelectFindResult(int line, const wxString& text) override;

  // Search inside the view (find_view.h; code_view_find.cpp): every hit
  // appended to `out` (false when stopped at a long line), the selection
  // replaced and the next match selected, every match replaced, a byte
  // range selected. Command 57636 shows the find and replace dialog.
  bool FindAllInView(const wxString& text, int flags, std::vector<FIND_RESULT>& out);
  bool ReplaceNext(const wxString& find, const wxString& replace, int flags);
  void ReplaceAllInView(const wxString& find, const wxString& replace, int flags);
  void SetSelection(int start, int end);
  void OnFindReplace();

  // Comment, uncomment, re-format, range replacement.
  void OnComment();
  void OnUncomment();
  void OnReformat();
  void ReformatAll();
  void ReplaceRange(int start, int end, const wxString& text);
  // The source between the keyword sets, after the project compiled.
  void ConvertEnglishToChinese();
  void ConvertChineseToEnglish();

  // Breakpoints.
  void OnToggleBreakpoint();
  void OnDeleteAllBreakpoints();
  void CollectBreakpointMarkers();
  void RestoreBreakpointMarkers();

  // Font and colours from the settings globals; identifier highlight.
  void ApplyEditorFont(const wxString& face, int size, bool bold, int tabWidth) override;
  void ApplyForeColours();
  void ApplyBackColours();
  void HighlightIdentifierAtCaret();
  void HighlightBraces(int back);
  // Font, tab width and colours again, for every open code view (after the
  // options dialog was confirmed).
  static void ApplySettingsToAllViews();

  // The lexer: the component asks for the lines up to `endPos` (from its
  // end of styling on); ColourVisibleLines colours the lines on the screen
  // again where they do not show the highlighted identifier of today.
  void OnStyleNeeded(int endPos);
  void ColourVisibleLines();
  QkLexer& lexer() { return *m_lexer; }

  // The notification steps, also driven directly by tests. A typed line end
  // indents the new line at once (HandleCharAdded), whatever other notices
  // come before or after it.
  void HandleCharAdded(int ch);
  void HandleUpdateUI();
  void HandleSavePointReached();
  void HandleSavePointLeft();
  void HandleModified(int modificationType);
  void HandleMarginClick(int margin, int position);
  void HandleAutoCompChosen(const wxString& text, int position, int length);

  // Completion and tips. ShowCompletionList shows (or closes) the list for
  // the word before the caret and returns false only at its length limits.
  // ShowCallTip chooses the tip text for a call text ending in "(" or a
  // double quote. ShowCompletionItemTip registers the selected item's
  // description with the host, once per item while the list stays open.
  virtual bool ShowCallTip(const std::string& callText, std::string& tip);
  virtual bool ShowCompletionList();
  virtual void ShowCompletionItemTip(const std::string& itemText);
  // The list closed: the next list shows its item's description again.
  void ForgetCompletionItemTip();
  // The mouse moved over the editor (client point): the hover tips.
  void HandleMouseMove(const wxPoint& point);
  // The hover description of a library name: the view's own super-tooltip
  // for its editor window (heading `text`, a blank body), and its removal.
  void ShowHtmlTip(const wxString& text);
  void RemoveHtmlTips();
  // Keeps the navigation history in step with an edit and records its place.
  virtual void OnTextModified(int deleted);

  // Navigation, definition, references and folding (code_view_keys.cpp).
  // Back and forward walk the navigation history's places.
  void OnNavigateBack();
  void OnNavigateForward();
  // Makes a hidden line visible.
  void EnsureLineUnfolded(int line);
  void OnGoToDefinition();
  void OnFindAllReferences();
  // Folds or unfolds every fold.
  void OnFoldAll();
  // The editor's own Ctrl shortcuts (the key code with Ctrl held): true when
  // the key was one of them and was handled, so the editing component never
  // sees it.
  bool HandleCtrlShortcut(int key);
  // The context menu at a point of the screen.
  void ShowContextMenu(const wxPoint& screen);

  // IGoToLineTarget.
  int GoToLineCount() const override;
  int GoToCaretLine() const override;

  CScintillaWnd* editor() const { return m_editor; }
  ITextModel& text() override;
  wxBitmapComboBox* comboNames() const { return m_comboNames; }
  wxBitmapComboBox* comboFilter() const { return m_comboFilter; }
  wxPanel* panel() const { return m_panel; }
  // The trimmed, lower-cased document path the breakpoints are filed under.
  wxString BreakpointKey() const;
  bool trackChanges() const { return m_trackChanges; }
  void SetTrackChanges(bool on) { m_trackChanges = on; }
  int itemTipX() const { return m_itemTipX; }
  int itemTipY() const { return m_itemTipY; }
  const std::string& itemTipText() const { return m_itemTipText; }

  // ICompletionTipSource (code_view_tips.cpp): the item descriptions are
  // registered for the editor window. IsCompletionActive also forgets the
  // last item tip when the list is closed, so that the same item shows its
  // tip again in a new list.
  wxWindow* GetCompletionTipWindow() const override;
  bool IsCompletionActive() override;
  wxRect GetCompletionListRect() override;
  // The view's super-tooltip over its editor (the hover descriptions).
  CXSuperTooltip* hoverTip() const { return m_hoverTip.get(); }

 private:
  void LayoutChildren();
  void CreateNavigationBoxes();
  void BindNavigationBoxes();
  void BindEditorEvents();
  void BindCommands();
  void ResourceCompletion(int pos, int line);
  void CallTipOnOpen(int pos);
  void ParameterUpdate(int pos);
  bool FindTip(int wordPos, std::string& tip);
  void BraceStep();
  // The tip steps of the editor's key and mouse filter (code_view_tips.cpp),
  // bound after the editor's other handlers so that they see each event first.
  void BindTipEvents();
  // False when the event is consumed.
  bool FilterTipEvent(wxEvent& event);
  void OnTipKeyEvent(wxKeyEvent& event);
  void OnTipMouseEvent(wxMouseEvent& event);
  // The frame's tips for this view's editor gone (the view closes).
  void RemoveTipsOfView();
  void Navigate(bool backward);
  void BindNavigationCommands();
  // What the view shows when it becomes the active one.
  void ShowActivation();

  wxPanel* m_panel = nullptr;
  wxBitmapComboBox* m_comboNames = nullptr;
  wxBitmapComboBox* m_comboFilter = nullptr;
  CScintillaWnd* m_editor = nullptr;
  StcTextModel* m_model = nullptr;
  std::unique_ptr<QkLexer> m_lexer;
  // The lines [from, to) that show the highlighted identifier of today.
  int m_highlightFrom = 0;
  int m_highlightTo = 0;
  bool m_lexing = false;
  int m_itemTipX = 0;
  int m_itemTipY = 0;
  std::string m_itemTipText;
  bool m_trackChanges = false;
  bool m_initialUpdateDone = false;
  bool m_slashKeyDown = false;
  int m_lineCount = 0;
  // The last character typed outside strings and comments, for the
  // identifier highlight of the next update notice; 0 when none is pending.
  int m_lastTypedChar = 0;
  // The call-tip text of the last parameter update.
  std::string m_callTipBuffer;
  std::unique_ptr<CXSuperTooltip> m_hoverTip;

  wxDECLARE_DYNAMIC_CLASS(CQKView);
};

struct NavigationEntry;
// Shows a navigation place in the open code or XML view of its file (".q"
// paths in the code views, others in the XML views), activated and focused;
// a file that is not open is not opened. False when no view shows it.
bool GoToHistoryEntry(const NavigationEntry& entry);
