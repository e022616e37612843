#include "imagecore/editcore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace qk::image {

namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int Mod8(int v) { return ((v % 8) + 8) % 8; }

}  // namespace

PixelMask PixelMask::Empty(int width, int height) {
  PixelMask mask;
  mask.width = std::max(width, 0);
  mask.height = std::max(height, 0);
  mask.bits.assign(static_cast<size_t>(mask.width) * mask.height, 0);
  return mask;
}

bool PixelMask::Any() const { return std::any_of(bits.begin(), bits.end(), [](uint8_t b) { return b != 0; }); }

bool OnOutline(const PixelMask& mask, int factor, int vx, int vy) {
  if (factor < 1) factor = 1;
  if (!mask.At(FloorDiv(vx, factor), FloorDiv(vy, factor))) return false;
  return !mask.At(FloorDiv(vx - 1, factor), FloorDiv(vy - 1, factor)) ||
         !mask.At(FloorDiv(vx + 1, factor), FloorDiv(vy + 1, factor));
}

RgbPicture AntsPhase(const RgbPicture& pattern, int k) {
  RgbPicture phase = RgbPicture::Filled(8, 8, 0);
  if (pattern.width < 8 || pattern.height < 8) return phase;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) phase.SetPixel(x, y, pattern.Pixel((x + k) % 8, y));
  return phase;
}

uint32_t AntsColourAt(const RgbPicture& phase, int anchorX, int anchorY, int vx, int vy) {
  return phase.Pixel(Mod8(vx - anchorX), Mod8(vy - anchorY));
}

int ZoomFactorForLevel(int level) { return level <= 1 ? 1 : 2 * (level - 1); }

int ParseTolerance(const std::string& text) {
  long value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
    if (value > 1000000) return 1000000;
  }
  return static_cast<int>(value);
}

std::string FillColourDigits(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  std::string trimmed;
  if (first != std::string::npos) trimmed = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // Six characters, not bytes: a character of UTF-8 is never cut.
  const std::string padded = trimmed + "000000";
  size_t end = 0;
  for (int chars = 0; end < padded.size(); ++end)
    if ((static_cast<unsigned char>(padded[end]) & 0xC0) != 0x80 && chars++ == 6) break;
  return padded.substr(0, end);
}

uint32_t FillColourFromDigits(const std::string& six) {
  uint32_t rgb = 0;
  for (char c : six) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) break;
    rgb = rgb * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                                                       : std::tolower(c) - 'a' + 10);
  }
  // The digits name red first; the colour is kept as COLORREF, red in the
  // low byte. Digits cut short by a character that is not one are the low end
  // of the number, as a hexadecimal prefix reads.
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

void PictureEditCore::SetPicture(RgbPicture picture) {
  m_picture = std::move(picture);
  m_hasPicture = !m_picture.empty();
  m_tool = kMove;
  m_hpos = m_vpos = 0;
  UpdateZoom();
}

void PictureEditCore::ClearPicture() {
  m_picture = RgbPicture{};
  m_hasPicture = false;
  m_hpos = m_vpos = 0;
}

void PictureEditCore::SetArea(int width, int height) {
  m_areaW = std::max(width, 0);
  m_areaH = std::max(height, 0);
  SetScroll(m_hpos, m_vpos);
}

void PictureEditCore::ZoomIn() {
  m_previousFactor = m_factor;
  m_factor = 2 * m_level;
  ++m_level;
  UpdateZoom();
}

void PictureEditCore::ZoomOut() {
  m_previousFactor = m_factor;
  m_factor = 2 * m_level - 4;
  if (m_factor <= 0) m_factor = 1;
  --m_level;
  UpdateZoom();
}

void PictureEditCore::ZoomReset() {
  // The rectangle is rescaled from the factor left, so that it keeps its pixels.
  m_previousFactor = m_factor;
  m_level = m_factor = 1;
  UpdateZoom();
}

std::string PictureEditCore::ZoomLabel() const {
  char text[64];
  std::snprintf(text, sizeof text, "当前放大倍数: %d %%", m_factor * 100);
  return text;
}

void PictureEditCore::UpdateZoom() {
  if (m_factor == 1) m_hpos = m_vpos = 0;
  SetScroll(m_hpos, m_vpos);
  if (m_rect.right - m_rect.left > 0 && m_previousFactor > 0) {
    m_rect.left = m_rect.left / m_previousFactor * m_factor;
    m_rect.top = m_rect.top / m_previousFactor * m_factor;
    m_rect.right = m_rect.right / m_previousFactor * m_factor;
    m_rect.bottom = m_rect.bottom / m_previousFactor * m_factor;
  }
  m_previousFactor = m_factor;
}

