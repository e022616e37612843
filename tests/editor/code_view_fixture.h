// Code documents opened for real in a test: a code template over a plain
// parent frame, the file opened as the application's document registry opens
// it (the view re-formats it), everything closed again after the test.
#pragma once

#include <wx/app.h>
#include <wx/docview.h>

#include <filesystem>

#include "editor/codedoc.h"
#include "frame/childframe.h"
#include "gui_test.h"

namespace qk::test {

class CodeViewFixture : public GuiTest {
 protected:
  void SetUp() override {
    manager_ = new wxDocManager;
    template_ = new wxDocTemplate(manager_, "QK Files (*.q)", "*.q", "", "q", "QK.Document", "CQKView",
                                  CLASSINFO(CQKDoc), CLASSINFO(CQKView));
    frame_ = new QKParentFrameBase(manager_, nullptr, wxID_ANY, "QK", wxDefaultPosition, wxSize(900, 600));
    wxTheApp->SetTopWindow(frame_);
    frame_->Show();
  }
  void TearDown() override {
    manager_->CloseDocuments(true);
    frame_->Destroy();
    PumpEvents(20);
    delete manager_;
    GuiTest::TearDown();
  }

  // Opens the file; null when it cannot be opened.
  CQKDoc* Open(const std::filesystem::path& p) {
    const wxString path = wxString::FromUTF8(p.string());
    wxDocument* doc = template_->CreateDocument(path, wxDOC_SILENT);
    if (doc && !doc->OnOpenDocument(path)) {
      doc->DeleteAllViews();
      return nullptr;
    }
    PumpEvents(20);
    return dynamic_cast<CQKDoc*>(doc);
  }

  wxDocManager* manager_ = nullptr;
  wxDocTemplate* template_ = nullptr;
  QKParentFrameBase* frame_ = nullptr;
};

}  // namespace qk::test
