// The code view, its editing window and the go-to-line dialog in real windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <wx/app.h>
#include <wx/bmpcbox.h>
#include <wx/stattext.h>
#include <wx/docview.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "editor/codedoc.h"
#include "editor/gotoline.h"
#include "editor/qk_lexer.h"
#include "editor/scintilla_wnd.h"
#include "editor/source_file.h"
#include "code_view_fixture.h"
#include "gui_test.h"
#include "recording_host.h"
#include "frame/childframe.h"
#include "platform/text.h"
#include "qlib/tokens.h"
#include "base/events.h"
#include "base/notifier.h"
#include "base/settings.h"
#include "temp_dir.h"

namespace {

using qk::test::ReadBytes;

class EditorGuiTest : public qk::test::CodeViewFixture {
 protected:
  void SetUp() override {
    ResetSettingsToDefaults();
    CodeViewFixture::SetUp();
  }

  static CQKView* View(CQKDoc* d) { return d->GetCodeView(); }
  static std::string Text(CQKDoc* d) {
    wxCharBuffer b = View(d)->editor()->GetTextRaw();
    return std::string(b.data(), View(d)->editor()->GetLength());
  }
  void Command(CQKView* v, int id) {
    wxCommandEvent e(wxEVT_MENU, id);
    v->ProcessEvent(e);
  }

  qk::test::RecordingHost host;
  qk::test::TempDir dir;
};

TEST_F(EditorGuiTest, ADocumentTellsItsOpeningSavingAndClosing) {
  std::vector<std::string> told;
  auto path = [](const wxString& p) { return std::string(p.utf8_str()); };
  qk::Subscriptions subs;
  subs.Add<qk::events::DocumentOpened>([&](const qk::events::DocumentOpened& e) { told.push_back("opened " + path(e.path)); });
  subs.Add<qk::events::DocumentSaved>([&](const qk::events::DocumentSaved& e) { told.push_back("saved " + path(e.path)); });
  subs.Add<qk::events::DocumentClosed>([&](const qk::events::DocumentClosed& e) { told.push_back("closed " + path(e.path)); });
  const auto p = dir.Write("told.q", "x = 1\n");
  CQKDoc* d = Open(p);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->Save());  // unmodified: nothing written, nothing told
  View(d)->editor()->AppendText("y = 2\n");
  EXPECT_TRUE(d->Save());
  manager_->CloseDocuments(true);
  qk::test::PumpEvents(20);
  EXPECT_EQ(told, (std::vector<std::string>{"opened " + p.string(), "saved " + p.string(), "closed " + p.string()}));
}

TEST_F(EditorGuiTest, LoadsWithoutMarkAndSavesWithOne) {
  auto p = dir.Write("a.q", "\xEF\xBB\xBFx = 1\r\n");
  CQKDoc* d = Open(p);
  ASSERT_TRUE(d);
  EXPECT_EQ(Text(d), "x = 1\r\n");
  EXPECT_FALSE(d->IsModified());
  EXPECT_FALSE(View(d)->editor()->CanUndo());
  EXPECT_EQ(host.status.back(), "就绪|项目已打开");
  qk::test::SaveScreenshot(frame_, "editor_loaded");

  // An unmodified save writes nothing.
  dir.Write("a.q", "changed behind our back");
  EXPECT_TRUE(d->Save());
  EXPECT_EQ(ReadBytes(p), "changed behind our back");

  View(d)->editor()->AppendText("y = 2");
  EXPECT_TRUE(d->IsModified());
  EXPECT_TRUE(d->Save());
  EXPECT_EQ(ReadBytes(p), "\xEF\xBB\xBFx = 1\r\ny = 2");
  EXPECT_FALSE(d->IsModified());
  EXPECT_EQ(host.fileSize, 12);
  EXPECT_EQ(host.scanned.back(), wxString::FromUTF8(p.string()));
}

TEST_F(EditorGuiTest, RefusesOldUtf16Sources) {
  auto p = dir.Write("old.q", std::string_view("\xFF\xFEx\0", 4));
  EXPECT_EQ(Open(p), nullptr);
  ASSERT_FALSE(boxes.boxes().empty());
  EXPECT_EQ(boxes.boxes().back().text, "当前QK不支持低版本的QK项目，\n请使用5.0之前的QK打开此源码！");
  EXPECT_TRUE(manager_->GetDocumentsVector().empty());
}

