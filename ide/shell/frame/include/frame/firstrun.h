// The first-run notice: shown once, from the main frame's creation, when the
// run has a settings file. The application registers the notice that shows
// the dialog (base/services.h); tests register one that answers it.
#pragma once

class wxWindow;

class IFirstRunNotice {
 public:
  virtual ~IFirstRunNotice() = default;
  // Shows the notice modally over `parent`.
  virtual void ShowNotice(wxWindow* parent) = 0;
};

// With a settings file for the run and [OPEN] FRIST empty: writes "FALSE"
// there first (a crash while the notice is open does not show it again),
// then shows the notice through the registered IFirstRunNotice. Without a
// settings file nothing is shown: it could never be remembered. True when the
// notice was due.
bool ShowFirstRunNoticeOnce(wxWindow* parent);
