// Reading the place an output row names, in its four forms.
#include <gtest/gtest.h>

#include <set>

#include "frame/outputrows.h"

namespace {
PathExists Existing(std::set<wxString> paths) {
  return [paths](const wxString& p) { return paths.count(p) > 0; };
}
}  // namespace

TEST(OutputRows, TheFourForms) {
  PathExists none = Existing({"/p/main.q", "/p/my-proj/main.q", "/p/a -- b/main.q"});
  struct Case {
    wxString row;
    OutputRowKind kind;
    wxString path;
    int line;
    wxString text;
  };
  std::vector<Case> cases = {
      {">错误:/p/main.q 行号:12 错误信息:语法错误", OutputRowKind::Error, "/p/main.q", 12, ""},
      {">错误:/p/my-proj/main.q 行号: 7 错误信息:x", OutputRowKind::Error, "/p/my-proj/main.q", 7, ""},
      {"行号:( 7 ) -- x = 1 -- /p/main.q", OutputRowKind::Find, "/p/main.q", 7, "x = 1"},
      {"行号:( 7 ) -- x = 1 -- /p/my-proj/main.q", OutputRowKind::Find, "/p/my-proj/main.q", 7, "x = 1"},
      {"行号:( 3 ) -- a -- b -- /p/main.q", OutputRowKind::Find, "/p/main.q", 3, "a -- b"},
      {"行号:( 3 ) -- y -- /p/a -- b/main.q", OutputRowKind::Find, "/p/a -- b/main.q", 3, "y"},
      {"程序暂停在 12 行 \t文件:/p/main.q", OutputRowKind::Pause, "/p/main.q", 12, ""},
      {"输出>>hello 行号:5 文件:/p/main.q", OutputRowKind::Print, "/p/main.q", 5, ""},
      {"输出>>hello 行号:-1 文件:/p/main.q", OutputRowKind::Print, "/p/main.q", -1, ""},
      {">生成开始", OutputRowKind::None, "", 0, ""},
      {">错误:没有行号", OutputRowKind::None, "", 0, ""},
      {"", OutputRowKind::None, "", 0, ""},
  };
  for (const Case& c : cases) {
    OutputRowPlace p = ParseOutputRow(c.row, none);
    EXPECT_EQ(p.kind, c.kind) << c.row;
    if (c.kind == OutputRowKind::None) continue;
    EXPECT_EQ(p.path, c.path) << c.row;
    EXPECT_EQ(p.line, c.line) << c.row;
    EXPECT_EQ(p.lineText, c.text) << c.row;
  }
}

TEST(OutputRows, FindRowOfAMissingFileKeepsTheFirstSplit) {
  OutputRowPlace p = ParseOutputRow("行号:( 2 ) -- t -- /gone/x.q", Existing({}));
  EXPECT_EQ(p.kind, OutputRowKind::Find);
  EXPECT_EQ(p.path, "/gone/x.q");
  EXPECT_EQ(p.lineText, "t");
}

TEST(OutputRows, Numbers) {
  EXPECT_EQ(ReadRowNumber("  12abc"), 12);
  EXPECT_EQ(ReadRowNumber("x"), 0);
  EXPECT_EQ(ReadRowNumber("-1"), -1);
  EXPECT_EQ(ReadRowNumber(""), 0);
}

TEST(OutputRows, WhichEditor) {
  using K = OutputRowKind;
  EXPECT_EQ(EditorForRow(K::Error, "/p/MAIN.Q", ProjectPlatform::Windows), RowEditor::Code);
  EXPECT_EQ(EditorForRow(K::Pause, "/p/a.xml", ProjectPlatform::Windows), RowEditor::Xml);
  EXPECT_EQ(EditorForRow(K::Find, "/p/a.xml", ProjectPlatform::Windows), RowEditor::Code);
  EXPECT_EQ(EditorForRow(K::Print, "/p/main.qwin", ProjectPlatform::Windows), RowEditor::None);
  EXPECT_EQ(EditorForRow(K::Print, "/p/main.qwin", ProjectPlatform::Android), RowEditor::Xml);
  EXPECT_EQ(EditorForRow(K::Find, "/p/main.QWIN", ProjectPlatform::Android), RowEditor::Xml);
  EXPECT_EQ(EditorForRow(K::Error, "/p/readme.txt", ProjectPlatform::Windows), RowEditor::None);
  EXPECT_EQ(EditorForRow(K::None, "/p/main.q", ProjectPlatform::Windows), RowEditor::None);
}