TEST_F(EditorGuiTest, NulBytesLoadAndSaveWhole) {
  const std::string body("a = 1\0b\r\n", 9);
  auto p = dir.Write("nul.q", "\xEF\xBB\xBF" + body);
  CQKDoc* d = Open(p);
  ASSERT_TRUE(d);
  EXPECT_EQ(Text(d), body);
  View(d)->editor()->AppendText("c");
  ASSERT_TRUE(d->Save());
  EXPECT_EQ(ReadBytes(p), "\xEF\xBB\xBF" + body + "c");
}

TEST_F(EditorGuiTest, FailedSaveKeepsOldFileAndStaysModified) {
  auto p = dir.Write("a.q", "\xEF\xBB\xBFold");
  CQKDoc* d = Open(p);
  ASSERT_TRUE(d);
  View(d)->editor()->AppendText("!");
  auto old = SetSourceWriter([](const std::string&, std::string_view) { return false; });
  EXPECT_FALSE(d->Save());
  SetSourceWriter(old);
  EXPECT_EQ(boxes.boxes().back().text, "保存失败,请重试!");
  EXPECT_TRUE(d->IsModified());
  EXPECT_EQ(ReadBytes(p), "\xEF\xBB\xBFold");
}

TEST_F(EditorGuiTest, OddFilesOpen) {
  const std::string files[] = {
      std::string("\xEF\xBB\xBF"), std::string("\xC3\x28\xFF\xFE\x80 if (\n"), std::string(5000, 'x') + "\n",
      std::string("\x00\x01\x02\xFF\x7F\x00", 6), std::string(),
  };
  int i = 0;
  for (const std::string& bytes : files) {
    CQKDoc* d = Open(dir.Write("odd" + std::to_string(i++) + ".q", bytes));
    ASSERT_TRUE(d) << i;
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) EXPECT_EQ(Text(d), bytes.substr(3));
    else EXPECT_EQ(Text(d).size(), bytes.size());
  }
  // The over-long line stopped the re-format with its row.
  ASSERT_FALSE(host.output.empty());
  EXPECT_NE(host.output.back().Find("单行的代码长度超过QK限制的代码长度(1024)."), wxNOT_FOUND);
}

TEST_F(EditorGuiTest, ReadOnlyFileOpens) {
  auto p = dir.Write("ro.q", "\xEF\xBB\xBFx");
  std::filesystem::permissions(p, std::filesystem::perms::owner_read);
  CQKDoc* d = Open(p);
  EXPECT_TRUE(d);
  std::filesystem::permissions(p, std::filesystem::perms::owner_all);
}

TEST_F(EditorGuiTest, LineNumberMarginFollowsLineCount) {
  const std::pair<int, int> cases[] = {{9, 20}, {10, 28}, {1000, 44}};
  for (auto [lines, width] : cases) {
    std::string text;
    for (int i = 1; i < lines; ++i) text += "x\n";
    CQKDoc* d = Open(dir.Write("m" + std::to_string(lines) + ".q", text));
    ASSERT_TRUE(d);
    ASSERT_EQ(View(d)->editor()->GetLineCount(), lines);
    View(d)->HandleUpdateUI();
    EXPECT_EQ(View(d)->editor()->GetMarginWidth(0), width) << lines;
  }
}

