// ocr and findtext of the staged QApi.Dll over glyphs drawn on the screen,
// with a dictionary the dictionary core made from that same screen.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <filesystem>
#include <map>

#include "dictcore/dictionary.h"
#include "dictcore/matrix.h"
#include "install_dir.h"
#include "qapi.h"
#include "temp_dir.h"
// Last: Xlib defines None.
#include <X11/Xlib.h>

namespace {

using namespace qk::dict;

// Glyphs of five by five pixels.
const std::map<char16_t, std::vector<std::string>> kGlyphs = {
    {u'A', {".###.", "#...#", "#####", "#...#", "#...#"}},
    {u'B', {"####.", "#...#", "####.", "#...#", "####."}},
    {u'C', {".####", "#....", "#....", "#....", ".####"}},
    {u'中', {"..#..", "#####", "#.#.#", "#####", "..#.."}},
};
constexpr int kPitch = 7;  // two blank columns between glyphs

// Draws the word in white on a black band at (x, y); `extra` adds one white
// pixel inside the first glyph.
void DrawWord(Display* d, int x, int y, std::u16string_view word, bool extra = false) {
  const Window root = DefaultRootWindow(d);
  GC gc = XCreateGC(d, root, 0, nullptr);
  XSetForeground(d, gc, 0x000000);
  XFillRectangle(d, root, gc, x - 4, y - 4, kPitch * word.size() + 8, 13);
  XSetForeground(d, gc, 0xFFFFFF);
  for (size_t i = 0; i < word.size(); ++i) {
    const std::vector<std::string>& art = kGlyphs.at(word[i]);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        if (art[r][c] == '#') XDrawPoint(d, root, gc, x + kPitch * static_cast<int>(i) + c, y + r);
  }
  if (extra) XDrawPoint(d, root, gc, x + 2, y + 3);
  XFreeGC(d, gc);
  XSync(d, False);
}

std::u16string Range(int l, int t, int r, int b) {
  const std::string s = std::to_string(l) + "," + std::to_string(t) + "," + std::to_string(r) + "," + std::to_string(b);
  return std::u16string(s.begin(), s.end());
}

class QApiStandIn : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr) << "the program needs its X server";
    const Window root = DefaultRootWindow(display_);
    GC gc = XCreateGC(display_, root, 0, nullptr);
    XSetForeground(display_, gc, 0x204060);
    XFillRectangle(display_, root, gc, 0, 0, 800, 400);
    XFreeGC(display_, gc);
    DrawWord(display_, 100, 100, u"ABC中");
    DrawWord(display_, 300, 200, u"CAB");
    DrawWord(display_, 500, 300, u"A", true);
  }
  static void TearDownTestSuite() { XCloseDisplay(display_); }

  void SetUp() override {
    library_ = dlopen((qk::test::StageDir() + "/QApi.Dll").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    ocr_ = reinterpret_cast<OcrFunction>(dlsym(library_, "ocr"));
    findtext_ = reinterpret_cast<FindTextFunction>(dlsym(library_, "findtext"));
    ASSERT_NE(ocr_, nullptr);
    ASSERT_NE(findtext_, nullptr);
    // The dictionary as the page makes it: the first word captured,
    // binarised, cut into glyphs, each named and stored, the file written in
    // the PC form.
    std::optional<qk::image::RgbPicture> shot = qk::image::CaptureScreenRect(90, 90, 140, 115);
    ASSERT_TRUE(shot);
    const qk::image::RgbPicture binarised = Binarize(*shot, ParseColourDescription(u"FFFFFF-000000"), 2000, 2000);
    page_.path = (dir_ / "qksoft.txt").string();
    ExtractMatrices(page_, &binarised, true);
    ASSERT_EQ(page_.extracted.size(), 4u);
    const std::u16string names = u"ABC中";
    for (size_t i = 0; i < 4; ++i) {
      DictEntry e = page_.extracted[i];
      e.name = names.substr(i, 1);
      StoreDictionaryEntry(page_, e);
    }
    ASSERT_TRUE(SaveDictionary(page_, PlatformRadio::Pc));
    path_ = std::u16string(page_.path.begin(), page_.path.end());
  }
  void TearDown() override {
    if (library_) dlclose(library_);
  }

  std::u16string Ocr(const std::u16string& range, double similarity = 1.0, int capacity = 25500) {
    std::vector<char16_t> buffer(25500, u'\0');
    ocr_(range.c_str(), path_.c_str(), u"FFFFFF-000000", similarity, buffer.data(), capacity);
    return buffer.data();
  }
  std::u16string Find(const std::u16string& range, const std::u16string& text) {
    std::vector<char16_t> buffer(25500, u'\0');
    findtext_(range.c_str(), path_.c_str(), text.c_str(), u"FFFFFF-000000", 1.0, buffer.data(), 25500);
    return buffer.data();
  }

  static Display* display_;
  qk::test::TempDir dir_;
  DictionaryPage page_;
  std::u16string path_;
  void* library_ = nullptr;
  OcrFunction ocr_ = nullptr;
  FindTextFunction findtext_ = nullptr;
};
Display* QApiStandIn::display_ = nullptr;

