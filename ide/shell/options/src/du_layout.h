// Places a page's controls from dialog units, row by row. A control keeps at
// least the size its dialog units give it and grows to the size the desktop's
// theme needs; a row is as high as its tallest control, and a control that
// would overlap its left neighbour moves right. So the pages keep the
// arrangement of their dialog units and still fit where the theme's controls
// are larger than the units assume.
#pragma once

#include <wx/window.h>

#include <vector>

class DuLayout {
 public:
  explicit DuLayout(wxWindow* page, int topDu = 7) : page_(page), y_(Px(0, topDu).y) {}

  // Starts a row `heightDu` dialog units high, `gapDu` below the last one.
  void Row(int heightDu, int gapDu = 4);
  // Puts the window at `xDu` of the current row, `wDu` wide (0: its own
  // width) and `hDu` high (0: its own height), centred in the row's height.
  void Put(wxWindow* window, int xDu, int wDu = 0, int hDu = 0);
  // Ends the row: its controls are placed.
  void EndRow();
  // The size the page needs, at least `minDu` dialog units.
  wxSize Needed(const wxSize& minDu) const;
  // Pixels of dialog units of the page.
  wxPoint Px(int xDu, int yDu) const { return page_->ConvertDialogToPixels(wxPoint(xDu, yDu)); }

 private:
  struct Item {
    wxWindow* window;
    int x;
    wxSize size;
  };
  wxWindow* page_;
  int y_;
  int rowMin_ = 0;
  int gap_ = 0;
  int right_ = 0;
  int bottom_ = 0;
  std::vector<Item> row_;
};
