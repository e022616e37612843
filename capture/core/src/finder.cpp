#include "capture/finder.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "imagecore/bitmapfile.h"
#include "imagecore/picture.h"
#include "platform/msgbox.h"

namespace lx {
namespace {

std::vector<uint32_t> ToRows(const qk::image::RgbPicture& picture) {
  std::vector<uint32_t> out(static_cast<size_t>(picture.width) * picture.height);
  const uint8_t* p = picture.rgb.data();
  for (uint32_t& v : out) {
    v = p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16);
    p += 3;
  }
  return out;
}

inline int AbsDiff(int a, int b) { return a > b ? a - b : b - a; }

// One template pixel against one screen pixel, transparent rule.
inline bool PixelNear(uint32_t t, uint32_t s, int oR, int oG, int oB, int tolerance) {
  const int dR = AbsDiff(t & 0xFF, s & 0xFF);
  const int dG = AbsDiff((t >> 8) & 0xFF, (s >> 8) & 0xFF);
  const int dB = AbsDiff((t >> 16) & 0xFF, (s >> 16) & 0xFF);
  return (dR <= oR && dG <= oG && dB <= oB) || dR + dG + dB <= tolerance;
}

inline bool PixelWithin(uint32_t t, uint32_t s, int oR, int oG, int oB) {
  return AbsDiff(t & 0xFF, s & 0xFF) <= oR && AbsDiff((t >> 8) & 0xFF, (s >> 8) & 0xFF) <= oG &&
         AbsDiff((t >> 16) & 0xFF, (s >> 16) & 0xFF) <= oB;
}

struct TemplateKind {
  bool transparent = false;
  uint32_t colour = 0;
  int firstRow = 0;
};

TemplateKind Classify(const FinderState& s) {
  TemplateKind k;
  const int w = s.templateWidth, h = s.templateHeight;
  const std::vector<uint32_t>& t = s.templatePixels;
  const uint32_t tl = t[0], tr = t[w - 1], br = t[static_cast<size_t>(h) * w - 1],
                 bl = t[static_cast<size_t>(h - 1) * w];
  k.transparent = tl == tr && tr == br && br == bl;
  if (!k.transparent) return k;
  k.colour = tl;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (t[static_cast<size_t>(y) * w + x] != k.colour) {
        k.firstRow = y;
        return k;
      }
    }
  }
  return k;
}

bool TemplateUsable(const FinderState& s) {
  return s.templateWidth > 0 && s.templateHeight > 0 &&
         s.templatePixels.size() == static_cast<size_t>(s.templateWidth) * s.templateHeight &&
         s.screenPixels.size() == static_cast<size_t>(s.screenWidth) * s.screenHeight;
}

// The positions whose top-left lies in the area and whose template fits in
// it: columns [x0, x1], rows [y0, y1]; false when there are none.
bool Positions(const FinderState& s, int& x0, int& x1, int& y0, int& y1) {
  x0 = std::max(s.firstColumn, 0);
  y0 = std::max(s.firstRow, 0);
  const int lastCol = std::min(s.lastColumn, s.screenWidth - 1);
  const int lastRow = std::min(s.lastRow, s.screenHeight - 1);
  x1 = lastCol - s.templateWidth + 1;
  y1 = lastRow - s.templateHeight + 1;
  return x1 >= x0 && y1 >= y0;
}

// The template's pixels that take part, in scan order, as offsets into the
// screen from the position's top-left.
struct Probe {
  size_t screenOffset;
  uint32_t colour;
};

