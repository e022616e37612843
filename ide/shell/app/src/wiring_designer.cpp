// The properties pane as the designer's host (the rows of the selected
// control or window, the selection, the repaints) and as the properties
// service the views and the project tree ask; the code editor as the
// designer's way to the event handlers of a window's source.
#include "app/wiring.h"

#include "base/code_editor_host.h"
#include "base/services.h"
#include "designcore/host.h"
#include "editor/codedoc.h"
#include "editor/text_model.h"
#include "frame/docregistry.h"
#include "platform/wxtext.h"
#include "properties/propertieswnd.h"

namespace {

// The code view of the document registry that last showed the source.
class RegistryCodeEditorHost : public CodeEditorHost {
 public:
  bool ShowSource(const wxString& path) override {
    m_view = DocRegistry() ? dynamic_cast<CQKView*>(DocRegistry()->GetCodeView(path)) : nullptr;
    return m_view != nullptr;
  }
  std::string Text() override { return m_view ? m_view->text().Text() : std::string(); }
  void Append(const std::string& text) override {
    if (!m_view) return;
    const int end = m_view->text().Length();
    m_view->ReplaceRange(end, end, qk::FromUtf8(text));
  }
  bool Save() override {
    wxDocument* doc = m_view ? m_view->GetDocument() : nullptr;
    return doc && doc->Save();
  }
  void FocusEditor() override {
    if (m_view) m_view->FocusEditor();
  }
  void GoToLine(int line) override {
    if (m_view) m_view->GoToLine(line);
  }

 private:
  CQKView* m_view = nullptr;
};

}  // namespace

void InstallDesignerWiring() {
  static PaneDesignHost host;
  static PanePropertiesService service;
  static RegistryCodeEditorHost editor;
  SetDesignHost(&host);
  qk::RegisterService<IPropertiesService>(&service);
  qk::RegisterService<CodeEditorHost>(&editor);
}
