// Inside LXPryx's windows: menus 147 and 149 as the picture view and the
// full-screen view each build their own, and the toolkit's display.
#pragma once

#include <wx/menu.h>
#include <wx/window.h>

#include "capture/resources.h"
#include "capture/viewcore.h"
#include "imagecore/picture.h"

namespace lx {

// Menu entries carry the command id less the toolkit's base.
inline int M(int command) { return LxMenuItemId(command); }

// Menu 147's first submenu into `selection`, menu 149's into `point`.
void BuildPictureMenus(wxMenu& selection, wxMenu& point);

class CMyInterfacePropSheet;

// 32774 and 32775 on a cut of the picture: written to the hand-off file
// "qktemp.bmp", then opened in the image editor (32774) or handed to the
// transparent-picture page, which becomes the active page (32775). Nothing
// when the file cannot be written.
void HandOverSelection(int id, const qk::image::RgbPicture& cut, CMyInterfacePropSheet* sheet);

}  // namespace lx
