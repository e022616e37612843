// The start page's cost: listing the shown category of 6 x 50 example
// folders (the others are listed when first shown), building the page
// with 4 recent projects and showing it in an HTML window, against showing
// the finished page alone (the window's own SetPage). Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1600x1000x24" build/bench/startpage/bench_startpage
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "home/startpage_model.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    const fs::path root = fs::temp_directory_path() / ("qk-bench-startpage-" + std::to_string(::getpid()));
    for (const ExampleCategory& c : kExampleCategories)
      for (int i = 0; i < 50; ++i) {
        const fs::path folder = root / "Examples/Windows" / c.folder / ("示例" + std::to_string(i));
        fs::create_directories(folder);
        std::ofstream(folder / ("示例" + std::to_string(i) + ".qkproj")) << "<Project/>";
      }
    const std::vector<wxString> recent = {"/p/一.qkproj", "/p/二.qkproj", "/p/三.qkproj", "/p/四.qkproj"};
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1000, 700));
    auto* html = new wxHtmlWindow(frame);
    frame->Show();
    const wxString root8 = wxString::FromUTF8(root.string());
    const wxString finished = BuildStartPageHtml(MakeStartPageModel(root8, StartPlatform::Windows, recent, "7.0", {}));
    std::vector<double> whole, alone;
    for (int round = 0; round < 41; ++round) {
      auto t0 = Clock::now();
      StartPageModel m = MakeStartPageModel(root8, StartPlatform::Windows, recent, "7.0", {}, true);
      html->SetPage(BuildStartPageHtml(m));
      html->Update();
      auto t1 = Clock::now();
      html->SetPage(finished);
      html->Update();
      auto t2 = Clock::now();
      if (round == 0) continue;  // the file cache warms
      whole.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      alone.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    std::printf("start page made and shown %.2f ms, the finished page shown alone %.2f ms, ratio %.2f (goal 1.5)\n",
                Median(whole), Median(alone), Median(whole) / Median(alone));
    std::error_code ec;
    fs::remove_all(root, ec);
    frame->Destroy();
    return false;
  }
};
}  // namespace

wxIMPLEMENT_APP(BenchApp);
