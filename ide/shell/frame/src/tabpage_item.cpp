#include "frame/colorstatic.h"

void InitTabPageRecord(TABPAGE_ITEM& item) {
  item.page = nullptr;
  item.backColour = kDesignButtonFace;
  item.backImage.clear();
  item.title.clear();
}
