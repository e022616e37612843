// The source document: loading, saving and closing a .q file through its
// code view's editor.
#include "editor/codedoc.h"

#include "base/events.h"
#include "base/notifier.h"
#include "editor/host.h"
#include "editor/scintilla_wnd.h"
#include "platform/msgbox.h"

wxIMPLEMENT_DYNAMIC_CLASS(CQKDoc, wxDocument);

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
  qk::Publish(qk::events::DocumentOpened{path});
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

bool AskToSaveModified(wxDocument& doc) {
  if (!doc.IsModified()) return true;
  int answer = QkMessageBox(wxString::Format("是否保存对 %s 的更改?", doc.GetUserReadableName()),
                            wxYES_NO | wxCANCEL);
  if (answer == wxYES) return doc.Save();
  if (answer == wxNO) {
    doc.Modify(false);
    return true;
  }
  return false;
}

bool CQKDoc::OnSaveModified() { return AskToSaveModified(*this); }

bool CQKDoc::OnCloseDocument() {
  const wxString path = GetFilename();
  bool closed = wxDocument::OnCloseDocument();
  GetEditorHost().RemoveFileFromHistory(path);
  if (closed && !path.empty() && !m_closeTold) {
    m_closeTold = true;
    qk::Publish(qk::events::DocumentClosed{path});
  }
  return closed;
}
