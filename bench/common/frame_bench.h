// Runs a benchmark on a shown frame inside the toolkit's own event loop, so
// the frame is realised before the first measurement.
#pragma once

#include <wx/app.h>
#include <wx/frame.h>

#include <functional>

namespace qk::bench {

class FrameBenchApp : public wxApp {
 public:
  FrameBenchApp(wxString title, wxSize size, std::function<int(wxFrame*)> run)
      : title_(std::move(title)), size_(size), run_(std::move(run)) {}
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, title_, wxDefaultPosition, size_);
    frame->Show();
    CallAfter([this, frame] {
      result_ = run_(frame);
      frame->Destroy();
      ExitMainLoop();
    });
    return true;
  }
  int OnExit() override { return result_; }

 private:
  wxString title_;
  wxSize size_;
  std::function<int(wxFrame*)> run_;
  int result_ = 0;
};

// `run`'s result is the program's exit status.
inline int RunOnFrame(int argc, char** argv, const wxString& title, wxSize size, std::function<int(wxFrame*)> run) {
  wxApp::SetInstance(new FrameBenchApp(title, size, std::move(run)));
  wxEntryStart(argc, argv);
  if (!wxTheApp->CallOnInit()) return 1;
  wxTheApp->OnRun();
  const int result = wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}

}  // namespace qk::bench
