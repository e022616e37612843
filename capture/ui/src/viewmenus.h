// Inside LXPryx's windows: menus 147 and 149 as the picture view and the
// full-screen view each build their own, and the toolkit's display.
#pragma once

#include <wx/menu.h>
#include <wx/window.h>

#include "capture/viewcore.h"
#include "imagecore/picture.h"

namespace lx {

// The toolkit's menu ids stay below 32767: menu entries carry the command
// id less this base.
constexpr int kMenuBase = 30000;
inline int M(int command) { return command - kMenuBase; }

// Menu 147's first submenu into `selection`, menu 149's into `point`.
void BuildPictureMenus(wxMenu& selection, wxMenu& point);

// The part of the picture inside the rectangle (clipped to the picture).
qk::image::RgbPicture CropPicture(const qk::image::RgbPicture& picture, const ViewRect& rect);

class CMyInterfacePropSheet;

// 32774 and 32775 on a cut of the picture: written to the hand-off file
// "qktemp.bmp", then opened in the image editor (32774) or handed to the
// transparent-picture page, which becomes the active page (32775). Nothing
// when the file cannot be written.
void HandOverSelection(int id, const qk::image::RgbPicture& cut, CMyInterfacePropSheet* sheet);

// The toolkit's X display (an Xlib Display*) and a window's X window.
void* ToolkitDisplay();
unsigned long XWindowOf(wxWindow* window);

}  // namespace lx
