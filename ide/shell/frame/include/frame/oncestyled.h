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

// A notebook's tab strips are windows the notebook makes for itself, of the
// toolkit's own kind: each device context made on one (for every tab shown,
// measured or scrolled to) asked GTK for the strip's font and colours again.
// Once its pages are in, each strip of the notebook that has none of its own
// is given the font and colours GTK gave the first strip styled so: a strip in
// a notebook is styled alike wherever the notebook is, so nothing drawn
// changes.
inline void StyleTabStripsOnce(wxAuiNotebook* notebook) {
  for (wxWindow* child : notebook->GetChildren()) {
    auto* strip = dynamic_cast<wxAuiTabCtrl*>(child);
    if (!strip || strip->UseBgCol()) continue;
    struct Look {
      wxFont font;
      wxColour background, foreground;
    };
    static const Look look{strip->GetFont(), strip->GetBackgroundColour(), strip->GetForegroundColour()};
    strip->SetOwnFont(look.font);
    strip->SetOwnBackgroundColour(look.background);
    strip->SetOwnForegroundColour(look.foreground);
  }
}

// Makes a notebook's first tab strip before its first page and styles it as
// above: each page added is selected, and each selection measures the strip
// through a device context, which would otherwise ask GTK for its look.
inline void MakeStyledTabStrip(wxAuiNotebook* notebook) {
  notebook->GetActiveTabCtrl();
  StyleTabStripsOnce(notebook);
}
