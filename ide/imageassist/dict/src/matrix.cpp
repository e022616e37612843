#include "dictcore/matrix.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace qk::dict {

namespace {

using image::RgbPicture;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }


// A picture as one byte per pixel: 1 white, 0 black.
struct Mask {
  int width = 0, height = 0;
  std::vector<uint8_t> bits;
  uint8_t at(int x, int y) const { return bits[static_cast<size_t>(y) * width + x]; }
};

Mask MaskOf(const RgbPicture& p) {
  Mask m;
  if (p.empty()) return m;
  m.width = p.width;
  m.height = p.height;
  m.bits.resize(static_cast<size_t>(p.width) * p.height);
  const uint8_t* s = p.rgb.data();
  for (size_t i = 0; i < m.bits.size(); ++i, s += 3) m.bits[i] = IsWhite(s);
  return m;
}

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool empty() const { return right <= left || bottom <= top; }
};

// The box of the white pixels inside `area`; empty when there are none.
Box WhiteBox(const Mask& m, Box area) {
  Box b{area.right, area.bottom, area.left, area.top};
  for (int y = area.top; y < area.bottom; ++y) {
    const uint8_t* row = &m.bits[static_cast<size_t>(y) * m.width];
    int x = area.left;
    while (x < area.right && !row[x]) ++x;
    if (x == area.right) continue;
    int last = area.right - 1;
    while (!row[last]) --last;
    b.top = std::min(b.top, y);
    b.bottom = y + 1;
    b.left = std::min(b.left, x);
    b.right = std::max(b.right, last + 1);
  }
  return b.empty() ? Box{} : b;
}

// The key of the glyph held by `area` of the mask: the matrix of the white
// box of its top 11 rows, its white pixels, its height.
DictEntry MatrixOfArea(const Mask& m, Box area) {
  int white = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) white += m.at(x, y);
  const int stripBottom = std::min(area.bottom, area.top + kMatrixRows);
  const Box strip = WhiteBox(m, {area.left, area.top, area.right, stripBottom});
  std::u16string matrix;
  if (!strip.empty()) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    matrix.reserve((static_cast<size_t>(strip.right - strip.left) * kMatrixRows + 3) / 4);
    int nibble = 0, count = 0;
    for (int x = strip.left; x < strip.right; ++x)
      for (int i = 0; i < kMatrixRows; ++i) {
        const int y = strip.top + i;
        nibble = nibble << 1 | (y < stripBottom ? m.at(x, y) : 0);
        if (++count == 4) {
          matrix += kDigits[nibble];
          nibble = count = 0;
        }
      }
    if (count) matrix += kDigits[nibble << (4 - count)];
  }
  DictEntry e;
  e.matrix = std::move(matrix);
  const std::string points = "0.0." + std::to_string(white), height = std::to_string(area.bottom - area.top);
  e.points.assign(points.begin(), points.end());
  e.height.assign(height.begin(), height.end());
  return e;
}

// Per channel value, the pairs (one bit each) whose range holds it; a pixel is
// white when the three channels share a bit.
template <typename Bits>
void BinarizeWith(const RgbPicture& source, const std::vector<ColourPair>& pairs, RgbPicture& out) {
  std::array<std::array<Bits, 256>, 3> table{};
  for (size_t k = 0; k < pairs.size(); ++k) {
    const ColourPair& p = pairs[k];
    const uint8_t colour[3] = {p.red, p.green, p.blue}, tolerance[3] = {p.toleranceRed, p.toleranceGreen,
                                                                         p.toleranceBlue};
    for (int c = 0; c < 3; ++c)
      for (int v = 0; v < 256; ++v)
        if (std::abs(v - colour[c]) <= tolerance[c]) table[c][v] |= Bits(1) << k;
  }
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* s = &source.rgb[static_cast<size_t>(y) * source.width * 3];
    uint8_t* d = &out.rgb[static_cast<size_t>(y) * out.width * 3];
    for (int x = 0; x < out.width; ++x, s += 3, d += 3) {
      const uint8_t v = (table[0][s[0]] & table[1][s[1]] & table[2][s[2]]) ? 255 : 0;
      d[0] = d[1] = d[2] = v;
    }
  }
}

}  // namespace

