// The find dialog's commands without a display: scopes, the hit worked on
// next, replacing, find all and the histories, over views of text models
// and closed files in a temporary project folder.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <memory>

#include "editor/find_commands.h"
#include "editor/find_view.h"
#include "editor/text_model.h"
#include "platform/wxtext.h"
#include "temp_dir.h"

namespace {

wxString W(const std::filesystem::path& p) { return qk::FromUtf8(p.string()); }

class FakeView : public IFindView {
 public:
  FakeView(const wxString& path, const std::string& text, bool xml) : model(text), m_path(path), m_xml(xml) {}
  ITextModel& text() override { return model; }
  wxString path() const override { return m_path; }
  bool isXml() const override { return m_xml; }
  void GoToLine(int line) override { lines.push_back(line); }
  std::string Selected() { return model.TextRange(model.SelectionStart(), model.SelectionEnd()); }

  MemoryTextModel model;
  std::vector<int> lines;

 private:
  wxString m_path;
  bool m_xml;
};

class FakeEnvironment : public IFindEnvironment {
 public:
  bool HasDocumentWindow() override { return window; }
  IFindView* ActiveView() override { return designActive ? nullptr : active; }
  std::vector<IFindView*> OpenViews() override {
    std::vector<IFindView*> out;
    for (bool xml : {false, true})
      for (auto& v : views)
        if (v->isXml() == xml) out.push_back(v.get());
    return out;
  }
  IFindView* ShowCodeView(const wxString& path) override { return Show(path, false); }
  IFindView* ShowXmlView(const wxString& path) override { return Show(path, true); }
  wxString ProjectSourceFolder() override { return folder; }
  ProjectPlatform Platform() override { return platform; }
  std::vector<FIND_RESULT>& Results() override { return results; }
  void FindInFiles() override {
    ++findInFiles;
    shownRows = results.size();
  }
  void StopRowWriter() override { ++stops; }

  FakeView* Open(const wxString& path, const std::string& text, bool xml = false) {
    views.push_back(std::make_unique<FakeView>(path, text, xml));
    active = views.back().get();
    return active;
  }
  FakeView* Show(const wxString& path, bool xml) {
    shown.push_back(path);
    for (auto& v : views)
      if (v->path() == path && v->isXml() == xml) return active = v.get();
    std::string bytes;
    if (!ReadFileForSearch(path, bytes)) return nullptr;
    return Open(path, bytes, xml);
  }

  std::vector<std::unique_ptr<FakeView>> views;
  FakeView* active = nullptr;
  bool window = true;
  bool designActive = false;
  wxString folder;
  ProjectPlatform platform = ProjectPlatform::Windows;
  std::vector<FIND_RESULT> results;
  std::vector<wxString> shown;
  int findInFiles = 0;
  size_t shownRows = 0;
  int stops = 0;
};

class MapSettings : public IFindSettings {
 public:
  wxString Read(const wxString& key) override { return values.count(key) ? values[key] : wxString(); }
  void Write(const wxString& key, const wxString& value) override { values[key] = value; }
  std::map<wxString, wxString> values;
};

class FindCommandsTest : public ::testing::Test {
 protected:
  FindRequest Request(const char* find, int scope = kScopeDocument, const char* replace = "") {
    FindRequest r;
    r.findText = qk::FromUtf8(find);
    r.replaceText = qk::FromUtf8(replace);
    r.scope = scope;
    return r;
  }
  // A project folder with closed sources.
  wxString Project(std::initializer_list<std::pair<const char*, std::string>> files) {
    for (auto& [name, text] : files) dir.Write(name, text);
    env.folder = W(dir.path());
    return env.folder;
  }
  wxString P(const char* name) { return W(dir / name); }

