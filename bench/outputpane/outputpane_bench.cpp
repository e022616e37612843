// The output pane under a flood of rows: 100,000 rows added by a worker thread
// while the UI thread keeps running, and 100,000 added on the UI thread.
// Reports the cost of one AddLine on the worker, how long until the list
// shows every row, and the longest the UI thread was kept from handling a
// timer tick meanwhile. Run under Xvfb:
//   xvfb-run -a build/bench/outputpane/bench_outputpane
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/wx.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/uithread.h"
#include "frame/outputwnd.h"
#include "ui_pump.h"

using Clock = std::chrono::steady_clock;

namespace {
using qk::bench::Ms;
using qk::bench::PumpUntil;
constexpr int kRows = 100000;

class BenchApp : public wxApp {
 public:
  bool OnInit() override {
    qk::SetUiThread();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "output pane", wxDefaultPosition, wxSize(1000, 600));
    auto* pane = new COutputWnd(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(pane, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    CallAfter([this, frame, pane] {
      Run(pane);
      frame->Destroy();
    });
    return true;
  }

  void Run(COutputWnd* pane) {
    CQKListCtrl* list = pane->outputList();
    PumpUntil([] { return true; });

    // 1. A worker floods the list.
    std::vector<wxString> texts;
    texts.reserve(kRows);
    for (int i = 0; i < kRows; ++i) texts.push_back(wxString::Format(">编译 %06d: 正在处理 main.q 的第 %d 行", i, i));
    std::atomic<bool> workerDone{false};
    double perRowUs = 0, worstRowUs = 0;
    auto start = Clock::now();
    std::thread worker([&] {
      auto t0 = Clock::now();
      for (int i = 0; i < kRows; ++i) {
        auto a = Clock::now();
        pane->AddLine(texts[i], i % 50 == 0);
        worstRowUs = std::max(worstRowUs, std::chrono::duration<double, std::micro>(Clock::now() - a).count());
      }
      perRowUs = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / kRows;
      workerDone = true;
    });
    double worstGap = PumpUntil([&] { return workerDone && list->GetItemCount() == kRows; });
    double shown = Ms(Clock::now() - start);
    worker.join();
    std::printf("worker: AddLine %.3f us per row (slowest %.1f us), all %d rows shown after %.1f ms, "
                "longest UI pause %.1f ms\n",
                perRowUs, worstRowUs, kRows, shown, worstGap);

    // 2. Scrolling to the top and back to the end of the full list.
    auto s0 = Clock::now();
    list->EnsureVisible(0);
    list->Update();
    list->EnsureVisible(kRows - 1);
    list->Update();
    std::printf("scroll through %d rows: %.1f ms\n", kRows, Ms(Clock::now() - s0));

    // 3. The same number of rows on the UI thread.
    pane->ClearOutput();
    auto u0 = Clock::now();
    for (int i = 0; i < kRows; ++i) pane->AddLine(texts[i], false);
    double uiAdd = Ms(Clock::now() - u0);
    PumpUntil([&] { return list->GetItemCount() == kRows; });
    std::printf("UI thread: AddLine %.3f us per row, shown after %.1f ms\n", uiAdd * 1000 / kRows,
                Ms(Clock::now() - u0));

    // 4. Clearing the full list.
    auto c0 = Clock::now();
    pane->ClearOutput();
    list->Update();
    std::printf("clear %d rows: %.2f ms\n", kRows, Ms(Clock::now() - c0));
  }
};
}  // namespace

wxIMPLEMENT_APP(BenchApp);
