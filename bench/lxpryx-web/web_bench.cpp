// LXPryx's web-element count and mouse-shape code against baselines in the
// same run: the count of "tag:DIV&class:row" on a page of 10,000 elements,
// snapshot through the page script, JSON reading and matching included,
// against the same count done by a page script alone (querySelectorAll and
// a loop, through the same RunScript); the cursor's feature code against
// XFixesGetCursorImage alone. Prints the figures; fails when a goal (3
// times, 1.5 times the baseline) is missed or the results disagree.
#include <wx/app.h>
#include <wx/webview.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "capture/mouseshape.h"
#include "capture/webmatch.h"
#include "capture/windows.h"
#include "median_time.h"
#include "platform/cursor_x11.h"
#include "ui_pump.h"

namespace {

namespace fs = std::filesystem;

// 10,000 elements: html, head, title, body, then 9,996 more, every third a
// DIV of class "row".
std::string FixturePage() {
  std::string out = "<!DOCTYPE html><html><head><title>bench</title></head><body>";
  for (int i = 0; i < 9996; ++i) {
    if (i % 3 == 0) out += "<div class=' row '>r</div>";
    else if (i % 3 == 1) out += "<span class='row'>s</span>";
    else out += "<p class='cell'>p</p>";
  }
  return out + "</body></html>";
}

const char* const kScriptCount =
    "(function(){var all=document.querySelectorAll('*'),n=0;"
    "for(var i=0;i<all.length;i++){var e=all[i];"
    "if(e.tagName.trim().toLowerCase()!=='div')continue;"
    "var c=(typeof e.className==='string'?e.className:'').trim().toLowerCase();"
    "if(c&&c==='row')n++;}return String(n);})()";

bool g_ok = false;

bool RunBench(lx::CLxWebFrame* frame) {
  bool ok = true;
  const wxString feature = "tag:DIV&class:row";
  int count = -1;
  std::string script;
  const auto [countMs, scriptMs] = qk::bench::MedianPairMs(
      [&] {
        std::string json;
        count = -1;
        if (!frame->Run(lx::WebSnapshotCall(feature), json)) return;
        if (const auto page = lx::ReadWebModel(json)) count = lx::CountMatches(*page, feature);
      },
      [&] { frame->Run(kScriptCount, script); }, 15);
  std::printf("count on 10,000 elements (snapshot, read, match): %.2f ms, page script alone: %.2f ms, %.2fx "
              "(%d and %s matches)\n",
              countMs, scriptMs, countMs / scriptMs, count, script.c_str());
  ok = ok && count == 3332 && script == "3332" && countMs <= 3 * scriptMs;

  int code = -1;
  const auto [codeMs, bareMs] = qk::bench::MedianPairMs(
      [&] {
        const auto c = qk::screen::CurrentCursorImage();
        code = c ? lx::MouseShapeCode(lx::DrawCursorShape(c->argb.data(), c->width, c->height)) : -1;
      },
      [&] { qk::screen::ReadCursorImageOnly(); }, 201);
  std::printf("cursor feature code: %.3f ms, XFixesGetCursorImage alone: %.3f ms, %.2fx (code %d)\n", codeMs, bareMs,
              codeMs / bareMs, code);
  ok = ok && code >= 0 && codeMs <= 1.5 * bareMs;
  std::printf("%s\n", ok ? "goals met" : "GOAL MISSED");
  return ok;
}

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    ::setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 1);
    m_dir = fs::temp_directory_path() / ("lxpryx-web-bench-" + std::to_string(getpid()));
    fs::create_directories(m_dir);
    setenv("HOME", m_dir.c_str(), 1);
    std::ofstream(m_dir / "page.html") << FixturePage();
    m_frame = new lx::CLxWebFrame(nullptr);
    m_frame->Show();
    m_frame->Open("file://" + (m_dir / "page.html").string());
    CallAfter([this] {
      const auto start = std::chrono::steady_clock::now();
      qk::bench::PumpUntil([&] {
        return (m_frame->scriptedLoads() > 0 && !m_frame->loading()) ||
               std::chrono::steady_clock::now() - start > std::chrono::seconds(30);
      });
      if (m_frame->scriptedLoads() > 0) g_ok = RunBench(m_frame);
      else std::printf("the page did not load\n");
      m_frame->Destroy();
      fs::remove_all(m_dir);
      ExitMainLoop();
    });
    return true;
  }

 private:
  fs::path m_dir;
  lx::CLxWebFrame* m_frame = nullptr;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
  wxEntry(argc, argv);
  return g_ok ? 0 : 1;
}
