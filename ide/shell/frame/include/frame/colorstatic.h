// A label with its own text and background colours (colour swatches, previews
// and coloured labels of the option pages, the device dialogs and the image
// assistant), and the page record of the tab items editor.
#pragma once

#include <wx/brush.h>
#include <wx/control.h>

#include "base/settings.h"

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
  wxBrush m_brush;
  ColourRef m_bkColour;
  ColourRef m_textColour = kDefaultTextColour;
  bool m_centred = false;
};

// A colour value 0x00BBGGRR as the toolkit's colour, and back.
wxColour ColourFromRef(ColourRef colour);
ColourRef RefFromColour(const wxColour& colour);

// The button-face colour the designer writes into window texts: a fixed value,
// never the desktop theme's, so designs read the same everywhere.
constexpr ColourRef kDesignButtonFace = 0x00F0F0F0;

class CQKTabPage;

// One page of a tab control as the tab items editor lists it.
struct TABPAGE_ITEM {
  CQKTabPage* page = nullptr;  // the designer's page window; null for a page still to be made
  ColourRef backColour = kDesignButtonFace;
  wxString backImage;  // the page's background image name, empty for none
  wxString title;      // the tab's text
};

void InitTabPageRecord(TABPAGE_ITEM& item);
