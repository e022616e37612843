// The XML document (.xml layouts and other XML texts, and the .qwin window
// files of Android projects) and its view: one editing window coloured and
// folded by the component's XML lexer, with line numbers, the tag pair
// highlighted, tags, attributes and values completed from the control
// catalogue, element skeletons, indentation after Enter and the re-format
// (F2). No navigation boxes, breakpoints or call tips. The algorithms are in
// xml_editing.h; the document in xml_document.cpp, the view in xml_view.cpp.
#pragma once

#include <wx/docview.h>
#include <wx/string.h>

#include <string>
#include <vector>

#include "editor/find_view.h"
#include "editor/gotoline.h"
#include "editor/view_common.h"
#include "frame/editorview.h"

class CScintillaWnd;
class CQKXmlView;
class ITextModel;
class StcTextModel;
class wxPanel;
class wxStyledTextEvent;

class CQKXmlDoc : public wxDocument {
 public:
  // Loads the file into the view's editor and re-indents it there: the file
  // keeps its bytes until the author saves. False when the load failed.
  bool OnOpenDocument(const wxString& path) override;
  // Writes EF BB BF and the text through a temporary file renamed over the
  // target, which is created when it is a new name. A failed write keeps the
  // old file, shows "保存失败,请重试!" and leaves the document modified.
  bool OnSaveDocument(const wxString& path) override;
  // Closes the document, then forgets its places in the navigation history.
  bool OnCloseDocument() override;
  bool OnSaveModified() override;
  CQKXmlView* GetXmlView() const;

 private:
  bool m_closeTold = false;
  wxDECLARE_DYNAMIC_CLASS(CQKXmlDoc);
};

class CQKXmlView : public wxView,
                   public EditorViewCommands,
                   public IGoToLineTarget,
                   public IEditorView,
                   public IFindableView {
 public:
  CQKXmlView();
  ~CQKXmlView() override;

  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC*) override {}
  void OnUpdate(wxView*, wxObject*) override {}
  bool OnClose(bool deleteWindow) override;
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

  // After the document loaded its file: tracking on and the re-format. Runs
  // once per view.
  void OnInitialUpdate();
  void SetupScintilla();
  void UpdateLineNumberMargin();
  void UpdateCaretPosition();

  // IEditorView.
  wxString GetEditorPath() const override;
  void SetEditorPath(const wxString& path) override;
  void GoToLine(int line) override;
  void SelectFindResult(int line, const wxString& text) override;
  void FocusEditor() override;
  void ApplyEditorFont(const wxString& face, int size, bool bold, int tabWidth) override;

  // Search inside the view with the XML rules (find_view.h).
  bool FindAllInView(const wxString& text, int flags, std::vector<FIND_RESULT>& out);
  bool ReplaceNext(const wxString& find, const wxString& replace, int flags);
  void ReplaceAllInView(const wxString& find, const wxString& replace, int flags);
  void SetSelection(int start, int end);
  // Search across closed XML files on disk.
  static bool FindAllInXmlFileOnDisk(const std::vector<wxString>& paths, const wxString& text, int flags,
                                     std::vector<FIND_RESULT>& out);
  void OnFindReplace();

  // Re-format (32773, F2): tracking off around it.
  void OnReformat();
  void ReformatAll();
  void OnFoldAll();
  // The tag highlight on the caret line.
  void HighlightTags(int back);
  // Shows or closes the completion list for the word before the caret;
  // false only at its length limits.
  bool ShowCompletionList();

  // Navigation history.
  void OnTextModified(int deleted);
  void OnNavigateBack();
  void OnNavigateForward();
  void EnsureLineUnfolded(int line);
  // The Ctrl shortcuts of the view: true when handled.
  bool HandleCtrlShortcut(int key);

  // The notification steps, also driven directly by tests.
  void HandleCharAdded(int ch);
  void HandleUpdateUI();
  void HandleModified(int modificationType);
  void HandleMarginClick(int margin, int position);
  void HandleAutoCompChosen(const wxString& text, int position, int length);
  void ShowContextMenu(const wxPoint& screen);

  // IGoToLineTarget.
  int GoToLineCount() const override;
  int GoToCaretLine() const override;

  CScintillaWnd* editor() const { return m_editor; }
  ITextModel& text() override;
  wxPanel* panel() const { return m_panel; }
  bool trackChanges() const { return m_trackChanges; }
  const std::string& itemTipText() const { return m_itemTipText; }

 private:
  void BindEditorEvents();
  void BindCommands();
  void TagStep();
  // The key and mouse filter's steps before the editor's own handling;
  // false when the event is consumed.
  bool FilterEvent(wxEvent& event);
  void ClearItemTip();

  wxPanel* m_panel = nullptr;
  CScintillaWnd* m_editor = nullptr;
  StcTextModel* m_model = nullptr;
  // The completion item tip text; no operation of this view fills it, it is
  // cleared on Enter and on a left click.
  std::string m_itemTipText;
  bool m_trackChanges = false;
  bool m_initialUpdateDone = false;
  bool m_slashKeyDown = false;
  int m_lineCount = 0;
  wxDECLARE_DYNAMIC_CLASS(CQKXmlView);
};

// The last character typed outside strings and comments in any XML view,
// consumed by the next update notice; 0 when none is pending.
extern int g_xmlLastTypedChar;