TEST_F(EditorGuiTest, LayoutAndNamesBox) {
  auto p = dir.Write("n.q", std::string(30, '\n'));
  const wxString path = wxString::FromUTF8(p.string());
  EditorFileSymbols s;
  s.globals.push_back({"g_count", 1});
  s.functions.push_back({3, "a", "a()"});
  s.functions.push_back({10, "b", "b(x)"});
  s.functions.push_back({20, "c", "c(x, y)"});
  host.symbols[path] = s;
  CQKDoc* d = Open(p);
  ASSERT_TRUE(d);
  CQKView* v = View(d);
  v->panel()->SetSize(399, 300);
  qk::test::PumpEvents(20);
  EXPECT_EQ(v->comboFilter()->GetSize().x, 99);
  EXPECT_EQ(v->comboNames()->GetPosition().x, 99);
  EXPECT_EQ(v->comboNames()->GetSize().x, 300);
  // The boxes take the height their font asks (never less than 20), and the
  // text starts below them.
  const int box = std::max({20, v->comboFilter()->GetBestSize().y, v->comboNames()->GetBestSize().y});
  EXPECT_EQ(v->comboNames()->GetSize().y, box);
  EXPECT_EQ(v->editor()->GetPosition().y, box);

  ASSERT_EQ(v->comboNames()->GetCount(), 4u);
  EXPECT_EQ(v->comboNames()->GetString(0), "g_count");  // globals first
  auto caretOn = [&](int line) {
    v->editor()->GotoLine(line - 1);
    v->SyncNavigationCombo();
    int sel = v->comboNames()->GetSelection();
    return sel < 0 ? wxString() : v->comboNames()->GetString(sel);
  };
  v->comboNames()->SetSelection(wxNOT_FOUND);
  EXPECT_EQ(caretOn(15), "b(x)");
  EXPECT_EQ(v->comboFilter()->GetSelection(), 2);
  EXPECT_EQ(caretOn(20), "c(x, y)");
  v->comboNames()->SetSelection(wxNOT_FOUND);
  EXPECT_EQ(caretOn(2), "g_count");
  v->FillNavigationCombo(1);
  EXPECT_EQ(v->comboNames()->GetCount(), 1u);
}

TEST_F(EditorGuiTest, TypingReplacesFullWidthAndIndents) {
  g_replaceFullWidth = true;
  CQKDoc* d = Open(dir.Write("t.q", "if (x)"));
  ASSERT_TRUE(d);
  CQKView* v = View(d);
  CScintillaWnd* e = v->editor();
  e->DocumentEnd();
  e->AddText(wxString::FromUTF8("，"));
  v->HandleCharAdded(0xFF0C);
  EXPECT_EQ(Text(d), "if (x),");
  e->DeleteBack();
  e->AddText("\n");
  v->HandleCharAdded('\n');
  v->HandleUpdateUI();
  EXPECT_EQ(Text(d), "if (x)\n    ");
  EXPECT_EQ(e->GetCurrentPos(), e->GetLength());
  g_replaceFullWidth = false;
  e->AddText(wxString::FromUTF8("，"));
  v->HandleCharAdded(0xFF0C);
  EXPECT_EQ(Text(d), "if (x)\n    ，");
  g_replaceFullWidth = true;
}

TEST_F(EditorGuiTest, ReformatWithSmartLayoutIsOneUndo) {
  g_formatSmartLayout = false;
  CQKDoc* d = Open(dir.Write("r.q", "a=b+1\nf( x ,y )\nx=-1\nreturn -1\n"));
  ASSERT_TRUE(d);
  g_formatSmartLayout = true;
  Command(View(d), CQKView::ID_REFORMAT);
  EXPECT_EQ(Text(d), "a = b + 1\nf(x, y)\nx = -1\nreturn -1\n");
  View(d)->editor()->Undo();
  EXPECT_EQ(Text(d), "a=b+1\nf( x ,y )\nx=-1\nreturn -1\n");
  g_formatSmartLayout = false;
}

TEST_F(EditorGuiTest, OverlongLineStopsReformat) {
  const std::string text = "if (a)\n" + std::string(1030, 'y') + "\nend\n";
  auto p = dir.Write("long.q", text);
  CQKDoc* d = Open(p);
  ASSERT_TRUE(d);
  ASSERT_FALSE(host.output.empty());
  EXPECT_EQ(host.output.back(),
            ">错误:" + wxString::FromUTF8(p.string()) + " 行号:2 错误信息:单行的代码长度超过QK限制的代码长度(1024).");
  EXPECT_EQ(Text(d), text);
}

