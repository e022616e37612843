#include "frame/docregistry.h"

#include <wx/aui/tabmdi.h>

#include "frame/editorview.h"
#include "base/strutil.h"

namespace {
CDocRegistry* g_registry = nullptr;

// Documents of a template, in the manager's order.
std::vector<wxDocument*> DocumentsOf(wxDocManager* manager, wxDocTemplate* tmpl) {
  std::vector<wxDocument*> out;
  if (!manager || !tmpl) return out;
  for (wxDocument* doc : manager->GetDocumentsVector())
    if (doc->GetDocumentTemplate() == tmpl) out.push_back(doc);
  return out;
}
}  // namespace

CDocRegistry* DocRegistry() { return g_registry; }
void SetDocRegistry(CDocRegistry* registry) { g_registry = registry; }

void ActivateViewFrame(wxView* view) {
  if (!view) return;
  if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame())) child->Activate();
  view->Activate(true);
}

void CloseDocumentSilently(wxDocument* doc) {
  if (!doc) return;
  doc->Modify(false);
  doc->OnCloseDocument();
  doc->DeleteAllViews();
}

wxView* CDocRegistry::FindEditorView(wxDocTemplate* tmpl, const wxString& path) {
  for (wxDocument* doc : DocumentsOf(m_docManager, tmpl))
    for (wxView* view : doc->GetViewsVector())
      if (SamePath(GetViewPath(view), path)) return view;
  return nullptr;
}

wxDocument* CDocRegistry::OpenInTemplate(wxDocTemplate* tmpl, const wxString& path) {
  if (!tmpl) return nullptr;
  // The template's own creation: no entry in the recent-file list.
  wxDocument* doc = tmpl->CreateDocument(path, wxDOC_SILENT);
  if (!doc) return nullptr;
  if (!doc->OnOpenDocument(path)) {
    CloseDocumentSilently(doc);
    return nullptr;
  }
  ActivateViewFrame(doc->GetFirstView());
  return doc;
}

void CDocRegistry::OpenCodeFile(const wxString& path) {
  if (wxView* view = FindEditorView(m_codeTemplate, path)) return ActivateViewFrame(view);
  OpenInTemplate(m_codeTemplate, path);
}

void CDocRegistry::OpenXmlFile(const wxString& path) {
  if (wxView* view = FindEditorView(m_xmlTemplate, path)) return ActivateViewFrame(view);
  OpenInTemplate(m_xmlTemplate, path);
}

wxView* CDocRegistry::GetCodeView(const wxString& path) {
  OpenCodeFile(path);
  wxView* view = FindEditorView(m_codeTemplate, path);
  ActivateViewFrame(view);
  return view;
}

wxView* CDocRegistry::GetXmlView(const wxString& path) {
  OpenXmlFile(path);
  wxView* view = FindEditorView(m_xmlTemplate, path);
  ActivateViewFrame(view);
  return view;
}

void CDocRegistry::CloseTemplateDocuments(wxDocTemplate* tmpl) {
  for (wxDocument* doc : DocumentsOf(m_docManager, tmpl)) CloseDocumentSilently(doc);
}

void CDocRegistry::CloseAllDocuments() {
  for (wxDocTemplate* tmpl : {m_codeTemplate, m_xmlTemplate, m_designTemplate, m_startTemplate})
    CloseTemplateDocuments(tmpl);
  if (onAllDocumentsClosed) onAllDocumentsClosed();
}

wxView* CDocRegistry::FindAnyEditorView() {
  for (wxDocTemplate* tmpl : {m_codeTemplate, m_xmlTemplate}) {
    std::vector<wxDocument*> docs = DocumentsOf(m_docManager, tmpl);
    if (!docs.empty() && docs.front()->GetFirstView()) return docs.front()->GetFirstView();
  }
  return nullptr;
}

bool CDocRegistry::IsCodeView(wxView* view) const {
  return view && m_codeTemplate && view->GetDocument() && view->GetDocument()->GetDocumentTemplate() == m_codeTemplate;
}

CDesignViewBase* CDocRegistry::FindDesignDocByPath(const wxString& name) {
  for (wxDocument* doc : DocumentsOf(m_docManager, m_designTemplate))
    for (wxView* view : doc->GetViewsVector())
      if (auto* design = dynamic_cast<CDesignViewBase*>(view); design && design->m_strWindowName.CmpNoCase(name) == 0)
        return design;
  return nullptr;
}

void CDocRegistry::CloseCodeFile(const wxString& path) {
  if (wxView* view = FindEditorView(m_codeTemplate, path)) CloseDocumentSilently(view->GetDocument());
}

void CDocRegistry::CloseDesignFile(const wxString& name) {
  for (wxDocument* doc : DocumentsOf(m_docManager, m_designTemplate))
    for (wxView* view : doc->GetViewsVector())
      if (auto* design = dynamic_cast<CDesignViewBase*>(view); design && design->m_strWindowName == name)
        return CloseDocumentSilently(doc);
}

void CDocRegistry::RenameCodeFile(const wxString& oldPath, const wxString& newPath) {
  wxView* view = FindEditorView(m_codeTemplate, oldPath);
  if (!view) return;
  view->GetDocument()->SetFilename(newPath, true);
  SetViewPath(view, newPath);
}

void CDocRegistry::RenameXmlFile(const wxString& oldName, const wxString& newName) {
  for (wxDocument* doc : DocumentsOf(m_docManager, m_designTemplate))
    for (wxView* view : doc->GetViewsVector())
      if (auto* design = dynamic_cast<CDesignViewBase*>(view); design && design->m_strWindowName == oldName) {
        doc->SetTitle(newName);
        design->m_strWindowName = newName;
        design->m_strDesignName = newName;
        design->OnWindowRenamed(newName);
        if (wxWindow* frame = design->GetFrame()) frame->SetLabel(newName);
      }
}

void CDocRegistry::OpenDesignView(const wxString& name) {
  if (CDesignViewBase* view = FindDesignDocByPath(name)) {
    if (!m_docManager || m_docManager->GetCurrentView() != view) ActivateViewFrame(view);
    return;
  }
  OpenInTemplate(m_designTemplate, name);
}

void CDocRegistry::OpenStartPage() {
  std::vector<wxDocument*> pages = DocumentsOf(m_docManager, m_startTemplate);
  if (!pages.empty()) {
    wxView* view = pages.front()->GetFirstView();
    if (view && m_docManager->GetCurrentView() != view) ActivateViewFrame(view);
    return;
  }
  if (!m_startTemplate) return;
  if (wxDocument* doc = m_startTemplate->CreateDocument(wxString(), wxDOC_NEW | wxDOC_SILENT)) {
    doc->SetTitle("开始");
    if (!doc->OnNewDocument()) CloseDocumentSilently(doc);
  }
}
