// The floor for start-up: what any IDE's main window needs at the least, a
// frame with a menu bar, a status bar, an AUI manager, a styled text control
// as its centre pane and one side pane. It maps its window and waits to be
// ended.
#include <wx/aui/aui.h>
#include <wx/stc/stc.h>
#include <wx/treectrl.h>
#include <wx/wx.h>

class FloorApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "floor", wxDefaultPosition, wxSize(1280, 800));
    auto* menus = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(wxID_OPEN, "&Open");
    file->Append(wxID_EXIT, "E&xit");
    menus->Append(file, "&File");
    frame->SetMenuBar(menus);
    frame->CreateStatusBar(2);
    mgr_ = new wxAuiManager(frame);
    auto* stc = new wxStyledTextCtrl(frame, wxID_ANY);
    auto* side = new wxTreeCtrl(frame, wxID_ANY);
    mgr_->AddPane(stc, wxAuiPaneInfo().CenterPane());
    mgr_->AddPane(side, wxAuiPaneInfo().Left().Caption("side").BestSize(220, 400));
    mgr_->Update();
    frame->Bind(wxEVT_CLOSE_WINDOW, [this, frame](wxCloseEvent&) {
      mgr_->UnInit();
      frame->Destroy();
    });
    frame->Show(true);
    return true;
  }
  int OnExit() override {
    delete mgr_;
    return 0;
  }

 private:
  wxAuiManager* mgr_ = nullptr;
};
wxIMPLEMENT_APP(FloorApp);
