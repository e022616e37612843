// What the frame's completion item tip asks of a view, in a header of its
// own so that the views need not include the tip windows'.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// A view with a completion list whose item descriptions CXInfoTip shows:
// the code view, beside its wxView base.
class ICompletionTipSource {
 public:
  virtual ~ICompletionTipSource() = default;
  // The window the view's item descriptions are registered for.
  virtual wxWindow* GetCompletionTipWindow() const = 0;
  // Whether the list is open.
  virtual bool IsCompletionActive() = 0;
  // The open list's screen rectangle, its top moved down to the selected item.
  virtual wxRect GetCompletionListRect() = 0;
};
