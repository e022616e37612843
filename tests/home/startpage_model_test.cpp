// The start page's content: the recent names, the example listing of the
// install folder, the page's markup and what a link of it means.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>
#include <set>

#include "home/startpage_model.h"
#include "platform/wxtext.h"
#include "temp_dir.h"

namespace {

wxString W(const std::string& s) { return wxString::FromUTF8(s); }
std::string U(const wxString& s) { return s.utf8_string(); }

std::vector<StartWebLink> Links() { return {{"MyAds0", "主页", "https://qk.example.org/"}}; }

// An install folder with examples: category -> example folder -> files.
struct Install : qk::test::TempDir {
  void Example(const std::string& platform, const std::string& category, const std::string& folder,
               const std::string& file) const {
    Write("Examples/" + platform + "/" + category + "/" + folder + "/" + file, "<Project/>");
  }
};

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

}  // namespace

TEST(StartPageModel, RecentDisplayNames) {
  struct Case {
    const char* path;
    const char* name;
  } cases[] = {
      {"/home/a/demo/demo.qkproj", "demo"},
      {"/home/a/my.game/my.game.v2.qkproj", "my"},  // a further dot before the extension
      {"C:\\x\\计数器.qkproj", "计数器"},
      {"/home/a/noext", "noext"},
      {"plain.qkproj", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(U(RecentDisplayName(W(c.path))), c.name) << c.path;
}

TEST(StartPageModel, ListExampleProjects) {
  Install dir;
  dir.Example("Windows", "基本语法", "两个", "a.qkproj");
  dir.Example("Windows", "基本语法", "两个", "b.QKPROJ  ");  // trimmed and lower-cased for the test only
  dir.Example("Windows", "基本语法", "两个", "notes.txt");
  dir.Example("Windows", "基本语法", ".hidden", "h.qkproj");
  dir.Example("Windows", "基本语法", "x", "short.qkpro");
  dir.Write("Examples/Windows/基本语法/loose.qkproj", "");  // a file, not an example folder
  std::vector<wxString> entries;
  ASSERT_TRUE(ListExampleProjects(W((dir.path() / "Examples/Windows/基本语法").string()), entries));
  std::vector<std::string> got;
  for (const wxString& e : entries) got.push_back(U(e));
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"两个|a.qkproj", "两个|b.QKPROJ  "}));

  // A missing category folder cannot be listed.
  EXPECT_FALSE(ListExampleProjects(W((dir.path() / "Examples/Windows/未分类").string()), entries));
  EXPECT_TRUE(entries.empty());
}

TEST(StartPageModel, ModelOfAnInstallFolder) {
  Install dir;
  dir.Example("Windows", "基本语法", "两个", "a.qkproj");
  dir.Example("Windows", "基本语法", "两个", "b.qkproj");
  dir.Example("Windows", "未分类", "u", "u.qkproj");
  dir.Example("Android", "脚本技巧", "droid", "d.qkproj");
  StartPageModel m = MakeStartPageModel(W(dir.str()), StartPlatform::Windows,
                                        {"/p/one.qkproj", "", "/p/two.x.qkproj"}, "7.0", Links());
  ASSERT_EQ(m.recent.size(), 2u);  // empty entries are skipped
  EXPECT_EQ(m.recent[1].id, "ProHistroyButton1");
  EXPECT_EQ(m.recent[1].name, "two");
  ASSERT_EQ(m.lists[0].size(), 2u);
  EXPECT_EQ(m.lists[0][0].name, "两个");
  EXPECT_EQ(m.lists[0][1].name, "两个");  // two project files, the same name
  EXPECT_EQ(m.lists[0][0].id, "BasicCommand0");
  EXPECT_EQ(m.lists[0][1].id, "BasicCommand1");
  EXPECT_TRUE(m.lists[0][0].path.EndsWith(W("/基本语法/两个/a.qkproj")) ||
              m.lists[0][0].path.EndsWith(W("/基本语法/两个/b.qkproj")));
  EXPECT_EQ(m.lists[5][0].id, "UnNamed0");
  for (int c : {1, 2, 3, 4}) EXPECT_TRUE(m.lists[c].empty()) << c;  // missing categories stay empty

  // Listing only the shown category; the others when first shown.
  StartPageModel lazy = MakeStartPageModel(W(dir.str()), StartPlatform::Windows, {}, "7.0", {}, true);
  EXPECT_EQ(lazy.lists[0].size(), 2u);
  EXPECT_TRUE(lazy.listed[0]);
  EXPECT_FALSE(lazy.listed[5]);
  EXPECT_TRUE(lazy.lists[5].empty());
  ListExampleCategory(lazy, 5);
  EXPECT_TRUE(lazy.listed[5]);
  ASSERT_EQ(lazy.lists[5].size(), 1u);
  EXPECT_EQ(lazy.lists[5][0].id, "UnNamed0");

  StartPageModel android = MakeStartPageModel(W(dir.str()), StartPlatform::Android, {}, "7.0", {});
  EXPECT_TRUE(android.lists[0].empty());
  ASSERT_EQ(android.lists[1].size(), 1u);
  EXPECT_EQ(android.lists[1][0].id, "ScripSkill0");
}

