// The picture finder: searches the screen for template pictures (BMP files)
// the way a script's picture search does, with a per-channel colour offset,
// a similarity and a transparent colour taken from the template's corners.
// Pixels are 32-bit values with red in the low byte, then green, then blue,
// rows top to bottom. UI thread (the template message box).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lx {

// The most columns and rows of the screen that are searched, from 0.
constexpr int kFinderSearchLimit = 2000;

struct FinderState {
  int templateWidth = 0, templateHeight = 0;
  std::vector<uint32_t> templatePixels;
  int screenWidth = 0, screenHeight = 0;
  std::vector<uint32_t> screenPixels;
  uint8_t offsetRed = 0, offsetGreen = 0, offsetBlue = 0;
  int tolerance = 0;  // the largest allowed sum of the three channel differences
  int firstColumn = 0, lastColumn = -1, firstRow = 0, lastRow = -1;  // inclusive
};

// 0.5 49, 0.6 38, 0.7 29, 0.8 18, 0.9 9; any other value 0.
int ToleranceForSimilarity(double similarity);

// Reads the template at `path` (a 24- or 32-bit BMP); false when it cannot.
bool LoadPictureTemplate(const std::string& path, FinderState& state);
// The same on the file's bytes.
bool LoadPictureTemplateBytes(std::string_view bytes, FinderState& state);
// The whole screen into the state; false without a screen.
bool GrabScreenPixels(FinderState& state);

// True when the template matches with its top-left at (col, row) of the
// screen; `firstRow` is the first template row to test, `transparent` the
// colour that is skipped.
bool MatchTransparentAt(const FinderState& state, uint32_t transparent, int firstRow, int row, int col);
bool MatchOpaqueAt(const FinderState& state, int row, int col);

// Scans the screen of the state for the loaded template, top to bottom,
// left to right, inside the search area; a template whose four corners
// differ is told with the box "目标图片不是透明图，..." and matched opaque.
bool ScanForTemplate(const FinderState& state, int& x, int& y);
// Loads one template and scans for it.
bool FindOnePicture(const std::string& path, FinderState& state, int& x, int& y);

// Sets the offsets (from the COLORREF `offset`), the tolerance and the
// search area, then tries the paths of the "|" list in order on the screen
// already held by the state. The index of the first found, else -1; x and y
// receive its top-left corner only when one is found.
int FindPictureOnScreen(int& x, int& y, FinderState& state, const std::string& paths, uint32_t offset,
                        double similarity);
// The same on a copy of the screen taken now; -1 when it cannot be read.
int FindPicture(int& x, int& y, FinderState& state, const std::string& paths, uint32_t offset, double similarity);

// The scan as plainly written: one pixel at a time, each value unpacked into
// its channels (the benchmark's baseline; same results as ScanForTemplate
// without the message box).
bool ScanForTemplatePlain(const FinderState& state, int& x, int& y);

}  // namespace lx
