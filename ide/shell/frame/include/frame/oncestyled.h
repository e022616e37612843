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