TEST_F(EditorGuiTest, OpeningDoesNotRewriteTheFile) {
  const std::string raw = "\xEF\xBB\xBFif (a)\nb\nend\n";
  auto p = dir.Write("open.q", raw);
  CQKDoc* d = Open(p);
  ASSERT_TRUE(d);
  EXPECT_EQ(Text(d), "if (a)\n    b\nend\n");
  EXPECT_TRUE(d->IsModified());
  EXPECT_EQ(ReadBytes(p), raw);
  ASSERT_TRUE(d->Save());
  EXPECT_EQ(ReadBytes(p), "\xEF\xBB\xBFif (a)\n    b\nend\n");

  // Already formatted: opened unmodified.
  CQKDoc* clean = Open(dir.Write("clean.q", "if (a)\n    b\nend\n"));
  ASSERT_TRUE(clean);
  EXPECT_FALSE(clean->IsModified());
}

// The re-format on open reads the editor's buffer in place: a formatted file
// stays as loaded; a change late in a large file still marks it modified,
// moves its breakpoints and undoes in one step, and the file stays as it was.
TEST_F(EditorGuiTest, OpenReformatsLargeFilesInPlace) {
  std::string formatted;
  for (int i = 0; i < 2000; ++i) formatted += "if (a)\r\n    x = " + std::to_string(i) + "\r\nend\r\n";
  auto clean = dir.Write("big.q", formatted);
  host.table.Add(BreakpointKeyPath(wxString::FromUTF8(clean.string())), 5000);
  CQKDoc* d = Open(clean);
  ASSERT_TRUE(d);
  EXPECT_EQ(Text(d), formatted);
  EXPECT_FALSE(d->IsModified());
  EXPECT_FALSE(View(d)->editor()->CanUndo());
  EXPECT_EQ(View(d)->editor()->MarkerGet(4999), kBreakpointMask);

  const std::string raw = formatted + "if (b)\r\ny\r\nend\r\n";
  auto p = dir.Write("late.q", raw);
  const wxString key = BreakpointKeyPath(wxString::FromUTF8(p.string()));
  host.table.Add(key, 6002);  // on "y"
  CQKDoc* late = Open(p);
  ASSERT_TRUE(late);
  CScintillaWnd* e = View(late)->editor();
  EXPECT_EQ(Text(late), formatted + "if (b)\r\n    y\r\nend\r\n");
  EXPECT_TRUE(late->IsModified());
  EXPECT_EQ(e->MarkerGet(6001), kBreakpointMask);
  EXPECT_EQ(e->MarkerNext(0, kBreakpointMask), 6001);
  EXPECT_EQ(host.LinesOf(key), std::vector<int>{6002});
  EXPECT_EQ(ReadBytes(p), raw);
  e->Undo();
  EXPECT_EQ(Text(late), raw);
  EXPECT_FALSE(late->IsModified());
  EXPECT_FALSE(e->CanUndo());
}

TEST_F(EditorGuiTest, BreakpointsFollowTheViewAndTheTable) {
  auto p = dir.Write("Bp.q", "a\nb\nc\n");
  const wxString key = BreakpointKeyPath(wxString::FromUTF8(p.string()));
  CQKDoc* d = Open(p);
  ASSERT_TRUE(d);
  CQKView* v = View(d);
  v->editor()->GotoLine(1);
  Command(v, CQKView::ID_TOGGLE_BREAKPOINT);
  EXPECT_EQ(v->editor()->MarkerGet(1), kBreakpointMask);
  EXPECT_EQ(host.LinesOf(key), std::vector<int>{2});
  Command(v, CQKView::ID_TOGGLE_BREAKPOINT);
  EXPECT_EQ(v->editor()->MarkerGet(1), 0);
  EXPECT_TRUE(host.LinesOf(key).empty());

  // A margin click does the same; closing keeps the table, reopening draws it.
  v->HandleMarginClick(1, v->editor()->PositionFromLine(2));
  EXPECT_EQ(host.LinesOf(key), std::vector<int>{3});
  ASSERT_TRUE(d->Close());
  d->DeleteAllViews();
  qk::test::PumpEvents(20);
  EXPECT_EQ(host.LinesOf(key), std::vector<int>{3});
  CQKDoc* again = Open(p);
  ASSERT_TRUE(again);
  EXPECT_EQ(View(again)->editor()->MarkerGet(2), kBreakpointMask);
  EXPECT_EQ(host.LinesOf(key), std::vector<int>{3});

  // A full table refuses the entry, the marker still shows.
  for (int i = host.table.Count(); i < kMaxBreakpoints; ++i) host.table.Add("/other.q", i + 1);
  View(again)->editor()->GotoLine(0);
  Command(View(again), CQKView::ID_TOGGLE_BREAKPOINT);
  EXPECT_EQ(View(again)->editor()->MarkerGet(0), kBreakpointMask);
  EXPECT_EQ(host.LinesOf(key), std::vector<int>{3});

  Command(View(again), CQKView::ID_DELETE_ALL_BREAKPOINTS);
  EXPECT_EQ(host.table.Count(), 0);
  EXPECT_EQ(View(again)->editor()->MarkerNext(0, -1), -1);
}

