// The harness's side of screenshots: the X server keeps every top-level
// window's contents apart (so windows of tests running beside ours, or a window
// above, never end up in a screenshot), and reads back what our own windows
// show of a screen area.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

namespace qk::test {

// Asks the X server to keep each top-level window's contents in a picture of
// its own (the Composite extension's automatic redirection). Called once,
// after the toolkit has opened its display.
void StartScreenGrabs();

// What the screen shows of this program's windows in `area` (screen
// coordinates), composed bottom to top from the window `bottom` (an X window
// id) upwards. Parts no window of ours covers stay black. Invalid when nothing
// could be read.
wxImage GrabOwnWindows(unsigned long bottom, const wxRect& area);

}  // namespace qk::test
