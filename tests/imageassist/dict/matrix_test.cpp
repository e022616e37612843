// Colour descriptions, binarising, cropping, dot matrices and the cutting of
// glyphs, on small pictures.
#include <gtest/gtest.h>

#include <random>

#include "dictcore/matrix.h"
#include "segment_reference.h"

namespace {

using namespace qk::dict;
using qk::image::RgbPicture;

constexpr uint32_t kWhite = 0xFFFFFF;

// A black picture with white where the rows show '#'.
RgbPicture Art(const std::vector<std::string>& rows) {
  RgbPicture p = RgbPicture::Filled(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 0);
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (rows[y][x] == '#') p.SetPixel(x, y, kWhite);
  return p;
}

std::vector<std::u16string> Keys(const std::vector<DictEntry>& d) {
  std::vector<std::u16string> out;
  for (const DictEntry& e : d) out.push_back(e.matrix + u' ' + e.points + u' ' + e.height);
  return out;
}

std::vector<std::u16string> Extract(const RgbPicture& p, bool several) {
  DictionaryPage page;
  ExtractMatrices(page, &p, several);
  return Keys(page.extracted);
}

using K = std::vector<std::u16string>;

TEST(DotMatrix, GlyphsGiveTheirMatrixPointsAndHeight) {
  struct Case {
    const char* what;
    std::vector<std::string> art;
    bool several;
    K keys;
  };
  std::vector<std::string> tall(15, "#.");
  tall[14] = "##";
  const Case cases[] = {
      {"one white pixel", {"#"}, false, {u"800 0.0.1 1"}},
      {"a 1 x 11 column", std::vector<std::string>(11, "#"), false, {u"FFE 0.0.11 11"}},
      {"two glyphs two columns apart", {"#..##", "...##"}, true, {u"800 0.0.1 1", u"C01800 0.0.4 2"}},
      {"the same glyph twice", {"#.#.#"}, true, {u"800 0.0.1 1"}},
      {"two characters as one glyph", {"#.#"}, false, {u"800002000 0.0.2 1"}},
      {"15 rows: the top 11 in the matrix", tall, false, {u"FFE 0.0.16 15"}},
      {"a dotted i", {"#", ".", "#", "#", "#", "#", "#"}, true, {u"800 0.0.1 1", u"F80 0.0.5 5"}},
      {"black margins cropped", {"....", ".#..", "...."}, true, {u"800 0.0.1 1"}},
      {"left first, then top first", {".#", "..", "#.", "..", ".#"}, true, {u"800 0.0.1 1"}},
      {"an L", {"#.", "##"}, false, {u"C00800 0.0.3 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Extract(Art(c.art), c.several), c.keys);
  }
}

TEST(DotMatrix, SegmentsComeByTheirLeftmostPixelWithBoxes) {
  const RgbPicture p = Art({"..#....", "......#", "#......", "......#"});
  const std::vector<Glyph> g = SegmentGlyphs(p);
  // The two pixels of the last column lie a blank row apart: two glyphs.
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ((std::vector<int>{g[0].left, g[0].top, g[1].left, g[1].top, g[2].left, g[2].top, g[3].left, g[3].top}),
            (std::vector<int>{0, 2, 2, 0, 6, 1, 6, 3}));
  for (const Glyph& one : g) EXPECT_EQ(one.width * one.height, 1);
}

TEST(DotMatrix, ABlankColumnAcrossTheBoxSplitsAGlyph) {
  // The box stops growing right at a column blank over all its rows, and
  // stops growing down at a row blank over its columns: this glyph of the
  // dictionary benchmark's strip comes out as three.
  std::vector<std::string> art = {"##.##", "##..#", "##..#", "##..#", "#...#", "##.##", "##.##", "##...", "#...#"};
  auto boxes = [](const RgbPicture& p) {
    std::vector<int> out;
    for (const Glyph& g : SegmentGlyphs(p)) out.insert(out.end(), {g.left, g.top, g.width, g.height});
    return out;
  };
  EXPECT_EQ(boxes(Art(art)), (std::vector<int>{0, 0, 2, 9, 3, 0, 2, 7, 4, 8, 1, 1}));
  // A white top row joins the columns: one glyph, whole.
  art[0] = "#####";
  EXPECT_EQ(boxes(Art(art)), (std::vector<int>{0, 0, 5, 9}));
}

TEST(DotMatrix, NoWhitePixelLeavesTheExtractedListEmpty) {
  DictionaryPage page;
  page.extracted.push_back({u"x", u"800", u"0.0.1", u"1"});
  const RgbPicture black = RgbPicture::Filled(5, 5, 0xFEFFFF);  // almost white is black
  ExtractMatrices(page, &black, true);
  EXPECT_TRUE(page.extracted.empty());
  page.extracted.push_back({u"x", u"800", u"0.0.1", u"1"});
  ExtractMatrices(page, &black, false);
  EXPECT_TRUE(page.extracted.empty());
  // Without a binarised picture nothing changes.
  page.extracted.push_back({u"x", u"800", u"0.0.1", u"1"});
  ExtractMatrices(page, nullptr, true);
  EXPECT_EQ(page.extracted.size(), 1u);
  EXPECT_FALSE(CropToWhiteBox(black));
  EXPECT_FALSE(CropToWhiteBox(RgbPicture{}));
}

TEST(DotMatrix, CuttingMatchesTheStepByStepProcedureOnRandomPictures) {
  std::mt19937 rng(41);
  for (int round = 0; round < 300; ++round) {
    const int w = 1 + rng() % 40, h = 1 + rng() % 30;
    const int density = 5 + rng() % 60;
    RgbPicture p = RgbPicture::Filled(w, h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (static_cast<int>(rng() % 100) < density) p.SetPixel(x, y, kWhite);
    std::vector<DictEntry> fast;
    for (Glyph& g : SegmentGlyphs(p)) fast.push_back(g.entry);
    ASSERT_EQ(Keys(fast), Keys(test::ReferenceSegment(p))) << "round " << round;
  }
}

TEST(ColourDescription, ItemsAreParsed) {
  struct Case {
    const char16_t* text;
    std::vector<std::array<int, 6>> pairs;
  };
  const Case cases[] = {
      {u"", {{0, 0, 0, 0, 0, 0}}},
      {u"FF0000-101010|0000FF-000000", {{255, 0, 0, 16, 16, 16}, {0, 0, 255, 0, 0, 0}}},
      {u"FF0000-101010|00FF00|0000FF-000000", {{255, 0, 0, 16, 16, 16}}},
      {u"FF0000", {}},
      {u"0xFF0000-0X000001", {{255, 0, 0, 0, 0, 1}}},
      {u"zz-qq", {{0, 0, 0, 0, 0, 0}}},
      {u" 123456 -\t654321 ", {{0x12, 0x34, 0x56, 0x65, 0x43, 0x21}}},
      {u"12G456-0", {{0, 0, 0x12, 0, 0, 0}}},
      {u"1FF0000-0", {{255, 0, 0, 0, 0, 0}}},
      {u"FFFFFFFFFFFF-0", {{255, 255, 255, 0, 0, 0}}},
      {u"-", {{0, 0, 0, 0, 0, 0}}},
      {u"|", {}},
      {u"0x-0", {{0, 0, 0, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
    std::vector<std::array<int, 6>> got;
    for (const ColourPair& p : ParseColourDescription(c.text))
      got.push_back({p.red, p.green, p.blue, p.toleranceRed, p.toleranceGreen, p.toleranceBlue});
    EXPECT_EQ(got, c.pairs);
  }
}

// The picture's pixels as 1 (white) and 0.
std::string Bits(const RgbPicture& p) {
  std::string s;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const uint32_t c = p.Pixel(x, y);
      EXPECT_TRUE(c == 0 || c == kWhite);
      s += c == kWhite ? '1' : '0';
    }
  return s;
}

TEST(Binarize, PixelsWithinAPairsToleranceBecomeWhite) {
  // Colours as COLORREF: red in the low byte.
  RgbPicture p = RgbPicture::Filled(6, 1, 0);
  const uint32_t pixels[] = {0x000000, 0x0000FF, 0x0000FE, 0x000090, 0x000091, 0x10FF80};
  for (int x = 0; x < 6; ++x) p.SetPixel(x, 0, pixels[x]);
  struct Case {
    const char16_t* description;
    const char* bits;
  };
  const Case cases[] = {
      {u"", "100000"},                         // pure black is text
      {u"000000-FFFFFF", "111111"},            // everything
      {u"FF0000-000000", "010000"},            // the exact colour only
      {u"800000-100000", "000100"},            // |0x90 - 0x80| <= 0x10, 0x91 not
      {u"800000-7F0000", "011110"},            // a wide red range, green and blue exact
      {u"FF0000-000000|80FF10-100000", "010001"},
      {u"FF0000-000000|bad", "010000"},
      {u"|FF0000-000000", "000000"},           // an empty first item has no "-": no pair at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(Bits(Binarize(p, ParseColourDescription(c.description), 100, 100)), c.bits);
  }
  EXPECT_EQ(Bits(Binarize(p, {}, 100, 100)), "000000");
}

TEST(Binarize, OnlyTheTopLeftPartThatFitsTheViewIsBinarised) {
  RgbPicture p = RgbPicture::Filled(10, 8, 0);
  p.SetPixel(9, 7, 0x123456);
  const RgbPicture out = Binarize(p, ParseColourDescription(u"000000-FFFFFF"), 4, 3);
  EXPECT_EQ(out.width, 4);
  EXPECT_EQ(out.height, 3);
  EXPECT_EQ(Bits(out), std::string(12, '1'));
  const RgbPicture wide = Binarize(p, ParseColourDescription(u""), 100, 5);
  EXPECT_EQ(wide.width, 10);
  EXPECT_EQ(wide.height, 5);
  EXPECT_TRUE(Binarize(RgbPicture{}, {}, 10, 10).empty());
}

TEST(Binarize, ManyPairsGiveWhatEachPairAloneGives) {
  std::mt19937 rng(7);
  RgbPicture p = RgbPicture::Filled(64, 32, 0);
  for (uint8_t& b : p.rgb) b = static_cast<uint8_t>(rng() % 4 * 60);
  for (int count : {1, 7, 8, 9, 31, 32, 33, 64, 65, 130}) {
    std::vector<ColourPair> pairs;
    for (int k = 0; k < count; ++k) {
      ColourPair c;
      c.red = rng() % 4 * 60, c.green = rng() % 4 * 60, c.blue = rng() % 4 * 60;
      c.toleranceRed = rng() % 3 * 20, c.toleranceGreen = rng() % 3 * 20, c.toleranceBlue = rng() % 3 * 20;
      pairs.push_back(c);
    }
    const RgbPicture out = Binarize(p, pairs, 64, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 64; ++x) {
        const uint8_t* s = &p.rgb[(y * 64 + x) * 3];
        bool white = false;
        for (const ColourPair& c : pairs)
          white = white || (std::abs(s[0] - c.red) <= c.toleranceRed && std::abs(s[1] - c.green) <= c.toleranceGreen &&
                            std::abs(s[2] - c.blue) <= c.toleranceBlue);
        ASSERT_EQ(out.Pixel(x, y), white ? kWhite : 0u) << count << " pairs at " << x << "," << y;
      }
  }
}

}  // namespace
