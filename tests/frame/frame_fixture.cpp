#include "frame_fixture.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/panel.h>

#include <cstdlib>

#include "designer/designdoc.h"
#include "editor/codedoc.h"
#include "app/wiring.h"
#include "base/settings.h"
#include "platform/quit.h"
#include "platform/wxtext.h"
#include "frame/childframe.h"
#include "frame/frame_services.h"
#include "base/globals.h"
#include "app/startpage.h"
#include "x_input.h"

wxIMPLEMENT_DYNAMIC_CLASS(TestCodeDoc, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(TestCodeView, wxView);

bool TestCodeDoc::OnOpenDocument(const wxString& path) {
  if (!wxFileName::FileExists(path)) return false;
  SetFilename(path, true);
  Modify(false);
  return true;
}

bool TestCodeView::OnCreate(wxDocument* doc, long flags) {
  if (!wxView::OnCreate(doc, flags)) return false;
  m_path = doc->GetFilename();
  auto* frame = new CChildFrame(doc, this, GetDocParentFrame(), doc->GetFilename());
  ShowViewFrame(this, frame, new wxPanel(frame));
  return true;
}

bool TestCodeView::OnClose(bool deleteWindow) { return CloseViewAndFrame(this, deleteWindow); }

void FrameTest::SetUp() {
  // Never the real user's configuration.
  home = std::make_unique<qk::test::TempDir>();
  setenv("HOME", home->str().c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home->path() / ".config").string().c_str(), 1);
  wxTheApp->SetAppName("QK");
  wxTheApp->SetVendorName("QDeveloper");
  oldConfig = wxConfigBase::Set(new wxFileConfig("QK", "QDeveloper", qk::FromUtf8((home->path() / ".QK").string())));
  qk::ResetQuitForTests();
  manager = new wxDocManager;
  registry.m_docManager = manager;
  registry.m_codeTemplate = new wxDocTemplate(manager, "QK Files (*.q)", "*.q", "", "q", "TestCodeDoc", "TestCodeView",
                                              CLASSINFO(TestCodeDoc), CLASSINFO(TestCodeView));
  registry.m_startTemplate = new wxDocTemplate(manager, "", "", "", "", "CStartDoc", "CStartView", CLASSINFO(CStartDoc),
                                               CLASSINFO(CStartView), wxTEMPLATE_INVISIBLE);
  registry.m_designTemplate = new wxDocTemplate(manager, "", "", "", "", "CQKDesignDoc", "CQKDesignView",
                                                CLASSINFO(CQKDesignDoc), CLASSINFO(CQKDesignView), wxTEMPLATE_INVISIBLE);
  SetDocRegistry(&registry);
  MakeFrame();
}

void FrameTest::MakeFrame() {
  qk::ResetQuitForTests();
  frame = new CMainFrame(manager, "QK7.0");
  ASSERT_TRUE(frame->IsCreated());
  wxTheApp->SetTopWindow(frame);
  frame->Show(true);
  qk::test::PumpEvents(100);
}

void FrameTest::DestroyFrame() {
  if (!frame) return;
  manager->CloseDocuments(true);
  frame->Destroy();
  qk::test::PumpEvents(50);
  frame = nullptr;
  qk::ResetQuitForTests();
}

void FrameTest::UseCodeEditor() {
  ResetSettingsToDefaults();
  InstallEditorWiring();
  registry.m_codeTemplate = new wxDocTemplate(manager, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView",
                                              CLASSINFO(CQKDoc), CLASSINFO(CQKView));
}

void FrameTest::Restart() {
  DestroyFrame();
  MakeFrame();
}

void FrameTest::TearDown() {
  DestroyFrame();
  SetDocRegistry(nullptr);
  delete manager;
  manager = nullptr;
  delete wxConfigBase::Set(oldConfig);
  CurrentProject = CurrentProjectInfo();
  g_projectPlatform = ProjectPlatform::Windows;
  ClearFrameServices();
  qk::test::GuiTest::TearDown();
}

void FrameTest::Command(int id) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(frame);
  frame->ProcessWindowEvent(event);
  qk::test::PumpEvents(20);
}

bool FrameTest::ClickRibbonButton(int id) { return qk::test::ClickRibbonButton(frame->ribbon(), id); }

bool FrameTest::Checked(int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(frame);
  frame->ProcessWindowEvent(event);
  return event.GetSetChecked() && event.GetChecked();
}

bool FrameTest::Enabled(int id) {
  wxUpdateUIEvent event(id);
  event.SetEventObject(frame);
  frame->ProcessWindowEvent(event);
  return !event.GetSetEnabled() || event.GetEnabled();
}

std::vector<TestCodeView*> FrameTest::CodeViews() {
  std::vector<TestCodeView*> views;
  for (wxDocument* doc : manager->GetDocumentsVector())
    for (wxView* v : doc->GetViewsVector())
      if (auto* code = dynamic_cast<TestCodeView*>(v)) views.push_back(code);
  return views;
}

std::filesystem::path UseDemoProject(const qk::test::TempDir& dir, const std::string& source) {
  namespace fs = std::filesystem;
  dir.Write("demo/demo.qkproj",
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<QKProject><ProjInfo><EnterFile>demo.q</EnterFile>"
            "<Platform>pc</Platform></ProjInfo></QKProject>\n");
  dir.Write("demo/demo/main.qwin", "主窗口");
  const fs::path entry = dir.Write("demo/demo/demo.q", std::string("\xEF\xBB\xBF") + source);
  fs::create_directories(dir.path() / "demo/demo/资源");
  fs::create_directories(dir.path() / "demo/编译");
  fs::create_directories(dir.path() / "demo/生成");
  const fs::path root = dir.path() / "demo";
  CurrentProject.folder = qk::FromUtf8(root.string());
  CurrentProject.name = "demo";
  CurrentProject.projectFile = qk::FromUtf8((root / "demo.qkproj").string());
  CurrentProject.sourceFolder = qk::FromUtf8((root / "demo").string());
  CurrentProject.entryFile = qk::FromUtf8(entry.string());
  CurrentProject.uiFilePath = qk::FromUtf8((root / "demo/main.qwin").string());
  CurrentProject.compileFolder = qk::FromUtf8((root / "编译").string());
  CurrentProject.buildFolder = qk::FromUtf8((root / "生成").string());
  CurrentProject.open = true;
  g_projectPlatform = ProjectPlatform::Windows;
  return entry;
}
