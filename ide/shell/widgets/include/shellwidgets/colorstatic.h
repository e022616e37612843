// A label with its own text and background colours: the colour swatches,
// previews and coloured labels of QK's option pages, device dialogs and image
// assistant, and the status lines and swatches of LXPryx.
#pragma once

#include <wx/brush.h>
#include <wx/control.h>

#include "shellwidgets/colourref.h"

class CColorStatic : public wxControl {
 public:
  CColorStatic(wxWindow* parent, wxWindowID id, const wxString& label = wxString(),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  ~CColorStatic() override;

  // The background becomes the colour at once (redrawn now).
  void SetColor(ColourRef colour);
  // The text colour changes with the next paint.
  void SetTextColor(ColourRef colour);
  // Paints the text in the middle of the label instead of at its top left.
  void SetCentred(bool centred) { m_centred = centred; }
  // Breaks lines that are wider than the label where they reach its edge,
  // as a left-aligned static text of the system does.
  void SetWrapped(bool wrapped) { m_wrapped = wrapped; }
  ColourRef backColour() const { return m_bkColour; }
  ColourRef textColour() const { return m_textColour; }
  const wxBrush& brush() const { return m_brush; }

  // Paints the label into any device context.
  void Draw(wxDC& dc);

  // The label's first colours: the button face and dark red RGB(127, 0, 0).
  static ColourRef DefaultBackColour();
  static constexpr ColourRef kDefaultTextColour = 0x0000007F;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  wxString WrappedLabel(wxDC& dc, int width) const;
  wxBrush m_brush;
  ColourRef m_bkColour;
  ColourRef m_textColour = kDefaultTextColour;
  bool m_centred = false;
  bool m_wrapped = false;
};