ViewRect PictureEditCore::View() const {
  if (!m_hasPicture) return {};
  return {0, 0, std::min(HRange(), m_areaW), std::min(VRange(), m_areaH)};
}

bool PictureEditCore::InView(int px, int py) const {
  const ViewRect v = View();
  return px >= v.left && py >= v.top && px < v.right && py < v.bottom;
}

int PictureEditCore::HMax() const { return std::max(0, HRange() - m_areaW); }
int PictureEditCore::VMax() const { return std::max(0, VRange() - m_areaH); }

void PictureEditCore::SetScroll(int hpos, int vpos) {
  m_hpos = std::clamp(hpos, 0, HMax());
  m_vpos = std::clamp(vpos, 0, VMax());
}

int PictureEditCore::HLineStep() const { return std::max(1, m_factor * m_picture.width / 70); }
int PictureEditCore::VLineStep() const { return std::max(1, m_factor * m_picture.height / 70); }

void PictureEditCore::PicturePointAt(int px, int py, int* x, int* y) const {
  *x = FloorDiv(px + m_hpos, m_factor);
  *y = FloorDiv(py + m_vpos, m_factor);
}

bool PictureEditCore::MoveBy(int dx, int dy) {
  const int h = m_hpos - dx, v = m_vpos - dy;
  const bool hInside = h >= 0 && h <= HMax(), vInside = v >= 0 && v <= VMax();
  if (!hInside && !vInside) return false;
  const int oldH = m_hpos, oldV = m_vpos;
  SetScroll(h, v);
  return oldH != m_hpos || oldV != m_vpos;
}

void PictureEditCore::SelectRectangleTool() {
  m_rect = {};
  m_inverted = false;
  m_wand.reset();
  m_previousTool = m_tool;
  m_tool = kRectangle;
}

void PictureEditCore::SelectWandTool() {
  m_inverted = false;
  m_previousTool = m_tool;
  m_tool = kWand;
  m_rect = {};
  m_wand = PixelMask::Empty(m_picture.width, m_picture.height);
}

void PictureEditCore::SetTool(int tool) {
  m_previousTool = m_tool;
  m_tool = tool;
}

void PictureEditCore::BeginRectangle(int px, int py) {
  m_inverted = false;
  const int x = m_factor * FloorDiv(px + m_hpos, m_factor);
  const int y = m_factor * FloorDiv(py + m_vpos, m_factor);
  m_rect = {x, y, x, y};
}

void PictureEditCore::DragRectangle(int px, int py) {
  const ViewRect v = View();
  px = std::clamp(px, v.left, v.right);
  py = std::clamp(py, v.top, v.bottom);
  m_rect.right = m_factor * FloorDiv(px + m_hpos, m_factor);
  m_rect.bottom = m_factor * FloorDiv(py + m_vpos, m_factor);
}

PictureEditCore::WandResult PictureEditCore::MagicWandSelect(uint32_t target, int tolerance, bool shift) {
  if (tolerance < 0 || tolerance > 100) return WandResult::kBadTolerance;
  m_target = target;
  const int tr = target & 0xFF, tg = (target >> 8) & 0xFF, tb = (target >> 16) & 0xFF;
  PixelMask matches = PixelMask::Empty(m_picture.width, m_picture.height);
  const uint8_t* p = m_picture.rgb.data();
  const size_t count = matches.bits.size();
  for (size_t i = 0; i < count; ++i, p += 3)
    matches.bits[i] = std::abs(p[0] - tr) <= tolerance && std::abs(p[1] - tg) <= tolerance &&
                      std::abs(p[2] - tb) <= tolerance;
  if (shift && m_wand && m_wand->width == matches.width && m_wand->height == matches.height)
    for (size_t i = 0; i < count; ++i) matches.bits[i] |= m_wand->bits[i];
  m_wand = std::move(matches);
  return WandResult::kSelected;
}

PictureEditCore::WandResult PictureEditCore::WandAt(int px, int py, int tolerance, bool shift) {
  if (tolerance < 0 || tolerance > 100) return WandResult::kBadTolerance;
  const std::optional<uint32_t> colour = ColourAt(px, py);
  if (!colour) return WandResult::kSelected;
  m_inverted = false;
  return MagicWandSelect(*colour, tolerance, shift);
}