TEST_F(EditorGuiTest, BreakpointsMoveWithTheirStatementsThroughReformat) {
  g_formatRemoveBlankLines = true;
  auto p = dir.Write("move.q", "if (a)\n    b\nend\n");
  const wxString key = BreakpointKeyPath(wxString::FromUTF8(p.string()));
  CQKDoc* d = Open(p);
  ASSERT_TRUE(d);
  CQKView* v = View(d);
  v->editor()->GotoPos(0);
  v->editor()->InsertText(0, "\n\n");
  v->editor()->GotoLine(3);
  Command(v, CQKView::ID_TOGGLE_BREAKPOINT);  // on "b", line 4
  v->editor()->MarkerAdd(3, kDebugLineMarker);
  Command(v, CQKView::ID_REFORMAT);
  EXPECT_EQ(Text(d), "if (a)\n    b\nend");
  EXPECT_EQ(v->editor()->MarkerGet(1), kBreakpointMask | kDebugLineMask);
  EXPECT_EQ(host.LinesOf(key), std::vector<int>{2});
  g_formatRemoveBlankLines = false;
}

TEST_F(EditorGuiTest, CommentCommands) {
  CQKDoc* d = Open(dir.Write("c.q", "a\nb\n"));
  ASSERT_TRUE(d);
  CQKView* v = View(d);
  v->editor()->SelectAll();
  Command(v, CQKView::ID_COMMENT);
  EXPECT_EQ(Text(d), "//a\n//b\n");
  v->editor()->SelectAll();
  Command(v, CQKView::ID_UNCOMMENT);
  EXPECT_EQ(Text(d), "a\nb\n");
}

TEST_F(EditorGuiTest, GoToLineDialog) {
  std::string text;
  for (int i = 0; i < 9; ++i) text += "x\n";
  CQKDoc* d = Open(dir.Write("g.q", text));
  ASSERT_TRUE(d);
  CQKView* v = View(d);
  ASSERT_EQ(v->GoToLineCount(), 10);
  CQKJumperLineDlg dlg(frame_, v);
  EXPECT_EQ(dlg.rangeLabel()->GetLabel(), "行号:(1 - 10)");
  EXPECT_EQ(dlg.lineEdit()->GetValue(), "1");
  dlg.lineEdit()->SetValue("10");
  EXPECT_TRUE(dlg.OnOK());
  EXPECT_EQ(v->GoToCaretLine(), 10);
  const std::pair<const char*, const char*> refused[] = {
      {"11", "跳转失败,原因:\n指定行数(11)已超出最大行数(10)!"},
      {"0", "跳转失败,原因:\n指定行数(0)已超出最大行数(10)!"},
      {"-3", "跳转失败,原因:\n指定行数(0)已超出最大行数(10)!"},
      {"abc", "跳转失败,原因:\n指定行数(0)已超出最大行数(10)!"},
  };
  for (auto [input, message] : refused) {
    dlg.lineEdit()->SetValue(input);
    EXPECT_FALSE(dlg.OnOK()) << input;
    EXPECT_EQ(boxes.boxes().back().text, wxString::FromUTF8(message)) << input;
  }
  EXPECT_EQ(v->GoToCaretLine(), 10);
  CQKJumperLineDlg none(frame_, nullptr);
  EXPECT_TRUE(none.OnOK());
}

