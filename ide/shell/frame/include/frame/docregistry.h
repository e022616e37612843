// The document registry: every open document lives in one of four templates
// (code, start page, XML, design). Other subsystems never walk the templates
// themselves; they ask the registry to open, find, activate, close or rename
// the window of a source file, an XML file, a designed window or the start
// page. Code and XML documents are found by path, ignoring case as the Windows
// file system does (SamePath); design documents by window name. UI thread only.
#pragma once

#include <wx/docview.h>

#include <functional>

class CDesignViewBase;

class CDocRegistry {
 public:
  wxDocManager* docManager() const { return m_docManager; }

  wxDocManager* m_docManager = nullptr;
  wxDocTemplate* m_codeTemplate = nullptr;
  wxDocTemplate* m_startTemplate = nullptr;
  wxDocTemplate* m_xmlTemplate = nullptr;
  wxDocTemplate* m_designTemplate = nullptr;

  // Activates the open code view of the path, else opens the file in the code
  // template (visible, not added to the recent-file list).
  void OpenCodeFile(const wxString& path);
  void OpenXmlFile(const wxString& path);
  // Opens or activates, then returns the view; null when opening failed.
  wxView* GetCodeView(const wxString& path);
  wxView* GetXmlView(const wxString& path);

  // Closes the documents of the code, XML, design and start-page templates, in
  // this order, without asking to save them; then tells the symbol index.
  void CloseAllDocuments();
  // Closes every document of one template without asking to save it.
  void CloseTemplateDocuments(wxDocTemplate* tmpl);
  // The first view of the first code document, else of the first XML document.
  wxView* FindAnyEditorView();
  bool IsCodeView(wxView* view) const;
  // The first design view whose window name equals `name` ignoring case.
  CDesignViewBase* FindDesignDocByPath(const wxString& name);
  // Closes the first code view of the path (no question about saving).
  void CloseCodeFile(const wxString& path);
  // Closes the first design view whose window name equals `name` exactly.
  void CloseDesignFile(const wxString& name);
  // The first code view of the old path takes the new path.
  void RenameCodeFile(const wxString& oldPath, const wxString& newPath);
  // Every design view of the old name (exact) takes the new name.
  void RenameXmlFile(const wxString& oldName, const wxString& newName);
  // Activates the design of the window, else opens it by name in the design
  // template (visible, never in the recent-file list).
  void OpenDesignView(const wxString& name);
  // Activates the start page, else opens one under "开始".
  void OpenStartPage();

  // The first open view of the template whose path is `path` (SamePath);
  // null when none (nothing is opened).
  wxView* FindEditorView(wxDocTemplate* tmpl, const wxString& path);

  // Run after CloseAllDocuments: the catalogue subsystem empties the symbol index.
  std::function<void()> onAllDocumentsClosed;

 private:
  wxDocument* OpenInTemplate(wxDocTemplate* tmpl, const wxString& path);
};

// The registry of the running program (the application object); tests set their own.
CDocRegistry* DocRegistry();
void SetDocRegistry(CDocRegistry* registry);

// Brings a view's child frame to the front of the tabbed document area.
void ActivateViewFrame(wxView* view);
// Closes every view of the document, and so the document, without asking to save.
void CloseDocumentSilently(wxDocument* doc);