TEST(StartPageModel, PageGolden) {
  StartPageModel m;
  m.version = "7.0";
  m.recent = {{"ProHistroyButton0", "demo", "/p/demo.qkproj"}, {"ProHistroyButton1", "b", "/p/b.qkproj"}};
  const char* prefixes[] = {"BasicCommand", "ScripSkill", "DllCommand", "WebGame", "WebControl", "UnNamed"};
  for (int c = 0; c < 6; ++c)
    for (int i = 0; i < 2; ++i)
      m.lists[c].push_back({wxString::Format("%s%d", prefixes[c], i), wxString::Format("ex%d_%d", c, i), "/x"});
  const std::string page = U(BuildStartPageHtml(m));
  EXPECT_NE(page.find("<p id=\"Version\">QK7.0版</p>"), std::string::npos);
  EXPECT_NE(page.find("<div id=\"histroyList\"><a id=\"ProHistroyButton0\" href=\"ProHistroyButton0\">demo</a><br>"
                      "<a id=\"ProHistroyButton1\" href=\"ProHistroyButton1\">b</a><br></div>"),
            std::string::npos);
  EXPECT_NE(page.find("<ul id=\"con_idname_1\"><li><a id=\"BasicCommand0\" href=\"BasicCommand0\">ex0_0</a></li>"
                      "<li><a id=\"BasicCommand1\" href=\"BasicCommand1\">ex0_1</a></li></ul>"),
            std::string::npos);
  // The hidden lists are in the model, not on the page.
  for (int n = 2; n <= 6; ++n) EXPECT_EQ(page.find("con_idname_" + std::to_string(n)), std::string::npos) << n;
  EXPECT_EQ(page.find("ScripSkill0"), std::string::npos);
  // Headers and platform links, the chosen platform coloured.
  for (int n = 1; n <= 6; ++n) EXPECT_EQ(Count(page, "href=\"idname" + std::to_string(n) + "\""), 1) << n;
  EXPECT_NE(page.find("href=\"id_windows\"><font color=\"#4e9cd7\">Windows</font>"), std::string::npos);
  EXPECT_NE(page.find("href=\"id_android\"><font color=\"#444444\">安卓</font>"), std::string::npos);
  // Each category's entries carry their prefix once that list is shown.
  for (int c = 0; c < 6; ++c) {
    m.shownList = c;
    const std::string shown = U(BuildStartPageHtml(m));
    EXPECT_NE(shown.find("<ul id=\"con_idname_" + std::to_string(c + 1) + "\"><li><a id=\"" + prefixes[c] + "0\""),
              std::string::npos)
        << c;
  }

  StartPageModel empty;
  empty.version = "7.0";
  EXPECT_NE(U(BuildStartPageHtml(empty)).find("<div id=\"histroyList\"></div>"), std::string::npos);
}

TEST(StartPageModel, OutsideNamesStayText) {
  // An example folder named with a quote, "<" and "&" (and a recent path
  // with a would-be link) shows as text and adds no element or link.
  Install dir;
  const std::string evil = "x\" href=\"run\"><b>&amp<i";
  dir.Example("Windows", "基本语法", evil, "p.qkproj");
  StartPageModel m = MakeStartPageModel(W(dir.str()), StartPlatform::Windows,
                                        {W("/t/<a href='x'>" + evil + ".qkproj")}, "7.0", {});
  ASSERT_EQ(m.lists[0].size(), 1u);
  const std::string page = U(BuildStartPageHtml(m));
  EXPECT_EQ(page.find("href=\"run\""), std::string::npos);
  EXPECT_NE(page.find(">x&quot; href=&quot;run&quot;&gt;&lt;b&gt;&amp;amp&lt;i</a>"),
            std::string::npos);
  EXPECT_EQ(Count(page, "<a "), 2 + 6 + 1 + 1);  // windows, android, six headers, the example, the recent entry
  // The click finds the path in the model, whatever the markup said.
  StartLink link = ResolveStartLink(m, "BasicCommand0");
  EXPECT_EQ(link.kind, StartLink::Example);
  EXPECT_EQ(link.target, m.lists[0][0].path);
}

