// Makes the dictionary page's recognition tests honest on this platform: the
// screen range is read, binarised and cut into glyphs as the page cuts them,
// and each glyph is looked up in the dictionary file. What the real run time
// recognises is its own affair.
#include "qapi.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "dictcore/dictionary.h"
#include "dictcore/matrix.h"
#include "imagecore/picture.h"
#include "platform/text.h"

#define QAPI_EXPORT __attribute__((visibility("default")))

namespace {

using qk::dict::DictEntry;
using qk::dict::DictEntryView;

std::u16string_view Text(const char16_t* p) { return p ? std::u16string_view(p) : std::u16string_view(); }

struct Range {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// "left,top,right,bottom" in decimal.
std::optional<Range> ParseRange(std::u16string_view text) {
  const std::string s = WideToUtf8(text);
  long v[4];
  const char* p = s.c_str();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    v[i] = std::strtol(p, &end, 10);
    if (end == p || v[i] < -1000000 || v[i] > 1000000) return std::nullopt;
    p = end;
    while (*p == ' ') ++p;
    if (i < 3) {
      if (*p != ',') return std::nullopt;
      ++p;
    }
  }
  return Range{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3])};
}

std::vector<uint8_t> Nibbles(std::u16string_view hex) {
  std::vector<uint8_t> out;
  out.reserve(hex.size());
  // A character that is no digit counts as 0.
  for (char16_t c : hex) out.push_back(static_cast<uint8_t>(std::max(0, qk::dict::HexDigitValue(c))));
  return out;
}

// Bits in which two matrices differ; bits only one of them has all differ.
size_t DifferingBits(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  const size_t common = std::min(a.size(), b.size());
  size_t diff = (std::max(a.size(), b.size()) - common) * 4;
  for (size_t i = 0; i < common; ++i) diff += __builtin_popcount(a[i] ^ b[i]);
  return diff;
}

class Recogniser {
 public:
  Recogniser(qk::dict::Dictionary dictionary, double similarity) : dictionary_(std::move(dictionary)) {
    exact_ = !(similarity < 1.0);  // NaN asks for equality too
    slack_ = exact_ ? 0.0 : 1.0 - std::max(0.0, similarity);
    for (const DictEntryView e : dictionary_) nibbles_.push_back(Nibbles(e.matrix()));
  }

  // The entry a glyph stands for, or none.
  std::optional<DictEntryView> Match(const DictEntry& glyph) const {
    if (exact_) {
      for (const DictEntryView e : dictionary_)
        if (qk::dict::SameKey(e, glyph)) return e;
      return std::nullopt;
    }
    const std::vector<uint8_t> bits = Nibbles(glyph.matrix);
    std::optional<DictEntryView> best;
    size_t bestDiff = 0;
    for (size_t i = 0; i < dictionary_.size(); ++i) {
      if (!qk::dict::EqualNoCase(dictionary_[i].height(), glyph.height)) continue;
      const size_t diff = DifferingBits(nibbles_[i], bits);
      if (static_cast<double>(diff) > slack_ * static_cast<double>(nibbles_[i].size() * 4) + 1e-9) continue;
      if (!best || diff < bestDiff) best = dictionary_[i], bestDiff = diff;
    }
    return best;
  }

 private:
  qk::dict::Dictionary dictionary_;
  std::vector<std::vector<uint8_t>> nibbles_;
  bool exact_ = true;
  double slack_ = 0;
};

struct Found {
  int x = 0, y = 0;  // on the screen
  bool known = false;  // matched an entry of the dictionary
  std::u16string name;
};

// The glyphs of the range on the screen with the entries they match; nothing
// when the range cannot be read or the dictionary file is missing or empty.
std::optional<std::vector<Found>> Recognise(const char16_t* range, const char16_t* dictionaryPath,
                                            const char16_t* colour, double similarity) {
  std::vector<Found> found;
  const std::optional<Range> r = ParseRange(Text(range));
  if (!r) return std::nullopt;
  int platform = qk::dict::kPlatformPc;
  qk::dict::Dictionary dictionary;
  if (!qk::dict::ReadDictionaryFile(WideToUtf8(Text(dictionaryPath)), dictionary, platform) || dictionary.empty())
    return std::nullopt;
  const std::optional<qk::image::RgbPicture> picture = qk::image::CaptureScreenRect(r->left, r->top, r->right, r->bottom);
  if (!picture) return found;
  const qk::image::RgbPicture binarised = qk::dict::Binarize(
      *picture, qk::dict::ParseColourDescription(Text(colour)), picture->width, picture->height);
  const Recogniser recogniser(std::move(dictionary), similarity);
  const int originX = std::max(r->left, 0), originY = std::max(r->top, 0);
  for (const qk::dict::Glyph& g : qk::dict::SegmentGlyphs(binarised)) {
    const std::optional<DictEntryView> e = recogniser.Match(g.entry);
    found.push_back({originX + g.left, originY + g.top, e.has_value(), e ? std::u16string(e->name()) : std::u16string()});
  }
  return found;
}

int Deliver(const std::u16string& text, char16_t* result, int capacity) {
  if (!result || capacity <= 0) return 0;
  const size_t n = std::min(text.size(), static_cast<size_t>(capacity) - 1);
  std::copy_n(text.data(), n, result);
  result[n] = u'\0';
  return static_cast<int>(n);
}

}  // namespace

extern "C" QAPI_EXPORT int ocr(const char16_t* range, const char16_t* dictionaryPath,
                               const char16_t* colourDescription, double similarity, char16_t* result, int capacity) {
  std::u16string text;
  try {
    if (const auto found = Recognise(range, dictionaryPath, colourDescription, similarity))
      for (const Found& f : *found) text += f.name;
  } catch (...) {
    text.clear();
  }
  return Deliver(text, result, capacity);
}

extern "C" QAPI_EXPORT int findtext(const char16_t* range, const char16_t* dictionaryPath, const char16_t* wanted,
                                    const char16_t* colourDescription, double similarity, char16_t* result,
                                    int capacity) {
  std::u16string text;
  try {
    const std::u16string_view target = Text(wanted);
    const std::optional<std::vector<Found>> all = Recognise(range, dictionaryPath, colourDescription, similarity);
    if (!all) return Deliver(text, result, capacity);
    const std::vector<Found>& found = *all;
    text = u"-1,-1";
    // A run of recognised glyphs, one after the other, whose names spell it.
    for (size_t i = 0; i < found.size() && !target.empty(); ++i) {
      std::u16string spelt;
      for (size_t j = i; j < found.size() && found[j].known && spelt.size() < target.size(); ++j)
        spelt += found[j].name;
      if (spelt == target) {
        const std::string at = std::to_string(found[i].x) + "," + std::to_string(found[i].y);
        text.assign(at.begin(), at.end());
        break;
      }
    }
  } catch (...) {
    text.clear();
  }
  return Deliver(text, result, capacity);
}