TEST_F(EditorGuiTest, ColoursAndFontFollowSettings) {
  CQKDoc* d = Open(dir.Write("col.q", "x"));
  ASSERT_TRUE(d);
  CScintillaWnd* e = View(d)->editor();
  g_editBkColours[kBkCode] = 0x0000FF;  // red, as Windows writes it
  g_editorTabWidth = 8;
  g_editorFontSize = 14;
  CQKView::ApplySettingsToAllViews();
  EXPECT_EQ(e->StyleGetBackground(0), wxColour(255, 0, 0));
  EXPECT_EQ(e->StyleGetBackground(wxSTC_STYLE_DEFAULT), wxColour(255, 0, 0));
  EXPECT_NE(e->StyleGetBackground(6), wxColour(255, 0, 0));
  EXPECT_EQ(e->GetTabWidth(), 8);
  EXPECT_EQ(e->StyleGetSize(wxSTC_STYLE_DEFAULT), 14);
  ResetSettingsToDefaults();
}

// The view colours the keywords of the compiler's table as keywords, in both
// sets; a word that only starts like one is not.
TEST_F(EditorGuiTest, KeywordsOfTheTableAreColouredAsKeywords) {
  std::string text;
  for (int k = 0; k < TK_KEYWORD_COUNT; ++k)
    text += WideToUtf8(qlib::EnglishKeyword(static_cast<TOKENS_INDEX>(k))) + "\n";
  for (int k = 0; k < TK_KEYWORD_COUNT; ++k)
    text += WideToUtf8(qlib::ChineseKeyword(static_cast<TOKENS_INDEX>(k))) + "\n";
  text += "nullx\nvariable\n空值x\n";
  CQKDoc* d = Open(dir.Write("kw.q", text));
  ASSERT_TRUE(d);
  CScintillaWnd* e = View(d)->editor();
  e->Colourise(0, -1);
  constexpr int kKeywordStyle = 5;  // the lexer's class for keyword set 0, coloured kColKeywords
  for (int line = 0; line + 1 < e->GetLineCount(); ++line) {
    const int at = e->GetLineIndentPosition(line);
    const std::string word = e->GetTextRange(at, e->GetLineEndPosition(line)).utf8_string();
    const bool keyword = line < 2 * TK_KEYWORD_COUNT;
    EXPECT_EQ(e->GetStyleAt(at) == kKeywordStyle, keyword) << word;
  }
}