  qk::test::TempDir dir;
  FakeEnvironment env;
  MapSettings settings;
  CFindReplaceCommands commands{env, settings};
};

TEST_F(FindCommandsTest, FindNextSelectsEachHitThenTheFirstAgain) {
  FakeView* v = env.Open("/p/a.q", "ab x ab x ab");
  for (int start : {0, 5, 10, 0}) {
    commands.FindNext(Request("ab"));
    EXPECT_EQ(v->model.SelectionStart(), start);
    EXPECT_EQ(v->Selected(), "ab");
  }
  EXPECT_EQ(v->lines.size(), 4u);
}

TEST_F(FindCommandsTest, AnotherTextScopeOrOptionStartsAtItsFirstHit) {
  FakeView* v = env.Open("/p/a.q", "ab cd ab cd ab cd");
  commands.FindNext(Request("ab"));
  commands.FindNext(Request("ab"));
  EXPECT_EQ(v->model.SelectionStart(), 6);
  commands.FindNext(Request("cd"));
  EXPECT_EQ(v->model.SelectionStart(), 3);
  FindRequest caseOn = Request("cd");
  caseOn.matchCase = true;
  commands.FindNext(caseOn);
  EXPECT_EQ(v->model.SelectionStart(), 3);
  commands.FindNext(caseOn);
  EXPECT_EQ(v->model.SelectionStart(), 9);
  commands.FindNext(Request("cd", kScopeOpenDocuments));
  EXPECT_EQ(v->model.SelectionStart(), 3);
}

TEST_F(FindCommandsTest, ReplaceInOpenDocumentsWorksOnEachHitInTurn) {
  struct Case {
    const char* text;
    const char* find;
    const char* replace;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"A ab B ab C ab", "ab", "X", {"A X B ab C ab", "A X B X C ab", "A X B X C X"}},
      {"a a a", "a", "ab", {"ab a a", "ab ab a", "ab ab ab"}},
      {"aaa", "a", "", {"aa", "a", ""}},
  };
  for (const Case& c : cases) {
    env.views.clear();
    FakeView* v = env.Open("/p/a.q", c.text);
    CFindReplaceCommands fresh(env, settings);
    for (const std::string& after : c.after) {
      fresh.Replace(Request(c.find, kScopeOpenDocuments, c.replace));
      EXPECT_EQ(v->model.Text(), after) << c.text;
    }
  }
}

TEST_F(FindCommandsTest, ReplaceInTheDocumentUsesTheSelection) {
  FakeView* v = env.Open("/p/a.q", "x ab ab");
  commands.Replace(Request("ab", kScopeDocument, "Y"));  // selects the first
  EXPECT_EQ(v->model.Text(), "x ab ab");
  commands.Replace(Request("ab", kScopeDocument, "Y"));
  EXPECT_EQ(v->model.Text(), "x Y ab");
  EXPECT_EQ(v->Selected(), "ab");
  EXPECT_EQ(settings.values["Found[0]"], "ab");
  EXPECT_EQ(settings.values["Replace[0]"], "Y");
}

TEST_F(FindCommandsTest, ProjectScopeOrdersOpenCodeThenXmlThenClosedFiles) {
  Project({{"main.q", "\xEF\xBB\xBFgo 1"},
           {"Util.Q", "go"},
           {"data.XML", "<go/>"},
           {"main.qwin", "go"},
           {"资源/x.q", "go"},
           {"open.q", "\xEF\xBB\xBFgo on disk"}});
  env.Open(P("open.q"), "go open");
  env.Open(P("view.xml"), "<go/>", true);
  env.Open("/elsewhere/b.q", "go");
  commands.FindAll(Request("go", kScopeProject));
  std::vector<wxString> paths;
  for (const FIND_RESULT& h : env.results) paths.push_back(h.path);
  ASSERT_EQ(paths.size(), 6u);
  EXPECT_EQ(paths[0], P("open.q"));
  EXPECT_EQ(paths[1], "/elsewhere/b.q");
  EXPECT_EQ(paths[2], P("view.xml"));
  std::set<wxString> closed(paths.begin() + 3, paths.end());
  EXPECT_EQ(closed, (std::set<wxString>{P("main.q"), P("data.XML"), P("main.qwin")}));
  EXPECT_EQ(env.results[0].lineText, "go open");  // the open view's text, not the file's
  EXPECT_EQ(env.findInFiles, 1);
  EXPECT_EQ(env.stops, 1);
}