bool Scan(const FinderState& s, bool transparent, uint32_t skip, int firstRow, int& outX, int& outY) {
  int x0, x1, y0, y1;
  if (!Positions(s, x0, x1, y0, y1)) return false;
  const int w = s.templateWidth, h = s.templateHeight, sw = s.screenWidth;
  std::vector<Probe> probes;
  for (int ty = transparent ? firstRow : 0; ty < h; ++ty)
    for (int tx = 0; tx < w; ++tx) {
      const uint32_t c = s.templatePixels[static_cast<size_t>(ty) * w + tx];
      if (transparent && c == skip) continue;
      probes.push_back({static_cast<size_t>(ty) * sw + tx, c});
    }
  if (probes.empty()) {
    // Nothing to compare: the first position matches.
    outX = x0;
    outY = y0;
    return true;
  }
  const int oR = s.offsetRed, oG = s.offsetGreen, oB = s.offsetBlue;
  const int tol = transparent ? s.tolerance : -1;
  // The first probe is tested for a whole row of positions at once (a loop
  // without branches the compiler turns into vector code); only candidates
  // that pass it go through the remaining probes.
  const Probe first = probes.front();
  const int fr = first.colour & 0xFF, fg = (first.colour >> 8) & 0xFF, fb = (first.colour >> 16) & 0xFF;
  const int count = x1 - x0 + 1;
  std::vector<uint8_t> hit(static_cast<size_t>(count));
  const uint32_t* screen = s.screenPixels.data();
  for (int y = y0; y <= y1; ++y) {
    const uint32_t* row = screen + static_cast<size_t>(y) * sw + x0 + first.screenOffset;
    for (int i = 0; i < count; ++i) {
      const uint32_t v = row[i];
      const int dR = AbsDiff(static_cast<int>(v & 0xFF), fr);
      const int dG = AbsDiff(static_cast<int>((v >> 8) & 0xFF), fg);
      const int dB = AbsDiff(static_cast<int>((v >> 16) & 0xFF), fb);
      hit[i] = static_cast<uint8_t>(((dR <= oR) & (dG <= oG) & (dB <= oB)) | (dR + dG + dB <= tol));
    }
    for (int i = 0; i < count; ++i) {
      if (!hit[i]) continue;
      const uint32_t* base = screen + static_cast<size_t>(y) * sw + x0 + i;
      bool ok = true;
      for (size_t p = 1; p < probes.size() && ok; ++p) {
        const uint32_t sv = base[probes[p].screenOffset];
        ok = transparent ? PixelNear(probes[p].colour, sv, oR, oG, oB, tol) : PixelWithin(probes[p].colour, sv, oR, oG, oB);
      }
      if (ok) {
        outX = x0 + i;
        outY = y;
        return true;
      }
    }
  }
  return false;
}

}  // namespace

int ToleranceForSimilarity(double similarity) {
  if (similarity == 0.5) return 49;
  if (similarity == 0.6) return 38;
  if (similarity == 0.7) return 29;
  if (similarity == 0.8) return 18;
  if (similarity == 0.9) return 9;
  return 0;
}

bool LoadPictureTemplate(const std::string& path, FinderState& state) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return LoadPictureTemplateBytes(bytes, state);
}

bool LoadPictureTemplateBytes(std::string_view bytes, FinderState& state) {
  std::optional<qk::image::RgbPicture> picture = qk::image::ReadBitmap(bytes);
  if (!picture || picture->empty()) return false;
  state.templateWidth = picture->width;
  state.templateHeight = picture->height;
  state.templatePixels = ToRows(*picture);
  return true;
}

bool GrabScreenPixels(FinderState& state) {
  std::optional<qk::image::RgbPicture> screen = qk::image::CaptureScreenRect(0, 0, 1 << 20, 1 << 20);
  if (!screen) return false;
  state.screenWidth = screen->width;
  state.screenHeight = screen->height;
  state.screenPixels = ToRows(*screen);
  return true;
}

bool MatchTransparentAt(const FinderState& s, uint32_t transparent, int firstRow, int row, int col) {
  const int w = s.templateWidth, sw = s.screenWidth;
  for (int ty = firstRow; ty < s.templateHeight; ++ty)
    for (int tx = 0; tx < w; ++tx) {
      const uint32_t t = s.templatePixels[static_cast<size_t>(ty) * w + tx];
      if (t == transparent) continue;
      const uint32_t v = s.screenPixels[static_cast<size_t>(row + ty) * sw + col + tx];
      if (!PixelNear(t, v, s.offsetRed, s.offsetGreen, s.offsetBlue, s.tolerance)) return false;
    }
  return true;
}

