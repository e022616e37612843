// The XML document: loading, saving and closing a layout or other XML text
// through its view's editor.
#include "editor/xmldoc.h"

#include "base/events.h"
#include "base/notifier.h"
#include "editor/codedoc.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"

wxIMPLEMENT_DYNAMIC_CLASS(CQKXmlDoc, wxDocument);

CQKXmlView* CQKXmlDoc::GetXmlView() const { return dynamic_cast<CQKXmlView*>(GetFirstView()); }

bool CQKXmlDoc::OnOpenDocument(const wxString& path) {
  CQKXmlView* view = GetXmlView();
  if (!view || !view->editor()) return false;
  if (!view->editor()->LoadFile(path)) return false;
  SetFilename(path, true);
  SetDocumentSaved(true);
  Modify(false);
  // The re-format of the first update changes the buffer only: the author
  // decides whether the re-indented text goes to the file.
  view->OnInitialUpdate();
  qk::Publish(qk::events::DocumentOpened{path});
  return true;
}

bool CQKXmlDoc::OnSaveDocument(const wxString& path) {
  CQKXmlView* view = GetXmlView();
  if (!view || !view->editor()) return false;
  CScintillaWnd* editor = view->editor();
  const bool newName = path != editor->GetHeldPath();
  // Under a new name the file is written even when nothing changed: the
  // author asked for that file.
  if (!IsModified() && !newName) return true;
  if (!editor->SaveFile(path, true)) return false;
  if (newName) editor->SetHeldPath(path);
  qk::Publish(qk::events::DocumentSaved{path, false});
  return true;
}

bool CQKXmlDoc::OnSaveModified() { return AskToSaveModified(*this); }

bool CQKXmlDoc::OnCloseDocument() {
  const wxString path = GetFilename();
  const bool closed = wxDocument::OnCloseDocument();
  GetEditorHost().RemoveFileFromHistory(path);
  if (closed && !path.empty() && !m_closeTold) {
    m_closeTold = true;
    qk::Publish(qk::events::DocumentClosed{path, false});
  }
  return closed;
}
