#include "editor/codedoc.h"

#include <wx/sizer.h>
#include <wx/stc/stc.h>

#include "platform/fileio.h"
#include "platform/wxtext.h"
#include "shell/childframe.h"

wxIMPLEMENT_DYNAMIC_CLASS(CQKDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(CQKView, wxView);

bool CQKDoc::OnOpenDocument(const wxString& path) {
  std::string bytes;
  if (!qk::ReadWholeFile(qk::ToUtf8(path), bytes)) return false;
  if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) bytes.erase(0, 3);
  m_text = std::move(bytes);
  SetFilename(path, true);
  Modify(false);
  UpdateAllViews();
  return true;
}

bool CQKDoc::OnSaveDocument(const wxString& path) {
  std::string out = "\xEF\xBB\xBF";
  if (auto* view = dynamic_cast<CQKView*>(GetFirstView()); view && view->editor()) {
    wxCharBuffer raw = view->editor()->GetTextRaw();
    m_text.assign(raw.data(), raw.length());
  }
  out += m_text;
  if (!qk::WriteFileAtomic(qk::ToUtf8(path), out)) return false;
  Modify(false);
  return true;
}

bool CQKView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  wxAuiMDIParentFrame* parent = GetDocParentFrame();
  if (!parent) return false;
  auto* frame = new CChildFrame(doc, this, parent, doc->GetUserReadableName());
  m_editor = new wxStyledTextCtrl(frame, wxID_ANY);
  m_editor->SetCodePage(wxSTC_CP_UTF8);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_editor, 1, wxEXPAND);
  frame->SetSizer(sizer);
  SetFrame(frame);
  frame->Show(true);
  return true;
}

void CQKView::OnUpdate(wxView*, wxObject*) {
  auto* doc = dynamic_cast<CQKDoc*>(GetDocument());
  if (!doc || !m_editor) return;
  m_editor->SetModEventMask(0);
  m_editor->ClearAll();
  m_editor->AddTextRaw(doc->text().data(), static_cast<int>(doc->text().size()));
  m_editor->EmptyUndoBuffer();
  m_editor->SetSavePoint();
  m_editor->SetModEventMask(wxSTC_MODEVENTMASKALL);
}

bool CQKView::OnClose(bool deleteWindow) {
  if (!wxView::OnClose(deleteWindow)) return false;
  Activate(false);
  if (deleteWindow && GetFrame()) {
    GetFrame()->Destroy();
    SetFrame(nullptr);
  }
  return true;
}
