// What the dictionary page computes without its window: the colour rows and
// the description they build, the texts of captured regions, the similarity
// the tests accept, the matrix preview, naming and deleting list items in the
// collection the list shows, and the PC recognition through the run-time
// library loaded by path. Toolkit-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictcore/dictionary.h"
#include "imagecore/picture.h"

namespace qk::dict {

// The colour of a row's text as the description and the binarisation read
// it (0xRRGGBB): "FF" is 0000FF, "ff0000" and "FF0000" are the same.
uint32_t RowColour(std::u16string_view colourText);

// One colour row of the page: its colour and tolerance texts as typed and
// whether its check box is on.
struct ColourRow {
  std::u16string colour;
  std::u16string tolerance;
  bool enabled = false;
};
constexpr int kColourRows = 10;
// colour-tolerance of each ticked row in order, joined by "|"; the texts
// stay as typed. Empty when no row is ticked.
std::u16string BuildColourDescription(const std::vector<ColourRow>& rows);

// A screen rectangle, right and bottom as the region capture reports them.
struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};
// "left,top,right,bottom 宽高[width,height]".
std::u16string RegionText(const ScreenRect& r);
// "left,top,right,bottom".
std::u16string RangeText(const ScreenRect& r);
// The rectangle with its top-left corner in the client coordinates of a
// window whose client area starts at (originX, originY) on the screen; the
// size stays. A rectangle of -1s (nothing was chosen) stays as it is.
ScreenRect ToClient(const ScreenRect& r, int originX, int originY);

// The tests' similarity: trimmed, exactly one of "1.0", "1", "0.9", "0.8",
// "0.7", "0.6", "0.5"; nothing when refused.
std::optional<double> AcceptSimilarity(std::u16string_view text);
// The colour description the tests pass: trimmed, "000000-000000" when empty.
std::u16string TestColourDescription(std::u16string_view description);

// The preview of a dot matrix: each dot an 8 x 8 square (black set, grey
// 128,128,128 clear) with white grid lines, 8 x C by 88 pixels for the C
// whole columns of 11 bits that the upper-case hex digits hold (others are
// skipped). An empty picture when the matrix holds no whole column.
image::RgbPicture MatrixPreview(std::u16string_view matrix);
// The matrix of a list item: the text after its last "|", trimmed.
std::u16string_view ListItemMatrix(std::u16string_view item);
// One step of the preview's scroll arrows.
inline int PreviewScrollStep(int previewWidth) { return previewWidth / 70; }

// Which collection the page's list shows: the one that filled it last.
enum class ShownList { Dictionary, Extracted };

// Names list item `index` of the shown collection: the dictionary stores the
// entry under the new name (an extracted glyph is added or renames its equal
// entry, a dictionary entry is renamed in place; the extracted list keeps its
// names). The new list form of the item, or nothing when the index lies
// outside the collection. The caller writes the file.
std::optional<std::u16string> NameListItem(DictionaryPage& page, ShownList shown, size_t index,
                                           const std::u16string& name);

// Deletes the selected items (ascending) of a list of `items` items from the
// shown collection. `select` is the item to select afterwards, -1 when the
// list is empty; `dictionaryChanged` tells the caller to write the file.
struct DeleteOutcome {
  int select = -1;
  bool dictionaryChanged = false;
};
DeleteOutcome DeleteListItems(DictionaryPage& page, ShownList shown, const std::vector<size_t>& selected,
                              size_t items);

// The PC recognition tests through the run-time library at `libraryPath`,
// loaded for the call and unloaded after it. The result buffer holds
// kRecognitionUnits units and is ended with a zero whatever the function
// wrote. Nothing when the library does not load or lacks the function.
constexpr int kRecognitionUnits = 25500;
struct RecognitionInputs {
  std::u16string range;
  std::u16string dictionaryPath;
  std::u16string colours;
  double similarity = 1.0;
  std::u16string text;  // find only
};
std::optional<std::u16string> RunLibraryOcr(const std::string& libraryPath, const RecognitionInputs& in);
std::optional<std::u16string> RunLibraryFindText(const std::string& libraryPath, const RecognitionInputs& in);

}  // namespace qk::dict
