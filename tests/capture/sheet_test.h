// The fixture of LXPryx's page tests: a home and runtime folder of the
// test's own, timers the test fires itself, and the main sheet opened at the
// bottom right with the magnifier out of the way.
#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "capture/windows.h"
#include "gui_test.h"
#include "manual_timers.h"
#include "temp_dir.h"

namespace lx::test {

class SheetTest : public qk::test::GuiTest {
 protected:
  void SetUp() override {
    ::setenv("HOME", home.str().c_str(), 1);
    runtime = home.str() + "/run";
    std::filesystem::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    previous = qk::SetUiTimerSource(&timers);
  }
  void TearDown() override {
    lx::SetWindowListRunner({});
    lx::SetLxClipboardWriter({});
    if (sheet) sheet->Destroy();
    qk::test::PumpEvents(100);
    qk::SetUiTimerSource(previous);
    GuiTest::TearDown();
  }
  // The sheet at the bottom right, the magnifier out of the way, `page` shown.
  lx::CMyInterfacePropSheet* Open(int page) {
    sheet = new lx::CMyInterfacePropSheet(nullptr);
    sheet->Show();
    qk::test::PumpUntil([&] { return sheet->IsShownOnScreen(); });
    sheet->Move(880, 380);
    sheet->picker()->Move(1300, 0);
    sheet->book()->SetSelection(static_cast<size_t>(page));
    qk::test::PumpEvents(200);
    return sheet;
  }

  qk::test::TempDir home;
  std::string runtime;
  qk::test::ManualTimers timers;
  qk::IUiTimerSource* previous = nullptr;
  lx::CMyInterfacePropSheet* sheet = nullptr;
};

}  // namespace lx::test
