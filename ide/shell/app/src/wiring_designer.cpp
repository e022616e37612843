// The properties pane as the designer's host (the rows of the selected
// control or window, the selection, the repaints) and as the properties
// service the views and the project tree ask; the code editor as the
// designer's way to the event handlers of a window's source; the project's
// version fields, renames and open documents for the pane's project pages.
#include "app/wiring.h"

#include "base/code_editor_host.h"
#include "base/globals.h"
#include "base/services.h"
#include "build_ui/current_project.h"
#include "designcore/host.h"
#include "editor/codedoc.h"
#include "editor/text_model.h"
#include "frame/docregistry.h"
#include "frame/mainframe.h"
#include "platform/wxtext.h"
#include "properties/propertieswnd.h"
#include "propcore/project_pages.h"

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

// The project pages reach the project tree through the main frame's
// forwarders and the open documents through the registry.
class FrameProjectPagesHost : public IProjectPagesHost {
 public:
  qk::build::VersionFields& VersionInfo() override { return g_versionInfo; }
  bool RenameSourceFile(const std::u16string& path, const std::u16string& newName) override {
    return g_mainFrame && g_mainFrame->RenameProjectFile(qk::FromU16(path), qk::FromU16(newName));
  }
  bool RenameWindowNode(const std::u16string& oldName, const std::u16string& newName) override {
    return g_mainFrame && g_mainFrame->RenameWindowNode(qk::FromU16(oldName), qk::FromU16(newName));
  }
  void DocumentsRenamed(const std::u16string& oldWindow, const std::u16string& newWindow,
                        const std::u16string& oldPath, const std::u16string& newPath) override {
    CDocRegistry* docs = DocRegistry();
    if (!docs) return;
    if (!oldWindow.empty()) {
      docs->RenameXmlFile(qk::FromU16(oldWindow), qk::FromU16(newWindow));
      // The active design keeps being found under its new name.
      if (g_mainFrame && g_mainFrame->m_strCurDesign == qk::FromU16(oldWindow))
        g_mainFrame->m_strCurDesign = qk::FromU16(newWindow);
    }
    docs->RenameCodeFile(qk::FromU16(oldPath), qk::FromU16(newPath));
  }
  bool MainDesignOpen() override {
    CDocRegistry* docs = DocRegistry();
    return docs && docs->FindDesignDocByPath(CurrentProject.name) != nullptr;
  }
  void SaveAll() override {
    if (g_mainFrame) g_mainFrame->SaveAll();
  }
};

}  // namespace

void InstallDesignerWiring() {
  static PaneDesignHost host;
  static PanePropertiesService service;
  static RegistryCodeEditorHost editor;
  SetDesignHost(&host);
  qk::RegisterService<IPropertiesService>(&service);
  qk::RegisterService<CodeEditorHost>(&editor);
  static FrameProjectPagesHost projectPages;
  qk::RegisterService<IProjectPagesHost>(&projectPages);
}