PixelMask PictureEditCore::RectangleMask(bool inverted) const {
  PixelMask mask = PixelMask::Empty(m_picture.width, m_picture.height);
  const int f = m_factor;
  const int left = std::clamp(std::min(m_rect.left, m_rect.right) / f, 0, mask.width);
  const int right = std::clamp(std::max(m_rect.left, m_rect.right) / f, 0, mask.width);
  const int top = std::clamp(std::min(m_rect.top, m_rect.bottom) / f, 0, mask.height);
  const int bottom = std::clamp(std::max(m_rect.top, m_rect.bottom) / f, 0, mask.height);
  for (int y = top; y < bottom; ++y)
    std::fill_n(&mask.bits[static_cast<size_t>(y) * mask.width + left], right - left, 1);
  if (inverted)
    for (uint8_t& b : mask.bits) b = !b;
  return mask;
}

std::optional<PixelMask> PictureEditCore::EffectiveSelection() const {
  if (m_rect != ViewRect{}) return RectangleMask(m_inverted);
  if (!m_wand) return std::nullopt;
  if (m_wand->width == m_picture.width && m_wand->height == m_picture.height) {
    if (!m_inverted) return *m_wand;
    PixelMask mask = *m_wand;
    for (uint8_t& b : mask.bits) b = !b;
    return mask;
  }
  PixelMask mask = PixelMask::Empty(m_picture.width, m_picture.height);
  // A wand selection made on another picture covers the pixels both share.
  for (int y = 0; y < mask.height; ++y)
    for (int x = 0; x < mask.width; ++x) mask.bits[static_cast<size_t>(y) * mask.width + x] = m_wand->At(x, y) != m_inverted;
  return mask;
}

std::optional<PixelMask> PictureEditCore::MarkedSelection(int* anchorX, int* anchorY) const {
  *anchorX = *anchorY = 0;
  const bool rectangle = (m_tool == kRectangle || m_tool == kBucket) && m_rect != ViewRect{};
  if (rectangle) {
    if (!m_inverted) {
      *anchorX = Mod8(std::min(m_rect.left, m_rect.right));
      *anchorY = Mod8(std::min(m_rect.top, m_rect.bottom));
    }
    return RectangleMask(m_inverted);
  }
  if ((m_tool == kWand || m_tool == kBucket) && m_wand) return EffectiveSelection();
  return std::nullopt;
}

void PictureEditCore::PaintPen(int x, int y, int size, uint32_t colour) {
  if (!m_hasPicture) return;
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      const int px = x + i, py = y + j;
      if (px >= 0 && py >= 0 && px < m_picture.width && py < m_picture.height) m_picture.SetPixel(px, py, colour);
    }
}

PictureEditCore::BucketResult PictureEditCore::BucketFill(uint32_t colour) {
  if (!m_hasPicture) return BucketResult::kNoPicture;
  const std::optional<PixelMask> mask = EffectiveSelection();
  if (!mask) return BucketResult::kNoSelection;
  const uint8_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  uint8_t* p = m_picture.rgb.data();
  for (size_t i = 0; i < mask->bits.size(); ++i, p += 3)
    if (mask->bits[i]) {
      p[0] = r;
      p[1] = g;
      p[2] = b;
    }
  return BucketResult::kFilled;
}

std::optional<uint32_t> PictureEditCore::ColourAt(int px, int py) const {
  if (!InView(px, py)) return std::nullopt;
  int x = 0, y = 0;
  PicturePointAt(px, py, &x, &y);
  if (x < 0 || y < 0 || x >= m_picture.width || y >= m_picture.height) return std::nullopt;
  return m_picture.Pixel(x, y);
}

