// What the tests of the full-screen capture windows share: a script of
// steps run from a timer while a window's modal loop holds the event loop,
// and a borderless window showing a picture of known pixels under it.
#pragma once

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

#include "gui_test.h"
#include "imagewidgets/frozenscreen.h"

namespace qk::test {

// Steps run one per tick of a timer while a modal loop holds the event loop;
// a step returning false is tried again on the next tick. A dialog still
// running after ten seconds is ended with 99.
class Script : public wxTimer {
 public:
  Script(CFrozenScreenFrame* dialog, std::vector<std::function<bool()>> steps)
      : dialog_(dialog), steps_(std::move(steps)) {
    Start(40);
  }
  void Notify() override {
    if (++ticks_ > 250) {
      ADD_FAILURE() << "the script stopped at step " << next_;
      if (dialog_) dialog_->EndModal(99);
      Stop();
      return;
    }
    if (next_ < steps_.size() && steps_[next_]()) ++next_;
  }
  bool done() const { return next_ == steps_.size(); }

 private:
  CFrozenScreenFrame* dialog_;
  std::vector<std::function<bool()>> steps_;
  size_t next_ = 0;
  int ticks_ = 0;
};

// A step: the window is on the screen and holds the keyboard.
inline std::function<bool()> Covering(CFrozenScreenFrame* d) {
  return [d] { return d->IsShownOnScreen() && d->keyboardHeld(); };
}
// A step that does `f` and is done.
inline std::function<bool()> Do(std::function<void()> f) {
  return [f] {
    f();
    return true;
  };
}

// A borderless window at `at` whose pixel (x, y) of the screen is
// pixel(x, y) (COLORREF), shown before the call returns.
class Background : public wxFrame {
 public:
  Background(const wxPoint& at, const wxSize& size, std::function<uint32_t(int, int)> pixel)
      : wxFrame(nullptr, wxID_ANY, "background", at, size, wxBORDER_NONE | wxFRAME_NO_TASKBAR) {
    wxImage image(size.x, size.y);
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) {
        const uint32_t c = pixel(at.x + x, at.y + y);
        image.SetRGB(x, y, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
      }
    bitmap_ = wxBitmap(image);
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(this);
      dc.DrawBitmap(bitmap_, 0, 0);
    });
    Show();
    PumpUntil([this] { return IsShownOnScreen(); });
    PumpEvents(200);
  }

 private:
  wxBitmap bitmap_;
};

}  // namespace qk::test
