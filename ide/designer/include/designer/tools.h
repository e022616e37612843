// The toolbox's current tool, one value for the whole program: a control
// kind 0 to 17, or 19 for the pointer. The toolbox sets it; the design
// canvases read it and set it back to the pointer after a placement, and a
// right press in a design view does too.
#pragma once

#include <wx/bitmap.h>
#include <wx/cursor.h>

int GetCurrentTool();
void SetCurrentTool(int tool);

// The pictures of the tools, drawn by the program itself.
// The toolbox button's 100 x 16 picture: the tool's sign and its name. The
// pointer (19) and the kinds 0 to 17; an empty bitmap for any other value.
wxBitmap ToolButtonImage(int tool);
// The 32 x 32 placement cursor of a control kind 0 to 17 (a cross with the
// kind's sign below and right of it, hot spot at the cross's centre); the
// picture alone for tests. An invalid image or cursor for any other value.
wxImage ToolCursorImage(int kind);
const wxCursor& ToolCursor(int kind);