// A Chinese-keyword source and an English one, coloured as the language has
// them (the screenshots show it), folded by their blocks, and the identifier
// at the caret highlighted on the screen.
TEST_F(EditorGuiTest, SourcesOfBothSetsAreColouredAndFolded) {
  struct Source {
    const char* name;
    const char* text;
    const char* highlighted;  // an identifier used twice
  };
  const Source sources[] = {
      {"editor_coloured_cn",
       "// 中文关键字的源码\n变量 总数 = 0\n功能 累加(上限)\n    遍历(变量 i = 1; i <= 上限; i++)\n"
       "        如果(i % 2 == 0)\n            总数 = 总数 + i // 偶数\n        否则\n            输出(\"奇数: \", i)\n"
       "        结束\n    结束\n    返回 总数\n结束\n输出(累加(10), 空值, 真)\n",
       "总数"},
      {"editor_coloured_en",
       "// a source in English keywords\nvar total = 0\nfunction add(limit)\n    for (var i = 1; i <= limit; i++)\n"
       "        if (i % 2 == 0)\n            total = total + i // even\n        else\n            print(\"odd: \", i)\n"
       "        end\n    end\n    return total\nend\nprint(add(0x10), null, true)\n",
       "total"},
  };
  for (const Source& src : sources) {
    CQKDoc* d = Open(dir.Write(std::string(src.name) + ".q", src.text));
    ASSERT_TRUE(d);
    CQKView* v = View(d);
    CScintillaWnd* e = v->editor();
    v->lexer().SetLibraryNames("输出 print");
    e->Colourise(0, -1);
    const std::string text = src.text;
    auto styleOf = [&](const std::string& what, size_t nth = 0) {
      size_t at = text.find(what);
      while (nth-- > 0 && at != std::string::npos) at = text.find(what, at + 1);
      EXPECT_NE(at, std::string::npos) << what;
      return at == std::string::npos ? -1 : e->GetStyleAt(static_cast<int>(at));
    };
    const bool cn = text.find("功能") != std::string::npos;
    EXPECT_EQ(styleOf("//"), 1) << src.name;
    EXPECT_EQ(styleOf(cn ? "变量" : "var"), 5) << src.name;
    EXPECT_EQ(styleOf(cn ? "结束" : "end"), 5) << src.name;
    EXPECT_EQ(styleOf(cn ? "空值" : "null"), 5) << src.name;
    EXPECT_EQ(styleOf(cn ? "输出(\"" : "print(\""), 4) << src.name;
    EXPECT_EQ(styleOf(cn ? "\"奇数" : "\"odd"), 7) << src.name;
    EXPECT_EQ(styleOf(cn ? "10)" : "0x10"), 3) << src.name;
    EXPECT_EQ(styleOf("%"), 8) << src.name;
    EXPECT_EQ(styleOf(cn ? "偶数" : "even"), 1) << src.name;
    // The loop folds up to its end, which stays in sight.
    EXPECT_EQ(e->GetFoldLevel(3), 1025 | wxSTC_FOLDLEVELHEADERFLAG) << src.name;
    EXPECT_EQ(e->GetFoldLevel(6), 1026 | wxSTC_FOLDLEVELHEADERFLAG) << src.name;
    EXPECT_EQ(e->GetFoldLevel(9), 1025) << src.name;
    EXPECT_EQ(e->GetFoldLevel(11), 1024) << src.name;
    v->HandleMarginClick(2, e->PositionFromLine(3));
    EXPECT_FALSE(e->GetLineVisible(4));
    EXPECT_FALSE(e->GetLineVisible(8));
    EXPECT_TRUE(e->GetLineVisible(9)) << "folding the loop hid its end";
    v->HandleMarginClick(2, e->PositionFromLine(3));

    // The identifier at the caret, everywhere on the screen.
    const int second = static_cast<int>(text.find(src.highlighted, text.find(src.highlighted) + 1));
    e->GotoPos(second + 3);
    v->HighlightIdentifierAtCaret();
    EXPECT_EQ(e->GetStyleAt(static_cast<int>(text.find(src.highlighted))), 6) << src.name;
    EXPECT_EQ(e->GetStyleAt(static_cast<int>(text.rfind(src.highlighted))), 6) << src.name;
    e->GotoPos(0);
    v->HighlightIdentifierAtCaret();
    EXPECT_EQ(e->GetStyleAt(static_cast<int>(text.find(src.highlighted))), 0) << src.name;
    e->GotoPos(second + 3);
    v->HighlightIdentifierAtCaret();
    qk::test::PumpEvents(50);
    qk::test::SaveScreenshot(frame_, src.name);
    ASSERT_TRUE(d->Close());
    d->DeleteAllViews();
    qk::test::PumpEvents(20);
  }
}

// Opening colours nothing beyond what is shown: the lexer runs when the
// component asks for lines, and a later request goes on from there.
TEST_F(EditorGuiTest, LargeFilesAreColouredWhereShown) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "function f" + std::to_string(i) + "()\r\n    return 1\r\nend\r\n";
  CQKDoc* d = Open(dir.Write("large.q", text));
  ASSERT_TRUE(d);
  CScintillaWnd* e = View(d)->editor();
  e->Refresh();
  e->Update();
  qk::test::PumpEvents(50);
  EXPECT_LT(e->GetEndStyled(), e->GetLength() / 100) << "the whole text was coloured at open";
  e->Colourise(0, e->PositionFromLine(30000));
  EXPECT_EQ(e->GetFoldLevel(29997), 1024 | wxSTC_FOLDLEVELHEADERFLAG);
  EXPECT_LT(e->GetEndStyled(), e->GetLength());
  e->Colourise(0, -1);
  EXPECT_EQ(e->GetEndStyled(), e->GetLength());
  EXPECT_EQ(e->GetFoldLevel(59998), 1025);
  EXPECT_EQ(e->GetFoldLevel(59999), 1024);
  EXPECT_EQ(e->GetStyleAt(e->PositionFromLine(59999)), 5);
}