TEST_F(FindCommandsTest, WithoutADocumentWindowEveryCommandDoesNothing) {
  Project({{"main.q", "go"}});
  env.window = false;
  env.results.push_back(FIND_RESULT{"/old.q", "", 0, 0, 1});
  for (int scope : {kScopeDocument, kScopeOpenDocuments, kScopeProject}) {
    commands.FindNext(Request("go", scope, "x"));
    commands.Replace(Request("go", scope, "x"));
    commands.ReplaceAll(Request("go", scope, "x"));
    commands.FindAll(Request("go", scope, "x"));
  }
  EXPECT_EQ(env.results.size(), 1u);
  EXPECT_EQ(env.findInFiles, 0);
  EXPECT_TRUE(settings.values.empty());
  // In the document scope a design view (or the start page) does nothing.
  env.window = true;
  env.designActive = true;
  commands.FindNext(Request("go"));
  commands.FindAll(Request("go"));
  commands.ReplaceAll(Request("go"));
  EXPECT_EQ(env.results.size(), 1u);
  EXPECT_TRUE(settings.values.empty());
}

TEST_F(FindCommandsTest, AWindowsQwinHitCountsButSelectsNothing) {
  Project({{"main.qwin", "go go"}});
  FakeView* v = env.Open("/else/a.q", "nothing here");
  commands.FindNext(Request("go", kScopeProject));
  EXPECT_TRUE(env.shown.empty());
  EXPECT_EQ(commands.resultIndex(), 1u);
  EXPECT_EQ(v->model.SelectionStart(), v->model.SelectionEnd());
  // In an Android project the .qwin is XML and opens in the XML view.
  env.platform = ProjectPlatform::Android;
  commands.FindNext(Request("go", kScopeProject));
  ASSERT_EQ(env.shown.size(), 1u);
  EXPECT_TRUE(env.active->isXml());
}

TEST_F(FindCommandsTest, FindNextOpensAClosedFileAndSelectsTheHit) {
  Project({{"util.q", "\xEF\xBB\xBF" "a\nb Dog\n"}});
  env.Open("/else/a.q", "x");
  commands.FindNext(Request("dog", kScopeProject));
  ASSERT_EQ(env.shown.size(), 1u);
  FakeView* v = env.active;
  EXPECT_EQ(v->path(), P("util.q"));
  EXPECT_EQ(v->Selected(), "Dog");
  EXPECT_EQ(v->lines, std::vector<int>{2});  // a disk hit's line counts from 1
  // Whole word is honoured on disk too.
  FindRequest whole = Request("do", kScopeProject);
  whole.wholeWord = true;
  env.results.clear();
  commands.FindNext(whole);
  EXPECT_TRUE(env.results.empty());
}

TEST_F(FindCommandsTest, ReplaceAllInTheProjectReplacesEachFileOnceInItsEditor) {
  Project({{"one.q", "\xEF\xBB\xBFgo go"}, {"two.q", "\xEF\xBB\xBFgo"}, {"three.q", "\xEF\xBB\xBFnone"}});
  env.Open("/else/a.q", "go");
  commands.ReplaceAll(Request("go", kScopeProject, "went"));
  std::map<wxString, std::string> texts;
  for (auto& v : env.views) texts[v->path()] = v->model.Text();
  EXPECT_EQ(texts["/else/a.q"], "went");
  EXPECT_EQ(texts[P("one.q")], "went went");
  EXPECT_EQ(texts[P("two.q")], "went");
  EXPECT_EQ(texts.count(P("three.q")), 0u);
  // The files themselves are untouched until the author saves.
  EXPECT_EQ(qk::test::ReadBytes(dir / "one.q"), "\xEF\xBB\xBFgo go");
  EXPECT_EQ(settings.values["Replace[0]"], "went");
}

TEST_F(FindCommandsTest, WithoutAProjectTheClosedFileListIsEmpty) {
  env.Open("/p/a.q", "nothing");
  commands.FindAll(Request("go", kScopeProject));
  EXPECT_TRUE(env.results.empty());
  EXPECT_EQ(env.findInFiles, 1);  // the empty find tab is shown
  EXPECT_EQ(settings.values["Found[0]"], "go");
}

TEST_F(FindCommandsTest, FindAllShowsTheTabOnlyWithHitsOutsideTheProject) {
  FakeView* v = env.Open("/p/a.q", "abc");
  commands.FindAll(Request("zz", kScopeDocument));
  commands.FindAll(Request("zz", kScopeOpenDocuments));
  EXPECT_EQ(env.findInFiles, 0);
  commands.FindAll(Request("b", kScopeOpenDocuments));
  EXPECT_EQ(env.findInFiles, 1);
  EXPECT_EQ(env.shownRows, 1u);
  // A hit on a line of 1024 bytes or more stops the document scope.
  v->model.ReplaceAll("b\n" + std::string(1100, 'b'));
  commands.FindAll(Request("b", kScopeDocument));
  EXPECT_EQ(env.findInFiles, 1);
  commands.FindNext(Request("b", kScopeDocument));
  EXPECT_EQ(v->lines.size(), 0u);
  // An empty find text does nothing.
  commands.FindAll(Request("", kScopeProject));
  EXPECT_EQ(env.findInFiles, 1);
}

