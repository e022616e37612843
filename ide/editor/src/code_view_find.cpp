// The code view's search operations over its text model, and its find and
// replace command.
#include "editor/codedoc.h"
#include "editor/find_dialog.h"
#include "editor/find_view.h"
#include "editor/text_model.h"

bool CQKView::FindAllInView(const wxString& what, int flags, std::vector<FIND_RESULT>& out) {
  return FindAllInText(text(), GetEditorPath(), what, flags, out);
}

bool CQKView::ReplaceNext(const wxString& find, const wxString& replace, int flags) {
  const bool replaced = ReplaceNextInText(text(), find, replace, flags, false);
  UpdateCaretPosition();
  return replaced;
}

void CQKView::ReplaceAllInView(const wxString& find, const wxString& replace, int flags) {
  ReplaceAllInText(text(), find, replace, flags, false);
  UpdateCaretPosition();
}

void CQKView::SetSelection(int start, int end) { text().SetSel(start, end); }

void CQKView::OnFindReplace() { ShowFindReplaceDialog(); }