bool MatchOpaqueAt(const FinderState& s, int row, int col) {
  const int w = s.templateWidth, sw = s.screenWidth;
  for (int ty = 0; ty < s.templateHeight; ++ty)
    for (int tx = 0; tx < w; ++tx) {
      const uint32_t t = s.templatePixels[static_cast<size_t>(ty) * w + tx];
      const uint32_t v = s.screenPixels[static_cast<size_t>(row + ty) * sw + col + tx];
      if (!PixelWithin(t, v, s.offsetRed, s.offsetGreen, s.offsetBlue)) return false;
    }
  return true;
}

bool ScanForTemplate(const FinderState& state, int& x, int& y) {
  if (!TemplateUsable(state)) return false;
  const TemplateKind kind = Classify(state);
  if (!kind.transparent)
    QkMessageBoxCaption(wxString::FromUTF8("目标图片不是透明图，请检查图片四个定点颜色是否一致！"), wxString(), wxOK);
  return Scan(state, kind.transparent, kind.colour, kind.firstRow, x, y);
}

bool ScanForTemplatePlain(const FinderState& s, int& x, int& y) {
  if (!TemplateUsable(s)) return false;
  const TemplateKind kind = Classify(s);
  for (int row = s.firstRow; row <= s.lastRow; ++row) {
    for (int col = s.firstColumn; col <= s.lastColumn; ++col) {
      if (col + s.templateWidth - 1 > s.lastColumn || row + s.templateHeight - 1 > s.lastRow) continue;
      const bool match = kind.transparent ? MatchTransparentAt(s, kind.colour, kind.firstRow, row, col)
                                          : MatchOpaqueAt(s, row, col);
      if (match) {
        x = col;
        y = row;
        return true;
      }
    }
  }
  return false;
}

bool FindOnePicture(const std::string& path, FinderState& state, int& x, int& y) {
  if (!LoadPictureTemplate(path, state)) return false;
  const bool found = ScanForTemplate(state, x, y);
  state.templatePixels.clear();
  state.templateWidth = state.templateHeight = 0;
  return found;
}

int FindPictureOnScreen(int& x, int& y, FinderState& state, const std::string& paths, uint32_t offset,
                        double similarity) {
  state.offsetRed = static_cast<uint8_t>(offset & 0xFF);
  state.offsetGreen = static_cast<uint8_t>((offset >> 8) & 0xFF);
  state.offsetBlue = static_cast<uint8_t>((offset >> 16) & 0xFF);
  state.tolerance = ToleranceForSimilarity(similarity);
  state.firstColumn = 0;
  state.firstRow = 0;
  state.lastColumn = std::min(kFinderSearchLimit, state.screenWidth - 1);
  state.lastRow = std::min(kFinderSearchLimit, state.screenHeight - 1);
  int index = 0;
  size_t start = 0;
  while (true) {
    const size_t bar = paths.find('|', start);
    const std::string path = paths.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    int fx = 0, fy = 0;
    if (!path.empty() && FindOnePicture(path, state, fx, fy)) {
      x = fx;
      y = fy;
      return index;
    }
    if (bar == std::string::npos) return -1;
    start = bar + 1;
    ++index;
  }
}

int FindPicture(int& x, int& y, FinderState& state, const std::string& paths, uint32_t offset, double similarity) {
  if (!GrabScreenPixels(state)) return -1;
  const int found = FindPictureOnScreen(x, y, state, paths, offset, similarity);
  state.screenPixels.clear();
  state.screenPixels.shrink_to_fit();
  return found;
}

}  // namespace lx
