// The image of the pointer's current cursor, read through the server's
// XFixes extension on a connection of this file's own (opened on first use
// from $DISPLAY, kept behind a lock). Toolkit-free.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace qk::screen {

// Cursor images larger than this on either side are refused as damaged.
constexpr int kCursorImageMax = 1024;

struct CursorImage {
  int width = 0;
  int height = 0;
  int xhot = 0;
  int yhot = 0;
  // Premultiplied 0xAARRGGBB, rows top to bottom, width * height of them.
  std::vector<uint32_t> argb;
};

// Whether the server offers XFixes (false without a server).
bool HaveCursorImages();
// The current cursor's image; nothing without a server, without XFixes, or
// when the server's answer has no pixels or a size outside 1..kCursorImageMax.
std::optional<CursorImage> CurrentCursorImage();
// The server's call alone, its answer freed unread (the benchmark's baseline).
bool ReadCursorImageOnly();

}  // namespace qk::screen