TEST_F(FindCommandsTest, CaseIsIgnoredInViewsAndClosedFilesAlike) {
  Project({{"c.q", "\xEF\xBB\xBF\xC3\x89t\xC3\xA9 dog"}});
  env.Open("/else/a.q", "Dog \xC3\x89");
  commands.FindAll(Request("\xC3\xA9", kScopeProject));
  EXPECT_EQ(env.results.size(), 3u);
  commands.FindAll(Request("DOG", kScopeProject));
  EXPECT_EQ(env.results.size(), 2u);
  FindRequest exact = Request("DOG", kScopeProject);
  exact.matchCase = true;
  commands.FindAll(exact);
  EXPECT_EQ(env.results.size(), 0u);
}

TEST_F(FindCommandsTest, HistoryKeepsFiveAndMovesTheChosenEntryFirst) {
  env.Open("/p/a.q", "t1 t2 t3 t4 t5 t6");
  for (const char* t : {"t1", "t2", "t3", "t4", "t5", "t6"}) commands.FindNext(Request(t));
  EXPECT_EQ(settings.values["FoundNum"], "5");
  EXPECT_EQ(settings.values["Found[0]"], "t6");
  EXPECT_EQ(settings.values["Found[4]"], "t2");
  EXPECT_EQ(commands.findHistory().size(), 6u);  // until the dialog is next shown
  commands.LoadHistory();
  EXPECT_EQ(commands.findHistory().size(), 5u);
  // The third entry searched: it goes first, the former first goes third.
  commands.FindNext(Request("t4"));
  EXPECT_EQ(settings.values["Found[0]"], "t4");
  EXPECT_EQ(settings.values["Found[1]"], "t5");
  EXPECT_EQ(settings.values["Found[2]"], "t6");
  // An empty replace text is an entry of its own.
  EXPECT_EQ(settings.values["ReplaceNum"], "1");
  EXPECT_EQ(settings.values["Replace[0]"], "");
  commands.LoadHistory();
  EXPECT_EQ(commands.replaceHistory(), std::vector<wxString>{""});
}

TEST_F(FindCommandsTest, HistoryCountsOfAnyTextReadAtMostFive) {
  for (int i = 0; i < 9; ++i) settings.values[wxString::Format("Found[%d]", i)] = wxString::Format("f%d", i);
  const std::pair<const char*, size_t> cases[] = {
      {"3", 3}, {"5", 5}, {"99999999999999999999", 5}, {"2147483647", 5}, {"-4", 0}, {"abc", 0}, {"", 0}, {" 2x", 2},
  };
  for (auto [count, read] : cases) {
    settings.values["FoundNum"] = count;
    commands.LoadHistory();
    EXPECT_EQ(commands.findHistory().size(), read) << count;
  }
}

TEST_F(FindCommandsTest, ShowingTheDialogTakesAShortSelection) {
  FakeView* v = env.Open("/p/a.q", "hello world " + std::string(1100, 'x'));
  wxString find = "old";
  v->model.SetSel(0, 5);
  EXPECT_TRUE(commands.OnShowWindow(find));
  EXPECT_EQ(find, "hello");
  v->model.SetSel(3, 3);
  EXPECT_TRUE(commands.OnShowWindow(find));
  EXPECT_EQ(find, "");
  find = "old";
  v->model.SetSel(0, 1022);
  EXPECT_TRUE(commands.OnShowWindow(find));
  EXPECT_EQ(find.length(), 1022u);
  find = "old";
  v->model.SetSel(0, 1023);
  EXPECT_TRUE(commands.OnShowWindow(find));
  EXPECT_EQ(find, "old");
  env.designActive = true;
  EXPECT_FALSE(commands.OnShowWindow(find));
  env.window = false;
  EXPECT_FALSE(commands.OnShowWindow(find));
}

}  // namespace