std::u16string_view TrimBlanks(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

uint32_t ReadHex(std::u16string_view s) {
  s = TrimBlanks(s);
  if (s.size() > 2 && s[0] == u'0' && (s[1] == u'x' || s[1] == u'X') && HexDigitValue(s[2]) >= 0) s.remove_prefix(2);
  uint64_t value = 0;
  for (char16_t c : s) {
    const int d = HexDigitValue(c);
    if (d < 0) break;
    value = std::min<uint64_t>(value * 16 + d, 0xFFFFFFFFu);
  }
  return static_cast<uint32_t>(value);
}

int HexDigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

std::vector<ColourPair> ParseColourDescription(std::u16string_view description) {
  if (description.empty()) description = u"000000-000000";
  std::vector<ColourPair> pairs;
  for (;;) {
    const size_t bar = description.find(u'|');
    const std::u16string_view item = description.substr(0, bar);
    const size_t dash = item.find(u'-');
    if (dash == std::u16string_view::npos) break;
    const uint32_t colour = ReadHex(item.substr(0, dash)), tolerance = ReadHex(item.substr(dash + 1));
    ColourPair p;
    p.red = (colour >> 16) & 0xFF;
    p.green = (colour >> 8) & 0xFF;
    p.blue = colour & 0xFF;
    p.toleranceRed = (tolerance >> 16) & 0xFF;
    p.toleranceGreen = (tolerance >> 8) & 0xFF;
    p.toleranceBlue = tolerance & 0xFF;
    pairs.push_back(p);
    if (bar == std::u16string_view::npos) break;
    description.remove_prefix(bar + 1);
  }
  return pairs;
}

RgbPicture Binarize(const RgbPicture& source, const std::vector<ColourPair>& pairs, int viewWidth, int viewHeight) {
  RgbPicture out;
  if (source.empty() || viewWidth <= 0 || viewHeight <= 0) return out;
  out = RgbPicture::Filled(std::min(viewWidth, source.width), std::min(viewHeight, source.height), 0);
  if (pairs.empty()) return out;
  if (pairs.size() <= 8) {
    BinarizeWith<uint8_t>(source, pairs, out);
  } else if (pairs.size() <= 32) {
    BinarizeWith<uint32_t>(source, pairs, out);
  } else {
    // Sixty-four pairs at a time; a pixel that one group makes white stays so.
    RgbPicture part = out;
    for (size_t first = 0; first < pairs.size(); first += 64) {
      const std::vector<ColourPair> group(pairs.begin() + first, pairs.begin() + std::min(pairs.size(), first + 64));
      BinarizeWith<uint64_t>(source, group, part);
      for (size_t i = 0; i < out.rgb.size(); ++i) out.rgb[i] |= part.rgb[i];
    }
  }
  return out;
}

std::optional<RgbPicture> CropToWhiteBox(const RgbPicture& picture) {
  if (picture.empty()) return std::nullopt;
  int top = picture.height, bottom = -1, left = picture.width, right = -1;
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* row = &picture.rgb[static_cast<size_t>(y) * picture.width * 3];
    int x = 0;
    while (x < picture.width && !IsWhite(row + x * 3)) ++x;
    if (x == picture.width) continue;
    int last = picture.width - 1;
    while (!IsWhite(row + last * 3)) --last;
    top = std::min(top, y);
    bottom = y;
    left = std::min(left, x);
    right = std::max(right, last);
  }
  if (bottom < 0) return std::nullopt;
  return image::CropPicture(picture, left, top, right + 1, bottom + 1);
}

DictEntry DotMatrixOf(const RgbPicture& glyph) {
  const Mask m = MaskOf(glyph);
  return MatrixOfArea(m, {0, 0, m.width, m.height});
}

