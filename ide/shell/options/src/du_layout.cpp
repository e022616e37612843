#include "du_layout.h"

#include <algorithm>

void DuLayout::Row(int heightDu, int gapDu) {
  if (!row_.empty()) EndRow();
  rowMin_ = Px(0, heightDu).y;
  gap_ = bottom_ > 0 ? Px(0, gapDu).y : 0;
}

void DuLayout::Put(wxWindow* window, int xDu, int wDu, int hDu) {
  const wxSize best = window->GetBestSize();
  wxSize size(std::max(wDu > 0 ? Px(wDu, 0).x : 0, best.x), std::max(hDu > 0 ? Px(0, hDu).y : 0, best.y));
  int x = Px(xDu, 0).x;
  if (!row_.empty()) {
    const Item& left = row_.back();
    x = std::max(x, left.x + left.size.x + Px(2, 0).x);
  }
  row_.push_back({window, x, size});
}

void DuLayout::EndRow() {
  if (row_.empty()) return;
  int height = rowMin_;
  for (const Item& it : row_) height = std::max(height, it.size.y);
  const int top = std::max(y_, bottom_ + gap_);
  for (const Item& it : row_) {
    it.window->SetSize(it.x, top + (height - it.size.y) / 2, it.size.x, it.size.y);
    right_ = std::max(right_, it.x + it.size.x);
  }
  bottom_ = top + height;
  y_ = bottom_;
  row_.clear();
}

wxSize DuLayout::Needed(const wxSize& minDu) const {
  const wxPoint min = Px(minDu.x, minDu.y);
  const wxPoint margin = Px(7, 7);
  return wxSize(std::max(min.x, right_ + margin.x), std::max(min.y, bottom_ + margin.y));
}
