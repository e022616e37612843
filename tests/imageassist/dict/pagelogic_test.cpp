// What the dictionary page computes without its window: swatches and the
// description, region texts, the similarity, the matrix preview, naming and
// deleting in the shown collection, and the PC recognition through libraries
// loaded by path.
#include <gtest/gtest.h>

#include "dictcore/matrix.h"
#include "dictcore/pagelogic.h"
#include "temp_dir.h"

namespace {

using namespace qk::dict;

DictEntry Entry(std::u16string name, std::u16string matrix, std::u16string points = u"0.0.1",
                std::u16string height = u"1") {
  return {std::move(name), std::move(matrix), std::move(points), std::move(height)};
}

std::vector<std::u16string> Names(const Dictionary& d) {
  std::vector<std::u16string> out;
  for (const DictEntryView e : d) out.emplace_back(e.name());
  return out;
}

TEST(PageLogic, TheSwatchShowsTheColourTheDescriptionUses) {
  EXPECT_EQ(RowColour(u"ff0000"), 0xFF0000u);
  EXPECT_EQ(RowColour(u"FF0000"), 0xFF0000u);
  EXPECT_EQ(RowColour(u"FF"), 0x0000FFu) << "a short text is read as the number it is";
  EXPECT_EQ(RowColour(u" 00ff00 "), 0x00FF00u);
  EXPECT_EQ(RowColour(u"zz"), 0u);
  // The same colour as the binarisation takes from the description.
  for (const std::u16string text : {u"FF", u"ff0000", u"12AB", u"0x80"}) {
    const std::vector<ColourPair> pairs = ParseColourDescription(text + u"-000000");
    ASSERT_EQ(pairs.size(), 1u);
    const uint32_t parsed = (pairs[0].red << 16) | (pairs[0].green << 8) | pairs[0].blue;
    EXPECT_EQ(RowColour(text), parsed);
  }
}

TEST(PageLogic, TheDescriptionJoinsTheTickedRowsAsTyped) {
  std::vector<ColourRow> rows(kColourRows, ColourRow{u"000000", u"000000", false});
  EXPECT_EQ(BuildColourDescription(rows), u"") << "all rows unticked";
  rows[0] = {u"ff0000", u" 101010", true};
  rows[3] = {u"FF", u"0", true};
  EXPECT_EQ(BuildColourDescription(rows), u"ff0000- 101010|FF-0");
}

TEST(PageLogic, RegionTexts) {
  const ScreenRect r{100, 100, 200, 150};
  EXPECT_EQ(RegionText(ToClient(r, 40, 30)), u"60,70,160,120 宽高[100,50]");
  EXPECT_EQ(RangeText(r), u"100,100,200,150");
  const ScreenRect none{-1, -1, -1, -1};
  EXPECT_EQ(RegionText(ToClient(none, 40, 30)), u"-1,-1,-1,-1 宽高[0,0]");
  EXPECT_EQ(RangeText(none), u"-1,-1,-1,-1");
}

TEST(PageLogic, TheSimilarityIsOneOfSevenTexts) {
  const std::pair<std::u16string, std::optional<double>> cases[] = {
      {u" 0.8 ", 0.8}, {u"1.0", 1.0}, {u"1", 1.0}, {u"0.5", 0.5}, {u"0.80", std::nullopt},
      {u"0.95", std::nullopt}, {u".9", std::nullopt}, {u"", std::nullopt}, {u"0.4", std::nullopt},
      {u"1.00", std::nullopt}};
  for (const auto& [text, expected] : cases) EXPECT_EQ(AcceptSimilarity(text), expected);
  EXPECT_EQ(TestColourDescription(u"  "), u"000000-000000");
  EXPECT_EQ(TestColourDescription(u" FF0000-000000 "), u"FF0000-000000");
}

TEST(PageLogic, TheMatrixPreview) {
  const qk::image::RgbPicture p = MatrixPreview(u"800");
  ASSERT_EQ(p.width, 8);
  ASSERT_EQ(p.height, 88);
  // Grid lines white, one black dot above ten grey ones.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.Pixel(i, 0), 0xFFFFFFu);
  for (int y = 0; y < 88; ++y) EXPECT_EQ(p.Pixel(0, y), 0xFFFFFFu);
  EXPECT_EQ(p.Pixel(4, 4), 0x000000u);
  for (int r = 1; r < 11; ++r) {
    EXPECT_EQ(p.Pixel(4, 8 * r + 4), 0x808080u) << r;
    EXPECT_EQ(p.Pixel(4, 8 * r), 0xFFFFFFu) << r;
  }
  EXPECT_TRUE(MatrixPreview(u"80").empty()) << "8 bits: no whole column";
  EXPECT_TRUE(MatrixPreview(u"").empty());
  // Lower-case digits are skipped: "fF" is one digit.
  EXPECT_TRUE(MatrixPreview(u"8ff").empty());
  EXPECT_EQ(MatrixPreview(u"FFEfff").width, 8);
  EXPECT_EQ(MatrixPreview(u"FFE").Pixel(4, 8 * 10 + 4), 0x000000u) << "11 set bits";
  EXPECT_EQ(MatrixPreview(std::u16string(70, u'F')).width, 8 * (70 * 4 / 11));
  EXPECT_EQ(ListItemMatrix(u"A|0.0.1|1| 800 "), u"800");
  EXPECT_EQ(PreviewScrollStep(560), 8);
  EXPECT_EQ(PreviewScrollStep(64), 0);
}

TEST(PageLogic, NamingStoresIntoTheDictionaryOnly) {
  DictionaryPage page;
  page.dictionary = {Entry(u"X", u"800")};
  page.extracted = {Entry(u"", u"800"), Entry(u"", u"FFE", u"0.0.11", u"11")};
  // An extracted glyph equal to entry X renames it in place.
  EXPECT_EQ(NameListItem(page, ShownList::Extracted, 0, u"Y"), u"Y|0.0.1|1|800");
  EXPECT_EQ(Names(page.dictionary), (std::vector<std::u16string>{u"Y"}));
  EXPECT_EQ(page.extracted[0].name, u"") << "the extracted list keeps its names";
  EXPECT_EQ(NameListItem(page, ShownList::Extracted, 1, u"I"), u"I|0.0.11|11|FFE");
  EXPECT_EQ(Names(page.dictionary), (std::vector<std::u16string>{u"Y", u"I"}));
  EXPECT_EQ(NameListItem(page, ShownList::Dictionary, 1, u"J"), u"J|0.0.11|11|FFE");
  EXPECT_EQ(Names(page.dictionary), (std::vector<std::u16string>{u"Y", u"J"}));
  EXPECT_EQ(NameListItem(page, ShownList::Extracted, 2, u"Z"), std::nullopt) << "no such entry";
  page.extracted.clear();
  EXPECT_EQ(NameListItem(page, ShownList::Extracted, 0, u"Z"), std::nullopt)
      << "a later extraction found nothing: the listed glyphs are gone";
  EXPECT_EQ(page.dictionary.size(), 2u);
}

TEST(PageLogic, DeletingSelectsTheItemAfterTheLastDeleted) {
  struct Case {
    std::vector<size_t> selected;
    size_t items;
    int select;
  };
  const Case cases[] = {
      {{1, 3}, 6, 2},     // items 2 and 4 of 6: the old item 5 is now item 3
      {{0}, 1, -1},       // the only item
      {{5}, 6, 4},        // the last item: the new last one
      {{3, 5}, 6, 3},
      {{0, 1, 2, 3, 4}, 6, 0},
  };
  for (const Case& c : cases) {
    DictionaryPage page;
    for (size_t i = 0; i < c.items; ++i)
      page.dictionary.push_back(Entry(std::u16string(1, static_cast<char16_t>(u'a' + i)), u"800",
                                      u"0.0." + std::u16string(1, static_cast<char16_t>(u'0' + i))));
    const DeleteOutcome out = DeleteListItems(page, ShownList::Dictionary, c.selected, c.items);
    EXPECT_EQ(out.select, c.select);
    EXPECT_TRUE(out.dictionaryChanged);
    EXPECT_EQ(page.dictionary.size(), c.items - c.selected.size());
  }
  DictionaryPage page;
  for (const char16_t* n : {u"a", u"b", u"c", u"d", u"e", u"f"}) page.dictionary.push_back(Entry(n, u"800"));
  DeleteListItems(page, ShownList::Dictionary, {1, 3}, 6);
  EXPECT_EQ(Names(page.dictionary), (std::vector<std::u16string>{u"a", u"c", u"e", u"f"}))
      << "equal entries: the listed ones go, so that list and dictionary stay in step";
}

TEST(PageLogic, DeletingAnExtractionNeverTouchesTheDictionary) {
  DictionaryPage page;
  page.dictionary = {Entry(u"X", u"800")};
  page.extracted = {Entry(u"X", u"800"), Entry(u"", u"FFE", u"0.0.11", u"11")};
  DeleteOutcome out = DeleteListItems(page, ShownList::Extracted, {0}, 2);
  EXPECT_FALSE(out.dictionaryChanged);
  EXPECT_EQ(out.select, 0);
  EXPECT_EQ(page.dictionary.size(), 1u);
  EXPECT_EQ(page.extracted.size(), 1u);
  page.extracted.clear();  // a later extraction found nothing; the list still shows two items
  out = DeleteListItems(page, ShownList::Extracted, {0, 1}, 2);
  EXPECT_FALSE(out.dictionaryChanged);
  EXPECT_EQ(out.select, -1);
  EXPECT_EQ(page.dictionary.size(), 1u);
  EXPECT_EQ(DeleteListItems(page, ShownList::Dictionary, {}, 1).select, -1) << "nothing selected";
  EXPECT_EQ(page.dictionary.size(), 1u);
}

RecognitionInputs Inputs() {
  RecognitionInputs in;
  in.range = u"0,0,2000,2000";
  in.dictionaryPath = u"/nowhere/qksoft.txt";
  in.colours = u"000000-000000";
  in.similarity = 0.8;
  in.text = u"A";
  return in;
}

TEST(PageLogic, TheLibraryIsLoadedByPathForEachCall) {
  EXPECT_EQ(RunLibraryOcr("/nowhere/QApi.Dll", Inputs()), std::nullopt);
  EXPECT_EQ(RunLibraryOcr(QAPI_TEST_NONE, Inputs()), std::nullopt) << "no ocr";
  EXPECT_EQ(RunLibraryFindText(QAPI_TEST_NONE, Inputs()), std::nullopt);
  EXPECT_EQ(RunLibraryFindText(QAPI_TEST_ECHO, Inputs()), std::nullopt) << "no findtext";
  EXPECT_EQ(RunLibraryOcr(QAPI_TEST_ECHO, Inputs()), u"ocr/0,0,2000,2000//nowhere/qksoft.txt/000000-000000/0.800");
  // A library that fills the whole buffer: the text ends at the capacity.
  const std::optional<std::u16string> flood = RunLibraryOcr(QAPI_TEST_FLOOD, Inputs());
  ASSERT_TRUE(flood);
  EXPECT_EQ(flood->size(), static_cast<size_t>(kRecognitionUnits - 1));
  EXPECT_EQ(RunLibraryFindText(QAPI_TEST_FLOOD, Inputs())->size(), static_cast<size_t>(kRecognitionUnits - 1));
  // The stand-in answers an empty text for a missing dictionary.
  EXPECT_EQ(RunLibraryOcr(QK_STAGE_DIR "/QApi.Dll", Inputs()), u"");
}

}  // namespace