std::vector<Glyph> SegmentGlyphs(const RgbPicture& binarised) {
  std::vector<Glyph> glyphs;
  if (binarised.empty()) return glyphs;
  const int W = binarised.width, H = binarised.height;
  // The mask with the white pixels per row and per column; the box of the
  // whites left only ever shrinks, so its edges are found by moving them in.
  Mask m;
  m.width = W;
  m.height = H;
  m.bits.resize(static_cast<size_t>(W) * H);
  std::vector<int> rowWhite(H), colWhite(W);
  size_t whiteLeft = 0;
  const uint8_t* s = binarised.rgb.data();
  for (int y = 0; y < H; ++y, s += static_cast<size_t>(W) * 3) {
    // A row without a byte of 255 has no white pixel: its mask stays 0.
    if (!std::memchr(s, 255, static_cast<size_t>(W) * 3)) continue;
    uint8_t* row = &m.bits[static_cast<size_t>(y) * W];
    int inRow = 0;
    const uint8_t* px = s;
    for (int x = 0; x < W; ++x, px += 3) {
      const uint8_t w = IsWhite(px);
      row[x] = w;
      colWhite[x] += w;
      inRow += w;
    }
    rowWhite[y] = inRow;
    whiteLeft += inRow;
  }
  Box crop{0, 0, W, H};
  while (whiteLeft > 0) {
    while (!colWhite[crop.left]) ++crop.left;
    while (!colWhite[crop.right - 1]) --crop.right;
    while (!rowWhite[crop.top]) ++crop.top;
    while (!rowWhite[crop.bottom - 1]) --crop.bottom;
    // In the crop's coordinates: the seed is the first white pixel by column,
    // then by row; being in the crop's first column, x is 0.
    const int cw = crop.right - crop.left, ch = crop.bottom - crop.top;
    auto white = [&](int x, int y) { return m.at(crop.left + x, crop.top + y) != 0; };
    const int x = 0;
    int r = 0;
    while (!white(x, r)) ++r;
    int up = 0, down = 0, right = 0;
    bool growUp = true, growRight = true, growDown = true;
    auto rowHasWhite = [&](int y) {
      for (int c = x; c < x + right; ++c)
        if (white(c, y)) return true;
      return false;
    };
    while (growUp || growRight || growDown) {
      bool upChanged = false, downChanged = false, rightChanged = false;
      if (growUp && r - (up + 1) >= 0) ++up, upChanged = true;
      if (growDown && r + down + 1 < ch) ++down, downChanged = true;
      if (growRight && x + right + 1 < cw) ++right, rightChanged = true;
      if (!upChanged && !downChanged && !rightChanged) break;
      if (growUp && upChanged) growUp = rowHasWhite(r - up);
      if (growDown && downChanged) growDown = rowHasWhite(r + down);
      const int edge = x + right;
      if (!growUp && white(edge, r - up)) growUp = true;
      if (!growDown && white(edge, r + down)) growDown = true;
      growRight = false;
      for (int y = r - up; y <= r + down && !growRight; ++y) growRight = white(edge, y);
    }
    const Box box{crop.left + x, crop.top + r - up, crop.left + x + right + 1, crop.top + r + down + 1};
    const Box glyphBox = WhiteBox(m, box);
    Glyph g;
    g.left = glyphBox.left;
    g.top = glyphBox.top;
    g.width = glyphBox.right - glyphBox.left;
    g.height = glyphBox.bottom - glyphBox.top;
    g.entry = MatrixOfArea(m, glyphBox);
    glyphs.push_back(std::move(g));
    // The box goes black.
    for (int y = box.top; y < box.bottom; ++y)
      for (int c = box.left; c < box.right; ++c) {
        uint8_t& bit = m.bits[static_cast<size_t>(y) * W + c];
        if (!bit) continue;
        bit = 0;
        --rowWhite[y], --colWhite[c], --whiteLeft;
      }
  }
  return glyphs;
}

void ExtractMatrices(DictionaryPage& page, const RgbPicture* binarised, bool several) {
  if (!binarised) return;
  page.extracted.clear();
  if (!several) {
    if (std::optional<RgbPicture> glyph = CropToWhiteBox(*binarised)) {
      DictEntry e = DotMatrixOf(*glyph);
      AddExtracted(page, std::move(e.matrix), std::move(e.height), std::move(e.points));
    }
    return;
  }
  for (Glyph& g : SegmentGlyphs(*binarised))
    AddExtracted(page, std::move(g.entry.matrix), std::move(g.entry.height), std::move(g.entry.points));
}

}  // namespace qk::dict
