// The design-time look of the form controls: one node painted into a device
// context at its rectangle. The label, the group box, the table and the tab
// control are drawn by our own steps; the others through the toolkit's
// native renderer where it has a drawing, else with plain drawing. Colours
// come from the model's fixed table, never from the desktop theme.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/window.h>

#include <vector>

#include "formmodel/controls.h"

class ControlPainter {
 public:
  // The window the native renderer draws for (its style, its scale).
  explicit ControlPainter(wxWindow* window) : window_(window) {}

  // Paints the node with its rectangle moved by the origin; a tab control
  // also paints the controls of its shown page.
  void Paint(wxDC& dc, const ControlNode& node, const wxPoint& origin = wxPoint(0, 0));

  // Where the tab items of a tab control painted at `box` lie, in page
  // order: the selected one the full header high, the others 2 pixels lower,
  // in as many rows as a multi-line tab control needs (CQKTab::HeaderItems).
  // The DC is left with the items' font.
  static std::vector<wxRect> TabHeaderRects(wxDC& dc, const CQKTab& tab, const wxRect& box);
  // 0x00BBGGRR as a toolkit colour.
  static wxColour Colour(COLORREF c);
  // A toolkit font of the description; the default GUI font when none can be
  // made of it (logged once, never a box).
  static wxFont MakeFont(const LOGFONTW& font);
  // The timer's 20 x 20 design-time picture.
  static const wxBitmap& TimerPicture();

 private:
  wxWindow* window_;
};
