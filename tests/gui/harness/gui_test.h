// Helpers for tests that show real windows (under Xvfb in CI).
#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>
#include <wx/window.h>

#include <string>
#include <vector>

namespace qk::test {

// Runs the event loop for about `ms` milliseconds (pending events, idle, timers).
void PumpEvents(int ms = 50);
// Pumps until `done()` is true or `timeoutMs` passes; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Saves what the window shows as a PNG (for a person to look at). The file
// goes to $QK_SCREENSHOT_DIR, else build/screenshots. Returns the path.
std::string SaveScreenshot(wxWindow* window, const std::string& name);

struct RecordedBox {
  wxString text;
  wxString caption;
  long style;
};

// Records every message box instead of showing it, answering `answer` (or
// the default answer when 0).
class MessageBoxRecorder {
 public:
  explicit MessageBoxRecorder(int answer = 0);
  ~MessageBoxRecorder();
  const std::vector<RecordedBox>& boxes() const { return boxes_; }
  void set_answer(int answer) { answer_ = answer; }

 private:
  std::vector<RecordedBox> boxes_;
  int answer_;
};

// A test fixture with a message-box recorder and event pumping between tests.
class GuiTest : public ::testing::Test {
 protected:
  void TearDown() override { PumpEvents(10); }
  MessageBoxRecorder boxes;
};

}  // namespace qk::test
