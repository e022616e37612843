// What the options' OK stores and re-applies, decided without a window; the
// font list's order and search.
#include <gtest/gtest.h>

#include "options/font_families.h"
#include "options/options_ok.h"

namespace {

// The pages as they open over the built-in settings.
OptionsPageValues Unchanged() {
  ResetSettingsToDefaults();
  OptionsPageValues p;
  p.remembered.fontFace = "Noto Sans Mono CJK SC";
  p.remembered.fontSize = 11;
  p.remembered.bold = false;
  p.remembered.tabWidth = 4;
  p.remembered.replaceFullWidth = true;
  p.editor.hasFace = true;
  p.editor.face = "Noto Sans Mono CJK SC";
  p.editor.hasSize = true;
  p.editor.sizeText = "11";
  p.editor.bold = false;
  p.editor.tabText = "4";
  p.editor.replaceFullWidth = true;
  p.foreColours = g_editColours;
  p.backColours = g_editBkColours;
  p.javaPath = "/usr/bin/java";
  return p;
}

}  // namespace

TEST(OptionsOk, DecidesWhatIsStoredAndApplied) {
  struct Case {
    const char* what;
    void (*change)(OptionsPageValues&);
    bool storeEditor, storeFore, storeBack;
    int tabWidth;    // stored tab width when the editor is stored
    int fontSize;    // stored size when the editor is stored
    const char* face;
  };
  const Case cases[] = {
      {"nothing changed", [](OptionsPageValues&) {}, false, false, false, 4, 11, "Noto Sans Mono CJK SC"},
      {"face differs in case only", [](OptionsPageValues& p) { p.editor.face = "noto sans mono cjk sc"; },
       false, false, false, 4, 11, "noto sans mono cjk sc"},
      {"another face", [](OptionsPageValues& p) { p.editor.face = "DejaVu Sans"; }, true, false, false, 4, 11,
       "DejaVu Sans"},
      {"size alone", [](OptionsPageValues& p) { p.editor.sizeText = "14"; }, true, false, false, 4, 14,
       "Noto Sans Mono CJK SC"},
      {"bold", [](OptionsPageValues& p) { p.editor.bold = true; }, true, false, false, 4, 11, "Noto Sans Mono CJK SC"},
      {"replacement off", [](OptionsPageValues& p) { p.editor.replaceFullWidth = false; }, true, false, false, 4, 11,
       "Noto Sans Mono CJK SC"},
      {"tab 12 is 8", [](OptionsPageValues& p) { p.editor.tabText = "12"; }, true, false, false, 8, 11,
       "Noto Sans Mono CJK SC"},
      {"tab -3 is 4, which is no change", [](OptionsPageValues& p) { p.editor.tabText = "-3"; }, false, false, false, 4,
       11, "Noto Sans Mono CJK SC"},
      {"tab 0 is 0", [](OptionsPageValues& p) { p.editor.tabText = "0"; }, true, false, false, 0, 11,
       "Noto Sans Mono CJK SC"},
      {"tab abc is 0", [](OptionsPageValues& p) { p.editor.tabText = "abc"; }, true, false, false, 0, 11,
       "Noto Sans Mono CJK SC"},
      {"tab 7x is 7", [](OptionsPageValues& p) { p.editor.tabText = " 7x"; }, true, false, false, 7, 11,
       "Noto Sans Mono CJK SC"},
      {"huge tab is 8", [](OptionsPageValues& p) { p.editor.tabText = "99999999999"; }, true, false, false, 8, 11,
       "Noto Sans Mono CJK SC"},
      {"no face selected keeps the face",
       [](OptionsPageValues& p) {
         p.editor.hasFace = false;
         p.editor.face.clear();
       },
       false, false, false, 4, 11, "Noto Sans Mono CJK SC"},
      {"no size selected keeps the size (even outside the list)",
       [](OptionsPageValues& p) {
         p.remembered.fontSize = 99;
         p.editor.hasSize = false;
         p.editor.tabText = "5";
       },
       true, false, false, 5, 99, "Noto Sans Mono CJK SC"},
      {"one text colour", [](OptionsPageValues& p) { p.foreColours[kColKeywords] = 0xFF0000 ^ 1; }, false, true, false,
       4, 11, "Noto Sans Mono CJK SC"},
      {"one background colour", [](OptionsPageValues& p) { p.backColours[kBkSelectionText] = 0x123456; }, false,
       false, true, 4, 11, "Noto Sans Mono CJK SC"},
      {"size and both colour pages",
       [](OptionsPageValues& p) {
         p.editor.sizeText = "6";
         p.foreColours[kColText] = 0x0000FF;
         p.backColours[kBkCode] = 0x000000;
       },
       true, true, true, 4, 6, "Noto Sans Mono CJK SC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OptionsPageValues pages = Unchanged();
    c.change(pages);
    const OptionsOkDecision d = DecideOptionsOk(pages, CurrentOptionsGlobals());
    EXPECT_EQ(d.storeEditor, c.storeEditor);
    EXPECT_EQ(d.storeForeColours, c.storeFore);
    EXPECT_EQ(d.storeBackColours, c.storeBack);
    EXPECT_EQ(d.editor.tabWidth, c.tabWidth);
    EXPECT_EQ(d.editor.fontSize, c.fontSize);
    EXPECT_EQ(d.editor.fontFace, wxString::FromUTF8(c.face));
    // The Java path goes to the file every time.
    EXPECT_EQ(d.javaPath, "/usr/bin/java");
  }
}

TEST(OptionsOk, DefaultColoursOverDefaultGlobalsAreNoChange) {
  OptionsPageValues pages = Unchanged();
  for (size_t i = 0; i < kEditColourKeys.size(); ++i) pages.foreColours[i] = ParseColourText(kEditColourKeys[i].defaultText);
  for (size_t i = 0; i < kEditBkColourKeys.size(); ++i)
    pages.backColours[i] = ParseColourText(kEditBkColourKeys[i].defaultText);
  const OptionsOkDecision d = DecideOptionsOk(pages, CurrentOptionsGlobals());
  EXPECT_FALSE(d.storeForeColours);
  EXPECT_FALSE(d.storeBackColours);
}

TEST(OptionsOk, AnEmptyJavaPathIsStoredEmpty) {
  OptionsPageValues pages = Unchanged();
  pages.javaPath.clear();
  EXPECT_TRUE(DecideOptionsOk(pages, CurrentOptionsGlobals()).javaPath.empty());
}

TEST(FontFamilies, SortedIgnoringCaseEachOnce) {
  const std::vector<wxString> sorted = SortFontFamilies({"b", "DejaVu Sans", "Abc", "dejavu sans", "abc", "C", "Abc"});
  EXPECT_EQ(sorted, (std::vector<wxString>{"Abc", "b", "C", "DejaVu Sans"}));
}

namespace {
std::string NoSubstitute(const std::string&) { return std::string(); }
std::string SongToNoto(const std::string& face) {
  return face == "新宋体" || face == "宋体" ? "noto serif cjk sc" : std::string();
}
}  // namespace

TEST(FontFamilies, FaceFoundByPrefixElseByItsSubstitute) {
  const std::vector<wxString> list = {"DejaVu Sans", "DejaVu Sans Mono", "Noto Serif CJK SC", "WenQuanYi Micro Hei"};
  struct Case {
    const char* face;
    FontSubstituteFn substitute;
    int index;
  };
  const Case cases[] = {
      {"dejavu", NoSubstitute, 0},            // the first that begins with it
      {"DejaVu Sans Mono", NoSubstitute, 1},  // the whole name
      {"WENQUANYI", NoSubstitute, 3},
      {"Arial", NoSubstitute, -1},
      {"", SongToNoto, -1},
      {"新宋体", NoSubstitute, -1},
      {"新宋体", SongToNoto, 2},  // the substitute, found ignoring case
      {"Sans", SongToNoto, -1},   // a prefix only counts at the start
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindFaceOrSubstitute(list, wxString::FromUTF8(c.face), c.substitute), c.index) << c.face;
}
