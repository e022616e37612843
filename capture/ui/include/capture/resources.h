// LXPryx's own pictures (compiled in) and the program-wide things its
// windows share: the hand-off files, the image editor, the arrow-key nudge.
#pragma once

#include <wx/eventfilter.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/toplevel.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imagewidgets/widgets.h"
#include "shellwidgets/colourref.h"

namespace lx {

// The green of the pages' hints and status lines.
constexpr ColourRef kLxHintColour = MakeColourRef(6, 121, 50);

// Picture ids: the program icon, the page icon strip (six 32 x 32 images),
// the pick icon idle and held, and its cursor.
constexpr int kIdProgramIcon = 128;
constexpr int kIdPageIcons = 132;
constexpr int kIdPickIdle = 163;
constexpr int kIdPickHeld = 164;
constexpr int kIdPickCursor = 165;
constexpr int kIdArrowIcon = 144;  // the magnifier's arrow pointer
constexpr int kIdChooseWindow = 139;  // the "选择句柄" buttons' picture
constexpr int kIdChildWindow = 172;   // the child-window tree's item icon
// The screenshot window's cursors and the picture behind its help box.
constexpr int kIdCaptureCursor = 151;
constexpr int kIdCursorTopLeft = 152;   // top-left and bottom-right handles
constexpr int kIdCursorTopRight = 153;  // top-right and bottom-left handles
constexpr int kIdCursorMove = 154;
constexpr int kIdCursorLeftRight = 155;
constexpr int kIdCursorTopBottom = 156;
constexpr int kIdHelpPicture = 157;
// The toolkit's menu ids stay below 32767: menu entries carry the command id
// less this base.
constexpr int kLxMenuBase = 30000;
inline int LxMenuItemId(int command) { return command - kLxMenuBase; }
inline int LxCommandOfMenuItem(int item) { return item + kLxMenuBase; }

wxImage LxImage(int id);
// The look of LXPryx's drag-to-pick icons.
MyPicLook LxPickLook();

// The image editor of the profile (LXDATA EDITOR, default "xdg-open"),
// started with the one argument `path`; false when it cannot be started.
// LXPryx does not wait for it.
bool StartImageEditor(const std::string& path);

// An arrow key's key-down anywhere in the program moves the pointer by one
// pixel in its direction and reaches no control. Installed while it lives.
class CLxArrowNudge : public wxEventFilter {
 public:
  CLxArrowNudge();
  ~CLxArrowNudge() override;
  int FilterEvent(wxEvent& event) override;
};

// Makes the toolkit, once it starts, read the pointer through the X core
// protocol instead of the input extension: the picture view confines the
// pointer with a core pointer grab, which the server refuses while the
// toolkit holds a grab of the extension's kind. Call before the toolkit
// starts (LXPryx's main does).
void UseCoreDeviceEvents();

// The window's close box (and the system's close) hides it; a close that
// cannot be refused destroys it.
void HideOnClose(wxTopLevelWindow* window);

// The caption of LXPryx's message boxes.
inline wxString LxCaption() { return "LXPryx"; }

}  // namespace lx
