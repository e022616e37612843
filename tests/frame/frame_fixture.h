// A main frame in the test process: its own per-user configuration in a
// temporary home, a document manager with a code template whose view records
// where it was sent, the design and start-page templates, and the registry.
#pragma once

#include <wx/config.h>
#include <wx/docview.h>
#include <wx/fileconf.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui_test.h"
#include "frame/desktop.h"
#include "frame/docregistry.h"
#include "frame/editorview.h"
#include "frame/mainframe.h"
#include "temp_dir.h"

// A code document that opens any existing file.
class TestCodeDoc : public wxDocument {
 public:
  bool OnOpenDocument(const wxString& path) override;
  bool OnSaveDocument(const wxString&) override { return true; }

 private:
  wxDECLARE_DYNAMIC_CLASS(TestCodeDoc);
};

// A code view that records the lines it is sent to.
class TestCodeView : public wxView, public IEditorView {
 public:
  bool OnCreate(wxDocument* doc, long flags) override;
  void OnDraw(wxDC*) override {}
  bool OnClose(bool deleteWindow) override;
  wxString GetEditorPath() const override { return m_path; }
  void SetEditorPath(const wxString& path) override { m_path = path; }
  void GoToLine(int line) override { lines.push_back(line); }
  void SelectFindResult(int line, const wxString& text) override {
    lines.push_back(line);
    selected.push_back(text);
  }
  void FocusEditor() override { ++focused; }
  std::vector<int> lines;
  std::vector<wxString> selected;
  int focused = 0;

 private:
  wxString m_path;
  wxDECLARE_DYNAMIC_CLASS(TestCodeView);
};

// Writes the Windows project "demo" below `dir` (demo/demo.qkproj, its
// window file, the start source demo.q holding `source` after a byte-order
// mark, and the folders 资源, 编译 and 生成) and makes it the current project.
// Returns the path of demo.q.
std::filesystem::path UseDemoProject(const qk::test::TempDir& dir, const std::string& source);

// Records what would have been handed to the desktop (web addresses, files,
// programs) instead of opening it.
struct LaunchRecorder {
  LaunchRecorder() {
    SetLaunchHandler([this](LaunchKind kind, const wxString& target) {
      launched.push_back({kind, target});
      return true;
    });
  }
  ~LaunchRecorder() { SetLaunchHandler({}); }
  std::vector<std::pair<LaunchKind, wxString>> launched;
};

class FrameTest : public qk::test::GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Destroys the frame (saving its layout) and makes a new one.
  void Restart();
  void MakeFrame();
  void DestroyFrame();
  // Sends a command as a ribbon button or a key does.
  void Command(int id);
  // Clicks the ribbon button of the command through the X server, as the
  // author does: on the shown page, a collapsed panel opened first. False
  // when no panel there has the button.
  bool ClickRibbonButton(int id);
  // The check mark the update handlers give a command now.
  bool Checked(int id);
  bool Enabled(int id);
  // Code views open now.
  std::vector<TestCodeView*> CodeViews();
  // The real code document and view in place of the recording ones, wired
  // to the frame as the program wires them, with the default settings.
  void UseCodeEditor();

  std::unique_ptr<qk::test::TempDir> home;
  wxDocManager* manager = nullptr;
  CDocRegistry registry;
  CMainFrame* frame = nullptr;
  wxConfigBase* oldConfig = nullptr;
};
