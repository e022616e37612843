// A window that asks the toolkit for its default colours and font once per
// kind of window. The toolkit's windows measure with a new device context for
// nearly every button, tab and panel, and each context asks its window for its
// font and colours; without explicit ones GTK answers by looking the widget's
// style up again, which made most of the ribbon's and the pane tabs' start-up.
// Every window of a kind has the same defaults, so what is drawn does not
// change. A window whose base class's constructor measures (wxAuiNotebook)
// is made with the default constructor and Create, so that its measuring
// already asks this class.
#pragma once

#include <wx/aui/auibook.h>
#include <wx/window.h>

template <class Base>
class OnceStyledWindow : public Base {
 public:
  using Base::Base;
  wxVisualAttributes GetDefaultAttributes() const override {
    static const wxVisualAttributes attributes = Base::GetDefaultAttributes();
    return attributes;
  }
};

// A notebook's tab strip is a window the notebook makes for itself, of the
// toolkit's own kind: each device context made on it (for every tab shown,
// measured or scrolled to) asked GTK for the strip's font and colours again.
// The strip is made here, as the first page would make it, and its font and
// colours are asked once and given to it as its own, so nothing drawn
// changes. A strip made later (a tab dragged aside) asks as before.
inline void MakeTabStripStyledOnce(wxAuiNotebook* notebook) {
  wxAuiTabCtrl* strip = notebook->GetActiveTabCtrl();
  if (!strip) return;
  strip->SetOwnFont(strip->GetFont());
  strip->SetOwnBackgroundColour(strip->GetBackgroundColour());
  strip->SetOwnForegroundColour(strip->GetForegroundColour());
}