// Bad sources colour to their end through the view's own document adapter.
TEST_F(EditorGuiTest, BadSourcesColourToTheirEnd) {
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += "while (a)\n";
  const std::string files[] = {
      std::string(5 << 20, 'x') + " // \"", "//",
      std::string("\xE5\xA6\x82\xE6\x9E\x9C\xE5\xA6(\xFF\xC0\x80\xED\xA0\x80\"\\\n\xF4\x90\x80\x80", 22), deep,
  };
  int i = 0;
  for (const std::string& bytes : files) {
    CQKDoc* d = Open(dir.Write("bad" + std::to_string(i++) + ".q", bytes));
    ASSERT_TRUE(d) << i;
    CScintillaWnd* e = View(d)->editor();
    e->Colourise(0, -1);
    EXPECT_EQ(e->GetEndStyled(), e->GetLength()) << i;
    ASSERT_TRUE(d->Close());
    d->DeleteAllViews();
  }
}

// Enter types the file's own line end: CRLF files stay CRLF, LF files LF,
// and a new (empty) file gets CRLF, as the templates are written.
TEST_F(EditorGuiTest, EnterTypesTheFilesLineEnd) {
  const std::pair<std::string, int> files[] = {
      {"a\r\nb\r\nc\n", wxSTC_EOL_CRLF}, {"a\nb\r\nc\n", wxSTC_EOL_LF}, {"a\rb\r", wxSTC_EOL_CR},
      {"", wxSTC_EOL_CRLF}, {"no line end", wxSTC_EOL_CRLF},
  };
  int i = 0;
  for (const auto& [bytes, mode] : files) {
    auto p = dir.Write("eol" + std::to_string(i++) + ".q", "\xEF\xBB\xBF" + bytes);
    CQKDoc* d = Open(p);
    ASSERT_TRUE(d);
    CScintillaWnd* e = View(d)->editor();
    EXPECT_EQ(e->GetEOLMode(), mode) << bytes;
    e->DocumentEnd();
    e->NewLine();
    ASSERT_TRUE(d->Save());
    const char* eol = mode == wxSTC_EOL_CRLF ? "\r\n" : mode == wxSTC_EOL_CR ? "\r" : "\n";
    EXPECT_EQ(ReadBytes(p), "\xEF\xBB\xBF" + bytes + eol) << bytes;
  }
}

TEST_F(EditorGuiTest, AdapterAgreesWithMemoryModel) {
  const std::string text = "if (a) {\r\n\tb = \"x y\"; // c\r\n中文 = 1\rend";
  wxStyledTextCtrl stc(frame_, wxID_ANY);
  stc.SetCodePage(wxSTC_CP_UTF8);
  stc.SetTabWidth(4);
  stc.AddTextRaw(text.data(), static_cast<int>(text.size()));
  StcTextModel real(stc);
  MemoryTextModel mem(text, 4);
  ASSERT_EQ(real.LineCount(), mem.LineCount());
  for (int l = 0; l < mem.LineCount(); ++l) {
    EXPECT_EQ(real.Line(l), mem.Line(l)) << l;
    EXPECT_EQ(real.LineEndPosition(l), mem.LineEndPosition(l)) << l;
    EXPECT_EQ(real.LineIndentation(l), mem.LineIndentation(l)) << l;
  }
  for (int pos = 0; pos <= mem.Length(); ++pos) {
    // Carets sit on character bounds; the component moves any other position there.
    if (pos < mem.Length() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) continue;
    EXPECT_EQ(real.WordStartPosition(pos, false), mem.WordStartPosition(pos, false)) << pos;
    EXPECT_EQ(real.WordEndPosition(pos, false), mem.WordEndPosition(pos, false)) << pos;
    EXPECT_EQ(real.LineFromPosition(pos), mem.LineFromPosition(pos)) << pos;
  }
  EXPECT_EQ(real.Column(14), mem.Column(14));
  real.SetSel(0, 2);
  real.ReplaceSel(std::string("x\0y", 3));
  EXPECT_EQ(real.Length(), static_cast<int>(text.size()) + 1);
}

}  // namespace