TEST(StartPageModel, LinksResolveOnlyToTheModelsOwn) {
  StartPageModel m;
  m.recent = {{"ProHistroyButton0", "a", "/a.qkproj"}};
  for (int i = 0; i < 13; ++i) m.lists[0].push_back({wxString::Format("BasicCommand%d", i), "e", wxString::Format("/e%d", i)});
  m.lists[1].push_back({"ScripSkill0", "s", "/s"});
  m.links = {{"MyAds0", "主页", "https://qk.example.org/"},
             {"MyAds1", "x", "file:///etc/passwd"},
             {"MyAds2", "y", "javascript:alert(1)"},
             {"MyAds3", "z", "HTTP://qk.example.org/x"}};
  struct Case {
    const char* href;
    StartLink::Kind kind;
    const char* target;
  } cases[] = {
      {"ProHistroyButton0", StartLink::Recent, "/a.qkproj"},
      {"ProHistroyButton1", StartLink::None, ""},
      {"BasicCommand11", StartLink::Example, "/e11"},
      {"BasicCommand12", StartLink::None, ""},  // listed, but only 0 to 11 answer
      {"ScripSkill0", StartLink::None, ""},     // its list is not shown
      {"id_windows", StartLink::Windows, ""},
      {"id_android", StartLink::Android, ""},
      {"idname3", StartLink::Header, ""},
      {"idname7", StartLink::None, ""},
      {"MyAds0", StartLink::Web, "https://qk.example.org/"},
      {"MyAds1", StartLink::None, ""},
      {"MyAds2", StartLink::None, ""},
      {"MyAds3", StartLink::Web, "HTTP://qk.example.org/x"},
      {"/a.qkproj", StartLink::None, ""},
      {"", StartLink::None, ""},
  };
  for (const Case& c : cases) {
    StartLink link = ResolveStartLink(m, c.href);
    EXPECT_EQ(link.kind, c.kind) << c.href;
    EXPECT_EQ(U(link.target), c.target) << c.href;
  }
  EXPECT_EQ(ResolveStartLink(m, "idname3").index, 2);
}

TEST(StartPageModel, ArbitraryNamesYieldExactlyTheBuildersElements) {
  // Random folder and path names from a hostile alphabet: the page's tags
  // and link addresses are always the builder's own.
  std::mt19937 rng(19);
  const std::vector<std::string> alphabet = {"a", "<", ">", "&", "\"", "'", "=", "/", " ", "\\", "#", "示", "例",
                                             "href", "<a ", "</a>", "<img src=x>", "&#60;", ";", "\t"};
  auto randomName = [&] {
    std::string s;
    const int n = 1 + rng() % 12;
    for (int i = 0; i < n; ++i) s += alphabet[rng() % alphabet.size()];
    return W(s);
  };
  StartPageModel reference;
  reference.version = "7.0";
  const std::string clean = U(BuildStartPageHtml(reference));
  const std::regex tag("<([a-zA-Z/][a-zA-Z0-9]*)");
  auto tags = [&](const std::string& page) {
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), tag); it != std::sregex_iterator(); ++it)
      out.insert((*it)[1]);
    return out;
  };
  const std::multiset<std::string> cleanTags = tags(clean);
  const std::regex href("href=\"([^\"]*)\"");
  for (int round = 0; round < 200; ++round) {
    StartPageModel m = reference;
    m.shownList = rng() % 6;
    const int recent = rng() % 5, examples = rng() % 14;
    for (int i = 0; i < recent; ++i) m.recent.push_back({wxString::Format("ProHistroyButton%d", i), randomName(), randomName()});
    for (int i = 0; i < examples; ++i)
      m.lists[m.shownList].push_back(
          {wxString::Format("%s%d", kExampleCategories[m.shownList].prefix, i), randomName(), randomName()});
    const std::string page = U(BuildStartPageHtml(m));
    std::multiset<std::string> expected = cleanTags;
    for (int i = 0; i < recent; ++i)
      for (const char* t : {"a", "/a", "br"}) expected.insert(t);
    for (int i = 0; i < examples; ++i)
      for (const char* t : {"li", "/li", "a", "/a"}) expected.insert(t);
    ASSERT_EQ(tags(page), expected) << page;
    std::set<std::string> own = {"id_windows", "id_android"};
    for (int n = 1; n <= 6; ++n) own.insert("idname" + std::to_string(n));
    for (const StartEntry& e : m.recent) own.insert(U(e.id));
    for (const StartEntry& e : m.lists[m.shownList]) own.insert(U(e.id));
    for (auto it = std::sregex_iterator(page.begin(), page.end(), href); it != std::sregex_iterator(); ++it)
      ASSERT_TRUE(own.count((*it)[1])) << (*it)[1];
  }
}

TEST(StartPageModel, EscapeHtml) {
  EXPECT_EQ(U(EscapeHtml(W("a<b>&\"c'示"))), "a&lt;b&gt;&amp;&quot;c&#39;示");
  EXPECT_EQ(U(EscapeHtml(W(""))), "");
}
