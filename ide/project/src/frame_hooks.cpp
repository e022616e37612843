#include "project/frame_hooks.h"

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <vector>

#include "project/title.h"
#include "shell/strutil.h"

namespace {

wxDocManager* Documents() { return wxDocManager::GetDocumentManager(); }

// Documents whose class is (or derives from) the named document class.
std::vector<wxDocument*> DocumentsOfClass(const char* className) {
  std::vector<wxDocument*> found;
  wxClassInfo* info = wxClassInfo::FindClass(className);
  if (!info || !Documents()) return found;
  for (wxDocument* doc : Documents()->GetDocumentsVector())
    if (doc->IsKindOf(info)) found.push_back(doc);
  return found;
}

wxDocTemplate* TemplateOfClass(const char* className) {
  wxClassInfo* info = wxClassInfo::FindClass(className);
  if (!info || !Documents()) return nullptr;
  for (wxDocTemplate* t : Documents()->GetTemplatesVector())
    if (t->GetDocClassInfo() && t->GetDocClassInfo()->IsKindOf(info)) return t;
  return nullptr;
}

void CloseDocumentsOfClass(const char* className) {
  for (wxDocument* doc : DocumentsOfClass(className)) {
    doc->Modify(false);  // closed without asking, as the load has saved first
    Documents()->CloseDocument(doc, true);
  }
}

void ActivateDocument(wxDocument* doc) {
  wxView* view = doc->GetFirstView();
  if (!view) return;
  if (auto* child = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame())) child->Activate();
  view->Activate(true);
}

bool DefaultOpenCodeFile(const wxString& path) {
  for (wxDocument* doc : DocumentsOfClass("CQKDoc")) {
    if (SamePath(doc->GetFilename(), path)) {
      ActivateDocument(doc);
      return true;
    }
  }
  wxDocTemplate* code = TemplateOfClass("CQKDoc");
  if (!code) return false;
  wxDocument* doc = code->CreateDocument(path, wxDOC_SILENT);
  if (!doc) return false;
  if (!doc->OnOpenDocument(path)) {
    doc->Modify(false);
    Documents()->CloseDocument(doc, true);
    return false;
  }
  ActivateDocument(doc);
  return true;
}

wxFrame* TopFrame() { return dynamic_cast<wxFrame*>(ProjectTopWindow()); }

ProjectFrameHooks MakeDefaults() {
  ProjectFrameHooks h;
  h.closeDocuments = [](bool all) {
    CloseDocumentsOfClass("CQKDoc");
    CloseDocumentsOfClass("CQKDesignDoc");
    if (all) {
      CloseDocumentsOfClass("CQKXmlDoc");
      CloseDocumentsOfClass("CStartDoc");
    }
  };
  h.openCodeFile = DefaultOpenCodeFile;
  h.openDesignView = [](const wxString&) {};
  h.writeDesignWindowTexts = [] { return true; };
  h.setStatusText = [](const wxString& text) {
    if (wxFrame* f = TopFrame(); f && f->GetStatusBar()) f->SetStatusText(text);
  };
  h.showProgressBar = [](bool) {};
  h.setProgressPos = [](int) {};
  h.updateMainTitle = [](const wxString& device) {
    if (wxFrame* f = TopFrame()) f->SetTitle(CurrentMainTitle(device, f->GetTitle()));
  };
  h.clearPluginLists = [] {};
  h.scanComPlugins = [](const wxString&) {};
  h.clearNavigationHistory = [] {};
  h.refreshFileFunctions = [](const wxString&) {};
  h.resetVersionInfo = [] {};
  h.loadVersionInfo = [] {};
  h.isRunActive = [] { return false; };
  h.clearProjectTree = [] {};
  h.switchPlatformUi = [](int) {};
  h.clearTreeDigests = [] {};
  h.fillProjectTree = [] {};
  return h;
}

ProjectFrameHooks& Hooks() {
  static ProjectFrameHooks hooks = MakeDefaults();
  return hooks;
}

// Fills every member the frame left empty with its default.
template <typename F>
void Fill(F& member, const F& fallback) {
  if (!member) member = fallback;
}

}  // namespace

wxWindow* ProjectTopWindow() {
  // wxTheApp presumes a GUI application; a console one has no windows.
  auto* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
  return app ? app->GetTopWindow() : nullptr;
}

ProjectFrameHooks& GetProjectFrameHooks() {
  ProjectFrameHooks& h = Hooks();
  static const ProjectFrameHooks defaults = MakeDefaults();
  Fill(h.closeDocuments, defaults.closeDocuments);
  Fill(h.openCodeFile, defaults.openCodeFile);
  Fill(h.openDesignView, defaults.openDesignView);
  Fill(h.writeDesignWindowTexts, defaults.writeDesignWindowTexts);
  Fill(h.setStatusText, defaults.setStatusText);
  Fill(h.showProgressBar, defaults.showProgressBar);
  Fill(h.setProgressPos, defaults.setProgressPos);
  Fill(h.updateMainTitle, defaults.updateMainTitle);
  Fill(h.clearPluginLists, defaults.clearPluginLists);
  Fill(h.scanComPlugins, defaults.scanComPlugins);
  Fill(h.clearNavigationHistory, defaults.clearNavigationHistory);
  Fill(h.refreshFileFunctions, defaults.refreshFileFunctions);
  Fill(h.resetVersionInfo, defaults.resetVersionInfo);
  Fill(h.loadVersionInfo, defaults.loadVersionInfo);
  Fill(h.isRunActive, defaults.isRunActive);
  Fill(h.clearProjectTree, defaults.clearProjectTree);
  Fill(h.switchPlatformUi, defaults.switchPlatformUi);
  Fill(h.clearTreeDigests, defaults.clearTreeDigests);
  Fill(h.fillProjectTree, defaults.fillProjectTree);
  return h;
}

void ResetProjectFrameHooks() { Hooks() = MakeDefaults(); }