void PictureEditCore::ComposeView(const RgbPicture& phase, int penSize, int pointerX, int pointerY,
                                  RgbPicture* area) const {
  constexpr uint8_t kGrey = 0x80;
  constexpr uint32_t kPenOutline = 0xFF0000;  // blue
  const int aw = std::max(m_areaW, 1), ah = std::max(m_areaH, 1);
  if (area->width != aw || area->height != ah) *area = RgbPicture::Filled(aw, ah, 0x808080);
  const ViewRect view = View();
  const size_t rowBytes = static_cast<size_t>(aw) * 3;
  const int f = m_factor, h = m_hpos, v = m_vpos;
  // Rows showing the same picture row are copies of the first of them; a
  // row is made of runs of f copies of a pixel (the first cut by the scroll
  // position).
  int madeRow = -1;
  for (int ay = 0; ay < ah; ++ay) {
    uint8_t* out = &area->rgb[static_cast<size_t>(ay) * rowBytes];
    const int py = (ay + v) / f;
    if (ay >= view.bottom || py >= m_picture.height) {
      std::fill_n(out, rowBytes, kGrey);
      continue;
    }
    if (madeRow >= 0 && (madeRow + v) / f == py) {
      std::copy_n(&area->rgb[static_cast<size_t>(madeRow) * rowBytes], rowBytes, out);
      continue;
    }
    madeRow = ay;
    const uint8_t* row = &m_picture.rgb[static_cast<size_t>(py) * m_picture.width * 3];
    int ax = 0;
    if (f == 1) {
      ax = std::min(view.right, m_picture.width - h);
      std::copy_n(row + static_cast<size_t>(h) * 3, static_cast<size_t>(ax) * 3, out);
    } else {
      for (int px = h / f; ax < view.right && px < m_picture.width; ++px) {
        const uint8_t* p = row + static_cast<size_t>(px) * 3;
        for (int n = std::min(f - (ax + h) % f, view.right - ax); n > 0; --n, ++ax) {
          out[ax * 3] = p[0];
          out[ax * 3 + 1] = p[1];
          out[ax * 3 + 2] = p[2];
        }
      }
    }
    std::fill(out + static_cast<size_t>(ax) * 3, out + rowBytes, kGrey);
  }
  if (!m_hasPicture) return;
  int anchorX = 0, anchorY = 0;
  if (const std::optional<PixelMask> marked = MarkedSelection(&anchorX, &anchorY)) {
    for (int ay = 0; ay < view.bottom; ++ay)
      for (int ax = 0; ax < view.right; ++ax)
        if (OnOutline(*marked, f, ax + h, ay + v))
          area->SetPixel(ax, ay, AntsColourAt(phase, anchorX, anchorY, ax + h, ay + v));
  }
  if (m_tool == kPen && InView(pointerX, pointerY)) {
    int x = 0, y = 0;
    PicturePointAt(pointerX, pointerY, &x, &y);
    const int left = f * x - h, top = f * y - v, side = f * penSize;
    auto put = [area, aw, ah](int px, int py, uint32_t colour) {
      if (px >= 0 && py >= 0 && px < aw && py < ah) area->SetPixel(px, py, colour);
    };
    if (side == 1) {
      put(left, top, ~area->Pixel(left, top) & 0xFFFFFF);
    } else {
      for (int i = 0; i < side; ++i) {
        put(left + i, top, kPenOutline);
        put(left + i, top + side - 1, kPenOutline);
        put(left, top + i, kPenOutline);
        put(left + side - 1, top + i, kPenOutline);
      }
    }
  }
}

std::optional<RgbPicture> PictureEditCore::MakeCroppedPicture(int left, int top, int right, int bottom) {
  try {
    return CropPicture(m_picture, left, top, right, bottom);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

PictureEditCore::CropResult PictureEditCore::CheckCornersAndCrop() {
  if (!m_hasPicture) return CropResult::kNoPicture;
  const int w = m_picture.width, h = m_picture.height;
  const uint32_t c0 = m_picture.Pixel(0, 0);
  if (m_picture.Pixel(w - 1, 0) != c0 || m_picture.Pixel(w - 1, h - 1) != c0 || m_picture.Pixel(0, h - 1) != c0)
    return CropResult::kCornersDiffer;
  m_rect = {};
  m_inverted = false;
  int left = w, top = h, right = 0, bottom = 0;
  const uint8_t* p = m_picture.rgb.data();
  const uint8_t r0 = c0 & 0xFF, g0 = (c0 >> 8) & 0xFF, b0 = (c0 >> 16) & 0xFF;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, p += 3)
      if (p[0] != r0 || p[1] != g0 || p[2] != b0) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  if (right == 0) return CropResult::kSolidColour;
  std::optional<RgbPicture> cropped = MakeCroppedPicture(left, top, right, bottom);
  if (!cropped) {
    ClearPicture();
    return CropResult::kFailed;
  }
  m_picture = std::move(*cropped);
  UpdateZoom();
  m_tool = m_previousTool = kMove;
  return CropResult::kCropped;
}

}  // namespace qk::image
