// The editing-window chores the code view and the XML view share
// (view_common.h).
#include "editor/view_common.h"

#include <wx/docview.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stc/stc.h>

#include "base/paths.h"
#include "editor/breakpoints.h"
#include "editor/codedoc.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "editor/navigation_history.h"
#include "editor/text_model.h"
#include "frame/childframe.h"
#include "frame/colorstatic.h"
#include "frame/frame_services.h"
#include "platform/wxtext.h"
#include "imaging/pngdecoder.h"

void SetupMarkerMargins(wxStyledTextCtrl& e) {
  e.SetMarginType(0, wxSTC_MARGIN_NUMBER);
  e.SetMarginWidth(0, 42);
  e.SetMarginType(1, wxSTC_MARGIN_SYMBOL);
  e.SetMarginSensitive(1, true);
  e.MarkerDefine(kBreakpointMarker, wxSTC_MARK_CIRCLE);
  e.MarkerSetForeground(kBreakpointMarker, ColourFromRef(0x0000FF));
  e.MarkerSetBackground(kBreakpointMarker, ColourFromRef(0x00FFFF));
  e.MarkerDefine(kDebugLineMarker, wxSTC_MARK_ARROW);
  e.MarkerSetForeground(kDebugLineMarker, ColourFromRef(0x00FFFF));
  e.MarkerSetBackground(kDebugLineMarker, ColourFromRef(0x0000FF));
}

void ApplyEditorFontTo(wxStyledTextCtrl& e, const wxString& face, int size, bool bold, int tabWidth) {
  e.StyleSetFaceName(wxSTC_STYLE_DEFAULT, face);
  e.StyleSetSize(wxSTC_STYLE_DEFAULT, size);
  e.StyleSetBold(wxSTC_STYLE_DEFAULT, bold);
  e.SetTabWidth(tabWidth);
}

void RegisterCompletionImages(wxStyledTextCtrl& e, std::initializer_list<size_t> icons) {
  e.ClearRegisteredImages();
  e.RGBAImageSetWidth(18);
  e.RGBAImageSetHeight(18);
  LoadCompletionIcons();
  int digit = 1;
  for (size_t icon : icons) {
    const std::vector<uint8_t>& image = g_completionIcons[icon];
    if (image.size() >= 18 * 18 * 4) e.RegisterRGBAImage(digit, image.data());
    ++digit;
  }
}

bool HandleEditingCtrlKey(wxView& view, wxStyledTextCtrl& editor, int key) {
  auto command = [&](int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&editor);
    view.ProcessEvent(event);
  };
  switch (key) {
    case 'C': command(CQKView::ID_EDIT_COPY); return true;
    case 'X': command(CQKView::ID_EDIT_CUT); return true;
    case 'V': command(CQKView::ID_EDIT_PASTE); return true;
    case 'A': command(CQKView::ID_EDIT_SELECT_ALL); return true;
    case 'Z': command(CQKView::ID_EDIT_UNDO); return true;
    case 'R': command(CQKView::ID_EDIT_REDO); return true;
    case 'G': GetEditorHost().OnGoToLine(&view); return true;
    case 'F': {
      // The editors' find and replace command, wherever it is handled: the
      // view first, then up to the frame.
      wxCommandEvent event(wxEVT_MENU, CQKView::ID_FIND_REPLACE);
      event.SetEventObject(&editor);
      editor.ProcessWindowEvent(event);
      return true;
    }
    default: return false;
  }
}

void EnsureLineUnfolded(wxStyledTextCtrl& editor, int line) {
  if (editor.GetLineVisible(line)) return;
  // The nearest line above it whose fold is expanded is toggled, once: the
  // component toggles the fold a plain line belongs to.
  for (int k = line - 1; k >= 1; --k) {
    if (editor.GetFoldExpanded(k)) {
      editor.ToggleFold(k);
      break;
    }
  }
  // That toggle misses a line right below its collapsed header and a line in
  // nested folds; the line is shown all the same.
  if (!editor.GetLineVisible(line)) editor.EnsureVisible(line);
}

void WalkNavigationHistory(wxStyledTextCtrl& editor, ITextModel& text, const wxString& path, bool backward,
                           void (*focus)(wxStyledTextCtrl&)) {
  NavigationHistory& history = TheNavigationHistory();
  history.StepOffCurrent(backward, path, editor.LineFromPosition(editor.GetCurrentPos()));
  NavigationList& list = history.list(backward);
  if (list.empty()) return;
  const NavigationEntry entry = list.Newest();
  // A place whose file is gone stays where it is; the next walk meets it again.
  if (!PathExists(entry.path)) return;
  if (entry.path != path) {
    GoToHistoryEntry(entry);
  } else {
    EnsureLineUnfolded(editor, entry.line);
    editor.GotoPos(EntryPosition(text, entry));
    focus(editor);
  }
  history.MoveNewest(backward);
}

bool NavigationListEmpty(bool backward) { return TheNavigationHistory().list(backward).empty(); }

wxPanel* CreateViewPanel(wxView& view, wxDocument* doc, wxFrame** frameOut) {
  wxAuiMDIParentFrame* parent = GetDocParentFrame();
  if (!parent) return nullptr;
  auto* frame = new CChildFrame(doc, &view, parent, doc->GetUserReadableName());
  auto* panel = new wxPanel(frame, wxID_ANY);
  ForwardMenuItems(panel);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(panel, 1, wxEXPAND);
  frame->SetSizer(sizer);
  if (frameOut) *frameOut = frame;
  return panel;
}

void CloseViewFrame(wxView& view, bool deleteWindow) {
  view.Activate(false);
  if (deleteWindow && view.GetFrame()) {
    view.GetFrame()->Destroy();
    view.SetFrame(nullptr);
  }
}

wxString ViewDocumentPath(const wxView& view) {
  return view.GetDocument() ? view.GetDocument()->GetFilename() : wxString();
}

void SetViewDocumentPath(wxView& view, wxStyledTextCtrl* editor, const wxString& path) {
  if (auto* e = dynamic_cast<CScintillaWnd*>(editor); e && !e->GetHeldPath().empty()) e->SetHeldPath(path);
  if (view.GetDocument()) view.GetDocument()->SetFilename(path, true);
}

void ShowCaretPosition(wxStyledTextCtrl& e) {
  const int pos = e.GetCurrentPos();
  GetEditorHost().SetCaretPosText(e.LineFromPosition(pos) + 1, e.GetColumn(pos) + 1);
}

void FocusEditorWindow(wxStyledTextCtrl& e) {
  e.SetFocus();
  e.SetSTCFocus(true);
}

void GoToEditorLine(wxStyledTextCtrl& e, int line) {
  e.GotoLine(line);
  FocusEditorWindow(e);
  e.GotoPos(e.PositionFromLine(line - 1));
}

void SelectFoundText(wxStyledTextCtrl& e, int line, const wxString& found) {
  if (found.empty()) return;
  const int start = e.PositionFromLine(line - 1), end = e.GetLineEndPosition(line - 1);
  const int at = e.FindText(start, end, found);
  if (at >= 0) e.SetSelection(at, at + static_cast<int>(qk::ToUtf8(found).length()));
}

int EditorCaretLine(const wxStyledTextCtrl* e) { return e ? e->LineFromPosition(e->GetCurrentPos()) + 1 : 0; }
