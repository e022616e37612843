// The picture editor without a window: the picture, the zoom and the view
// mapping, the rectangle and magic-wand selections, the pen, the bucket, the
// colour picker and the automatic crop of a uniform border.
//
// Every selection is made of whole picture pixels, so the editor keeps it at
// picture scale (a bit mask or a rectangle of picture pixels); the view
// scale only matters where the user points and where outlines are drawn.
// Toolkit-free.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imagecore/picture.h"
#include "imagecore/tracker.h"

namespace qk::image {

// One bit per picture pixel, stored as one byte each for speed.
struct PixelMask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bits;

  static PixelMask Empty(int width, int height);
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && bits[static_cast<size_t>(y) * width + x] != 0;
  }
  bool Any() const;
};

// The view pixel (vx, vy) of a mask shown at `factor` lies on the mask's
// outline: it is selected and its upper-left or lower-right neighbour is not.
bool OnOutline(const PixelMask& mask, int factor, int vx, int vy);

// The marching ants: phase k (0 to 7) of the 8 x 8 pattern, the 8 x 8 square
// at (k, 0) of four copies of the pattern tiled into 16 x 16.
RgbPicture AntsPhase(const RgbPicture& pattern, int k);
// The colour the phase, used as a brush anchored at (anchorX, anchorY), gives
// the view pixel (vx, vy).
uint32_t AntsColourAt(const RgbPicture& phase, int anchorX, int anchorY, int vx, int vy);

// The zoom factor of a level: 1 at level 1, otherwise 2 x (level - 1).
int ZoomFactorForLevel(int level);

// The settings' texts as the fields read them: the leading decimal digits of
// the tolerance (none gives 0, a value too large for an int counts as above
// 100); the fill colour trimmed, padded with "000000" and cut to six
// characters, read as hexadecimal red first (the leading hexadecimal digits,
// none gives 0) and returned as COLORREF.
int ParseTolerance(const std::string& text);
std::string FillColourDigits(const std::string& text);
uint32_t FillColourFromDigits(const std::string& six);

// A rectangle of view pixels, right and bottom exclusive.
using ViewRect = TrackRect;

class PictureEditCore {
 public:
  enum Tool { kMove = 0, kRectangle = 1, kWand = 2, kPen = 3, kBucket = 4, kPicker = 5 };
  enum class WandResult { kSelected, kBadTolerance };
  enum class BucketResult { kFilled, kNoSelection, kNoPicture };
  enum class CropResult { kCropped, kCornersDiffer, kSolidColour, kFailed, kNoPicture };

  virtual ~PictureEditCore() = default;

  // The picture; a load keeps the zoom and the selections, scrolls to the
  // top-left corner and chooses the move tool.
  void SetPicture(RgbPicture picture);
  void ClearPicture();
  bool HasPicture() const { return m_hasPicture; }
  const RgbPicture& Picture() const { return m_picture; }

  // The size of the area the view is shown in.
  void SetArea(int width, int height);
  int AreaWidth() const { return m_areaW; }
  int AreaHeight() const { return m_areaH; }

  // Zoom steps as the tool bar calls them; it keeps the level in 1 to 8.
  void ZoomIn();
  void ZoomOut();
  void ZoomReset();
  int Level() const { return m_level; }
  int Factor() const { return m_factor; }
  std::string ZoomLabel() const;

  // The view: the part of the area covered by the picture, the scroll
  // positions (view pixels), their maxima and the line step.
  ViewRect View() const;
  bool InView(int px, int py) const;
  int HPos() const { return m_hpos; }
  int VPos() const { return m_vpos; }
  int HRange() const { return m_factor * m_picture.width; }
  int VRange() const { return m_factor * m_picture.height; }
  int HMax() const;
  int VMax() const;
  void SetScroll(int hpos, int vpos);
  int HLineStep() const;
  int VLineStep() const;
  // The picture pixel shown at the area point (px, py).
  void PicturePointAt(int px, int py, int* x, int* y) const;

  // The move tool: the picture follows the mouse by (dx, dy); true when the
  // view moved.
  bool MoveBy(int dx, int dy);

  // Tool choices as the tool bar makes them.
  void SelectRectangleTool();
  void SelectWandTool();
  void SetTool(int tool);
  int CurrentTool() const { return m_tool; }
  int PreviousTool() const { return m_previousTool; }

  // The rectangle: a press at the area point starts it, each drag step moves
  // its right and bottom (limited to the view), snapped to whole pixels.
  void BeginRectangle(int px, int py);
  void DragRectangle(int px, int py);
  // R in view pixels of the whole enlarged picture, as stored (not normalised).
  ViewRect RectangleSelection() const { return m_rect; }

  // The magic wand with the colour (COLORREF) and the tolerance; with
  // `shift` the matches are added to the selection.
  WandResult MagicWandSelect(uint32_t target, int tolerance, bool shift);
  // The wand at the area point: the picture pixel there is the target.
  WandResult WandAt(int px, int py, int tolerance, bool shift);
  bool HasWandSelection() const { return m_wand.has_value(); }
  const std::optional<PixelMask>& WandSelection() const { return m_wand; }
  uint32_t TargetColour() const { return m_target; }

  void ToggleInverted() { m_inverted = !m_inverted; }
  bool Inverted() const { return m_inverted; }

  // The selection the bucket fills, at picture scale, inversion applied;
  // nothing when there is no selection.
  std::optional<PixelMask> EffectiveSelection() const;
  // The mask whose outline the view marks for the current tool and the
  // anchor of the ants' pattern; nothing when the tool shows no ants.
  std::optional<PixelMask> MarkedSelection(int* anchorX, int* anchorY) const;

  // The pen square of `size` with its top-left corner at the picture pixel
  // (x, y); only the pixels inside the picture change.
  void PaintPen(int x, int y, int size, uint32_t colour);
  BucketResult BucketFill(uint32_t colour);
  // The colour of the picture pixel at the area point, nothing outside the view.
  std::optional<uint32_t> ColourAt(int px, int py) const;

  // What the view shows in the area: the visible part of the picture
  // enlarged (only that part: the enlarged picture is never made), grey
  // beyond it, the current tool's ants in `phase`, and while the pen is
  // chosen its square of `penSize` under the area point (pointerX, pointerY).
  // `area` is resized to the area when it has another size.
  void ComposeView(const RgbPicture& phase, int penSize, int pointerX, int pointerY, RgbPicture* area) const;

  // The automatic crop: the four corners must agree, then the border of the
  // top-left colour is removed, the rectangle and the inversion cleared and
  // the move tool chosen.
  CropResult CheckCornersAndCrop();

 protected:
  // Makes the cropped picture; nothing when it cannot be made.
  virtual std::optional<RgbPicture> MakeCroppedPicture(int left, int top, int right, int bottom);

 private:
  void UpdateZoom();
  PixelMask RectangleMask(bool inverted) const;

  RgbPicture m_picture;
  bool m_hasPicture = false;
  int m_areaW = 0, m_areaH = 0;
  int m_level = 1, m_factor = 1, m_previousFactor = 1;
  int m_hpos = 0, m_vpos = 0;
  int m_tool = kMove, m_previousTool = kMove;
  ViewRect m_rect;
  std::optional<PixelMask> m_wand;
  uint32_t m_target = 0;
  bool m_inverted = false;
};

}  // namespace qk::image
