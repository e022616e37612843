#include "formfile/window_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<WINDOW_TABLE> NewTable() { return std::make_unique<WINDOW_TABLE>(); }

std::u16string Name(int i) {
  std::u16string n = u"w";
  for (char c : std::to_string(i)) n.push_back(static_cast<char16_t>(c));
  return n;
}

bool IsVacant(const WINDOW_ENTRY& e) {
  for (char16_t c : e.name)
    if (c != 0) return false;
  return e.formText.empty() && e.lockedList.empty();
}

}  // namespace

TEST(WindowTableTest, HoldsAtMost1024Windows) {
  auto t = NewTable();
  for (int i = 0; i < 1024; ++i) ASSERT_TRUE(AddWindowEntry(u"text", *t, Name(i))) << i;
  EXPECT_EQ(t->count, 1024u);
  EXPECT_FALSE(AddWindowEntry(u"text", *t, u"another"));
  EXPECT_EQ(t->count, 1024u);
}

TEST(WindowTableTest, NameLengthAndValidity) {
  auto t = NewTable();
  const std::u16string n63(63, u'a'), n64(64, u'a');
  EXPECT_TRUE(IsWindowNameFree(*t, n63));
  EXPECT_FALSE(IsWindowNameFree(*t, n64));
  EXPECT_FALSE(AddWindowEntry(u"x", *t, n64));
  EXPECT_TRUE(AddWindowEntry(u"x", *t, n63));
  EXPECT_EQ(std::u16string(t->entries[0].name), n63);
  for (const char16_t* bad : {u"", u"1abc", u"a b", u"a|b"}) EXPECT_FALSE(IsWindowNameFree(*t, bad));
  EXPECT_FALSE(IsWindowNameFree(*t, std::u16string_view(u"ab\0cd", 5)));
  EXPECT_TRUE(IsWindowNameFree(*t, u"窗口1"));
}

TEST(WindowTableTest, FreeNamesIgnoreAsciiCaseButLookupsDoNot) {
  auto t = NewTable();
  ASSERT_TRUE(AddWindowEntry(u"text", *t, u"Main"));
  EXPECT_FALSE(IsWindowNameFree(*t, u"main"));
  EXPECT_FALSE(AddWindowEntry(u"text", *t, u"MAIN"));
  EXPECT_EQ(FindWindowEntry(*t, u"main"), -1);
  EXPECT_EQ(FindWindowEntry(*t, u"Main"), 0);
  EXPECT_EQ(FindWindowEntry(*t, u""), -1);
}

TEST(WindowTableTest, RemovingMovesLaterEntriesDown) {
  auto t = NewTable();
  AddWindowEntry(u"ta", *t, u"a");
  AddWindowEntry(u"tb", *t, u"b");
  AddWindowEntry(u"tc", *t, u"c");
  t->entries[2].lockedList = u"x|";
  EXPECT_TRUE(RemoveWindowEntry(u"b", *t));
  EXPECT_EQ(t->count, 2u);
  EXPECT_EQ(std::u16string(t->entries[1].name), u"c");
  EXPECT_EQ(t->entries[1].formText, u"tc");
  EXPECT_EQ(t->entries[1].lockedList, u"x|");
  EXPECT_TRUE(IsVacant(t->entries[2]));
  EXPECT_FALSE(RemoveWindowEntry(u"zz", *t));
  EXPECT_EQ(t->count, 2u);
  EXPECT_EQ(GetWindowEntry(2, *t), nullptr);
  EXPECT_EQ(GetWindowEntry(1, *t), &t->entries[1]);
}

TEST(WindowTableTest, RemovingTheOnlyWindowLeavesAVacantTable) {
  auto t = NewTable();
  AddWindowEntry(u"t", *t, u"only");
  t->entries[0].lockedList = u"a|b|";
  EXPECT_TRUE(RemoveWindowEntry(u"only", *t));
  EXPECT_EQ(t->count, 0u);
  EXPECT_TRUE(IsVacant(t->entries[0]));
  ASSERT_TRUE(AddWindowEntry(u"t2", *t, u"next"));
  EXPECT_TRUE(t->entries[0].lockedList.empty());
}

TEST(WindowTableTest, EmptyingAndDestroying) {
  auto t = NewTable();
  AddWindowEntry(u"t", *t, u"a");
  AddWindowEntry(u"t", *t, u"b");
  EmptyWindowTable(*t);
  EXPECT_EQ(t->count, 0u);
  EXPECT_TRUE(IsVacant(t->entries[0]) && IsVacant(t->entries[1]));
  EXPECT_TRUE(AddWindowEntry(u"t", *t, u"a"));  // the old names are gone
  DestroyWindowTable(*t);
  EXPECT_EQ(t->count, 0u);
}

TEST(WindowTableTest, TheProgramTableIsTheRegisteredOne) {
  WINDOW_TABLE& fallback = GetWindowTable();
  auto mine = NewTable();
  SetWindowTable(mine.get());
  EXPECT_EQ(&GetWindowTable(), mine.get());
  SetWindowTable(nullptr);
  EXPECT_EQ(&GetWindowTable(), &fallback);
}