TEST_F(QApiStandIn, OcrGivesTheNamesInOrder) {
  EXPECT_EQ(Ocr(Range(90, 90, 140, 115)), u"ABC中");
  EXPECT_EQ(Ocr(Range(290, 190, 330, 215)), u"CAB");
  // Glyphs come by column: the two words lie apart.
  EXPECT_EQ(Ocr(Range(0, 0, 450, 250)), u"ABC中CAB");
  // A range past the screen's edges is clipped.
  EXPECT_EQ(Ocr(Range(-50, -50, 140, 115)), u"ABC中");
}

TEST_F(QApiStandIn, AGlyphOneBitAwayNeedsALowerSimilarity) {
  EXPECT_EQ(Ocr(Range(490, 290, 520, 315), 1.0), u"");
  EXPECT_EQ(Ocr(Range(490, 290, 520, 315), 0.9), u"A");
  EXPECT_EQ(Ocr(Range(90, 90, 140, 115), 0.9), u"ABC中");
}

TEST_F(QApiStandIn, FindTextGivesThePositionOfTheFirstRun) {
  EXPECT_EQ(Find(Range(0, 0, 800, 400), u"CAB"), u"300,200");
  EXPECT_EQ(Find(Range(0, 0, 800, 400), u"中"), u"121,100");
  EXPECT_EQ(Find(Range(290, 190, 330, 215), u"AB"), u"307,200");
  EXPECT_EQ(Find(Range(0, 0, 800, 400), u"BA"), u"-1,-1");
  EXPECT_EQ(Find(Range(290, 190, 330, 215), u"ABC"), u"-1,-1");
}

TEST_F(QApiStandIn, AResultLongerThanTheCapacityIsCutAndTerminated) {
  std::vector<char16_t> buffer(8, u'#');
  const std::u16string range = Range(90, 90, 140, 115);
  EXPECT_EQ(ocr_(range.c_str(), path_.c_str(), u"FFFFFF-000000", 1.0, buffer.data(), 3), 2);
  EXPECT_EQ(std::u16string(buffer.data(), 8), std::u16string(u"AB\0#####", 8));
  buffer.assign(8, u'#');
  EXPECT_EQ(ocr_(range.c_str(), path_.c_str(), u"FFFFFF-000000", 1.0, buffer.data(), 1), 0);
  EXPECT_EQ(std::u16string(buffer.data(), 8), std::u16string(u"\0#######", 8));
  buffer.assign(8, u'#');
  EXPECT_EQ(ocr_(range.c_str(), path_.c_str(), u"FFFFFF-000000", 1.0, buffer.data(), 0), 0);
  EXPECT_EQ(std::u16string(buffer.data(), 8), u"########");
  buffer.assign(8, u'#');
  EXPECT_EQ(findtext_(range.c_str(), path_.c_str(), u"A", u"FFFFFF-000000", 1.0, buffer.data(), 4), 3);
  EXPECT_EQ(std::u16string(buffer.data(), 8), std::u16string(u"100\0####", 8));
}

TEST_F(QApiStandIn, AMissingDictionaryOrABadRangeGivesAnEmptyResult) {
  const std::u16string missing = path_ + u".none";
  std::vector<char16_t> buffer(16, u'#');
  EXPECT_EQ(ocr_(u"90,90,140,115", missing.c_str(), u"FFFFFF-000000", 1.0, buffer.data(), 16), 0);
  EXPECT_EQ(buffer[0], u'\0');
  buffer.assign(16, u'#');
  EXPECT_EQ(findtext_(u"90,90,140,115", missing.c_str(), u"A", u"FFFFFF-000000", 1.0, buffer.data(), 16), 0);
  EXPECT_EQ(buffer[0], u'\0');
  EXPECT_FALSE(std::filesystem::exists(std::string(missing.begin(), missing.end())));
  EXPECT_EQ(Ocr(u"90,90,140"), u"");
  EXPECT_EQ(Ocr(u"a,b,c,d"), u"");
  // The stand-in only reads the file.
  const std::string before = qk::test::ReadBytes(page_.path);
  Ocr(Range(90, 90, 140, 115));
  EXPECT_EQ(qk::test::ReadBytes(page_.path), before);
}

}  // namespace
