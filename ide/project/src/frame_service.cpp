#include "project/frame_service.h"

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/frame.h>

#include <vector>

#include "base/services.h"
#include "project/title.h"
#include "base/strutil.h"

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

// The frame's work done without a frame: documents through the document
// manager, status text and title on the top window, nothing else.
class DefaultFrameService final : public IFrameService {
 public:
  void CloseDocuments(bool all) override {
    CloseDocumentsOfClass("CQKDoc");
    CloseDocumentsOfClass("CQKDesignDoc");
    if (all) {
      CloseDocumentsOfClass("CQKXmlDoc");
      CloseDocumentsOfClass("CStartDoc");
    }
  }
  bool OpenCodeFile(const wxString& path) override { return DefaultOpenCodeFile(path); }
  void OpenDesignView(const wxString&) override {}
  bool WriteDesignWindowTexts() override { return true; }
  void SetStatusText(const wxString& text) override {
    if (wxFrame* f = TopFrame(); f && f->GetStatusBar()) f->SetStatusText(text);
  }
  void ShowProgressBar(bool) override {}
  void SetProgressPos(int) override {}
  void UpdateMainTitle(const wxString& device) override {
    if (wxFrame* f = TopFrame()) f->SetTitle(CurrentMainTitle(device, f->GetTitle()));
  }
  bool IsRunActive() override { return false; }
};

}  // namespace

wxWindow* ProjectTopWindow() {
  // wxTheApp presumes a GUI application; a console one has no windows.
  auto* app = dynamic_cast<wxApp*>(wxAppConsole::GetInstance());
  return app ? app->GetTopWindow() : nullptr;
}

IFrameService& DefaultProjectFrame() {
  static DefaultFrameService defaults;
  return defaults;
}

IFrameService& ProjectFrame() {
  IFrameService* registered = qk::FindService<IFrameService>();
  return registered ? *registered : DefaultProjectFrame();
}
