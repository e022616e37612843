// The arithmetic of the editor's tip windows, without a display: the box a
// measured text needs, where the completion item tip and the variable tip
// go, the rounded outline of the variable tip, the wrapping of a variable's
// value, and what a relayed key or mouse event does to a tip.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

// The outer box of a tip for a text of `extent` (the text's measured size):
// the extent grown by 12 on each side horizontally and 10 vertically, then 25
// taller.
wxSize TipBoxSize(const wxSize& extent);

// The variable tip's outline inside its box: (0, 0) to (w - 8, h - 33).
wxRect TipRegionRect(const wxSize& box);

// A tip's size cut to the screen's: a window as large as a text of any
// length would need can exceed what the display server takes (a longer text
// is cut off).
wxSize FitTipToScreen(const wxSize& size, const wxSize& screen);

// Where the completion item tip asks to appear: the list's right edge and
// its top less 10, the list's top being moved down to the selected item (the
// tip then goes 10 lower, level with that item).
wxPoint InfoTipOrigin(const wxRect& listRect);
// The completion item tip's window for a text of `extent` asked at `origin`:
// at (origin x, origin y + 10), (w - 12) x (h - 35). It is never moved inside
// the screen, and never larger than `screen` (a longer text is cut off).
wxRect InfoTipWindowRect(const wxPoint& origin, const wxSize& extent, const wxSize& screen);
// The variable tip's window for a text of `extent` asked at `origin` (the
// cursor): moved left to screen width - w when it would leave the screen on
// the right, up to screen height - h when it would leave it at the bottom
// (never past the screen's left or top edge), then 10 lower; w x h, but
// never larger than the screen (a longer text is cut off).
wxRect DebugTipWindowRect(const wxPoint& origin, const wxSize& extent, const wxSize& screen);

// The spans of a rounded rectangle of `size` with a corner ellipse of
// `ellipse`, one rectangle per row (as a region is built from them). Rows
// that a corner cuts are narrower; the middle rows are one tall rectangle.
std::vector<wxRect> RoundRectSpans(const wxSize& size, const wxSize& ellipse);
// The one-pixel frame just inside the outline the spans make: per row, the
// pixels with a neighbour above, below, left or right outside the outline.
std::vector<wxRect> SpanFrame(const std::vector<wxRect>& spans);

// Characters per line of a variable tip: the room right of the cursor
// divided by the text's average character width (extent width / character
// count). At least 1, whatever the inputs (an empty text, a zero width, a
// cursor at or past the screen's right edge).
int TipCharsPerLine(int extentWidth, int charCount, int screenWidth, int cursorX);
// The variable tip's text with "\r\n" put before each character that
// reaches `charsPerLine` columns; a character of code 160 or more counts two
// columns, CR and LF start the count again.
wxString WrapTipText(const wxString& text, int charsPerLine);

// What a relayed event is, as the tips tell them apart.
enum class TipEventKind { KeyDown, KeyUp, MouseMove, LeftDown, RightDown, MiddleDown, LeftUp, Other };

// The completion item tip's answer to a relayed event.
enum class InfoTipAction {
  Nothing,
  Remove,  // the view's list is closed: its entry goes, the tip hides
  Show,    // show the entry's text at the list's right edge after the delay
  Hide,    // hide the window, keep the entry
};
// `hasEntry`: the active view's window has a text registered; `listOpen`:
// its completion list is open.
InfoTipAction DecideInfoTipRelay(TipEventKind kind, bool hasEntry, bool listOpen);

// The variable tip's answer to a relayed event.
enum class DebugTipAction {
  Nothing,
  Hide,         // hide the window
  HideAndShow,  // hide it, and show the text of the window under the cursor there after the delay
};
// `cursor` the mouse now, `origin` where the tip was asked last;
// `hasEntryUnderCursor`: the window under the cursor has a text registered.
DebugTipAction DecideDebugTipRelay(TipEventKind kind, const wxPoint& cursor, const wxPoint& origin,
                                   bool hasEntryUnderCursor);
