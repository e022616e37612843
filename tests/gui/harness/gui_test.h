// Helpers for tests that show real windows (under Xvfb in CI).
#pragma once

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qk::test {

// Runs the event loop for about `ms` milliseconds (pending events, idle, timers).
void PumpEvents(int ms = 50);
// Pumps until `done()` is true or `timeoutMs` passes; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);

// Saves what the window shows on the screen as a PNG (for a person to look
// at), once it is on the screen and has been drawn; our own windows above it
// (an open menu, a box) are in the picture, other programs' windows never. The
// file goes to $QK_SCREENSHOT_DIR, else build/screenshots. Returns the path.
// A window that is not shown or not drawn, or a picture of one colour, fails
// the test: a screenshot that shows nothing shows a fault.
std::string SaveScreenshot(wxWindow* window, const std::string& name);
// The same for a toolkit window that is no wx window (a native message box):
// the top-level window of the widget.
std::string SaveScreenshot(WXWidget widget, const std::string& name);

// True when every pixel has the same colour (fully transparent pixels count
// as one colour whatever they carry); true for an invalid image.
bool IsOneColour(const wxImage& image);
// Checks a set of pictures shipped together (named for the messages): none
// is of one colour, no two are alike.
void ExpectDistinctPictures(const std::vector<std::pair<std::string, wxImage>>& pictures);

// What is wrong with the layout of the window's shown children: one that
// reaches outside the window's client area, two that overlap. Each fault is
// one line naming the controls (their labels, else their class) and their
// rectangles; empty when the layout fits.
std::vector<std::string> LayoutFaults(wxWindow* window);

// Calls `step` from a timer every `ms` milliseconds until it returns true:
// how a test acts while a modal loop it started (a popup menu, a modal box)
// holds the event loop.
class TimerSteps : public wxTimer {
 public:
  explicit TimerSteps(std::function<bool()> step, int ms = 50) : step_(std::move(step)) { Start(ms); }
  void Notify() override {
    if (step_()) Stop();
  }

 private:
  std::function<bool()> step_;
};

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
