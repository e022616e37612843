// The update check and the news: the replies' formats, the read limit, the
// schedule on an injected clock, and the pass against a web server on
// loopback with the settings of a temporary install folder.
#include <gtest/gtest.h>

#include <optional>

#include "base/globals.h"
#include "base/settings.h"
#include "fake_http.h"
#include "home/firstrun_text.h"
#include "home/news.h"
#include "platform/text.h"
#include "platform/wxtext.h"
#include "temp_dir.h"

namespace {

const std::string kBom = "\xEF\xBB\xBF";

std::string News(const std::string& id, const std::string& title = "标题", const std::string& text = "正文",
                 const std::string& link = "https://qk.example.org/n/17", const std::string& tail = "QK新闻结束") {
  return kBom + "QK新闻<br/>" + id + "<br/>" + title + "<br/>" + text + "<br/>" + link + "<br/>" + tail;
}

std::string U8(const std::u16string& s) { return WideToUtf8(s); }

// A settings file of its own for the test.
class NewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsToDefaults();
    g_settingsPath = wxString::FromUTF8(dir.Write("MainSettings.ini", qk::test::Utf16File(u"")).string());
  }
  void TearDown() override { g_settingsPath.clear(); }
  qk::test::TempDir dir;
};

}  // namespace

TEST(NewsParser, Bodies) {
  struct Case {
    std::string name;
    std::string body;
    int remembered;
    bool shown;
  } cases[] = {
      {"a new item", News("17"), 16, true},
      {"the remembered id", News("17"), 17, false},
      {"blanks around the parts", kBom + "  QK新闻 <br/> 17 <br/>t<br/>x<br/>l<br/> QK新闻结束 \r\n", 0, true},
      {"no byte-order mark", News("17").substr(3), 16, false},
      {"text after the end marker", News("17") + "more", 16, false},
      {"a wrong marker", kBom + "QK消息<br/>17<br/>t<br/>x<br/>l<br/>QK新闻结束", 16, false},
      {"a missing separator", kBom + "QK新闻<br/>17<br/>t<br/>x<br/>QK新闻结束", 16, false},
      {"a sixth separator", News("17", "t", "x", "l", "QK新闻结束<br/>"), 16, false},
      {"empty", "", 0, false},
      {"only the mark", kBom, 0, false},
      {"a zero byte cuts the body", News("17").substr(0, 20) + std::string(1, '\0') + News("17").substr(20), 16,
       false},
      {"invalid UTF-8 in the text", News("17", "t", "\xFF\xFE bad"), 16, true},
      {"a huge id", News("99999999999999999999"), 16, true},
      {"a negative id", News("-5"), 16, true},
      {"no digits: id 0", News("abc"), 0, false},
  };
  for (const Case& c : cases) {
    std::optional<NewsMessage> m = ParseNewsBody(c.body, c.remembered);
    EXPECT_EQ(m.has_value(), c.shown) << c.name;
  }
  std::optional<NewsMessage> m = ParseNewsBody(News("17"), 16);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->id, 17);
  EXPECT_EQ(U8(m->title), "标题");
  EXPECT_EQ(U8(m->text), "正文");
  EXPECT_EQ(U8(m->link), "https://qk.example.org/n/17");
  EXPECT_EQ(ParseNewsBody(News("99999999999999999999"), 0)->id, 2147483647);
  EXPECT_EQ(ParseNewsBody(News("-5"), 0)->id, -5);
}

TEST(NewsParser, FieldsAreCutToTheirRoom) {
  std::optional<NewsMessage> m =
      ParseNewsBody(News("3", std::string(100, 'T'), std::string(300, 'x'), std::string(400, 'l')), 0);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->title.size(), 63u);
  EXPECT_EQ(m->text.size(), 255u);
  EXPECT_EQ(m->link.size(), 259u);
  // Counted in UTF-16 units: 70 Chinese characters keep 63.
  std::string title;
  for (int i = 0; i < 70; ++i) title += "新";
  EXPECT_EQ(ParseNewsBody(News("3", title), 0)->title.size(), 63u);
}

TEST(UpdateReply, Replies) {
  struct Case {
    std::string body;
    const char* link;  // nullptr: nothing shown
  } cases[] = {
      {"null", nullptr},
      {"  null \r\n", nullptr},
      {"", nullptr},
      {"NULL", nullptr},
      {"ftp://qk.example.org/qk.zip", nullptr},
      {"qk.example.org/qk.zip", nullptr},
      {"http://qk.example.org/qk7.1.zip", "http://qk.example.org/qk7.1.zip"},
      {"https://qk.example.org/qk7.1.zip\r\n", "https://qk.example.org/qk7.1.zip"},
      {std::string("http://a.example/\0tail", 22), "http://a.example/"},
      {"HTTP://qk.example.org/x", nullptr},  // the schemes as written, exactly
  };
  for (const Case& c : cases) {
    std::optional<NewsMessage> m = ParseUpdateReply(c.body);
    ASSERT_EQ(m.has_value(), c.link != nullptr) << c.body;
    if (!m) continue;
    EXPECT_EQ(m->id, 0);
    EXPECT_EQ(U8(m->title), "QK更新提示");
    EXPECT_EQ(U8(m->text), "QK发布最新版本,点击下载最新版本!");
    EXPECT_EQ(U8(m->link), c.link);
  }
}

TEST(NewsParser, ReadLimit) {
  struct Case {
    const char* header;
    size_t limit;
  } cases[] = {{"", 0}, {"0", 1025}, {"100", 101}, {"2046", 2047}, {"5000", 2047}, {"-3", 2047},
               {"abc", 1025}, {"99999999999", 2047}, {" 12", 13}};
  for (const Case& c : cases) EXPECT_EQ(NewsReadLimit(c.header), c.limit) << c.header;
}

TEST(NewsSchedule, UpdateOnceThenNewsEachMinute) {
  int64_t now = 1000000;
  NewsSchedule s([&now] { return now; });
  using Due = NewsSchedule::Due;
  now += 2999;
  EXPECT_EQ(s.Next(), Due::Nothing);
  now += 1;
  ASSERT_EQ(s.Next(), Due::UpdateCheck);  // 3 s after the start
  s.Done(true);                           // an update notice adds no wait
  now += 60000;
  EXPECT_EQ(s.Next(), Due::Nothing);  // more than 60 s apart
  now += 1;
  ASSERT_EQ(s.Next(), Due::NewsCheck);
  s.Done(false);
  now += 60001;
  ASSERT_EQ(s.Next(), Due::NewsCheck);
  s.Done(true);  // an item was shown: a further 120 s first
  now += 180000;
  EXPECT_EQ(s.Next(), Due::Nothing);
  now += 1;
  ASSERT_EQ(s.Next(), Due::NewsCheck);
  s.Done(false);
  now += 60001;
  EXPECT_EQ(s.Next(), Due::NewsCheck);
}

TEST_F(NewsTest, TheUpdateRequestAndItsReplies) {
  fakehttp::Server server;
  std::vector<NewsMessage> shown;
  int64_t now = 0;
  NewsChecker checker([&now] { return now; }, qk::http::Get, [&](const NewsMessage& m) { shown.push_back(m); });
  // No address: no request at all.
  now = 5000;
  checker.Pass();
  EXPECT_TRUE(server.Requests().empty());

  ASSERT_TRUE(WriteMainSetting("Online", "UpdateUrl", wxString::FromUTF8(server.Url("/update/"))));
  server.SetReply("/update/7.0", {200, "null"});
  EXPECT_FALSE(checker.CheckUpdate());
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].path, "/update/7.0");
  EXPECT_EQ(server.Requests()[0].headers.find("user-agent"), std::string::npos);
  EXPECT_NE(server.Requests()[0].headers.find("cache-control: no-cache"), std::string::npos);

  server.SetReply("/update/7.0", {200, ""});
  EXPECT_FALSE(checker.CheckUpdate());
  server.SetReply("/update/7.0", {404, "https://qk.example.org/x"});
  EXPECT_FALSE(checker.CheckUpdate());
  server.SetReply("/update/7.0", {200, "https://qk.example.org/qk7.1.zip\r\n"});
  std::optional<NewsMessage> m = checker.CheckUpdate();
  ASSERT_TRUE(m);
  EXPECT_EQ(U8(m->link), "https://qk.example.org/qk7.1.zip");

  // The first pass had no address and asked nothing; the update check is not
  // asked again.
  now += 60000;
  checker.Pass();
  EXPECT_TRUE(shown.empty());

  // Through the pass of a new start: once, 3 s after the start.
  now = 0;
  NewsChecker fresh([&now] { return now; }, qk::http::Get, [&](const NewsMessage& m) { shown.push_back(m); });
  now = 2999;
  fresh.Pass();
  EXPECT_TRUE(shown.empty());
  now = 3000;
  fresh.Pass();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(U8(shown[0].title), "QK更新提示");
  const size_t requests = server.Requests().size();
  now += 1000;
  fresh.Pass();
  EXPECT_EQ(server.Requests().size(), requests);
}

TEST_F(NewsTest, NewsThroughThePass) {
  fakehttp::Server server;
  std::vector<NewsMessage> shown;
  int64_t now = 0;
  // The sink stands for the alert, which remembers the id.
  NewsChecker checker([&now] { return now; }, qk::http::Get, [&](const NewsMessage& m) {
    shown.push_back(m);
    WriteMainSetting("News", "ID", wxString::Format("%d", m.id));
  });
  ASSERT_TRUE(WriteMainSetting("Online", "NewsUrl", wxString::FromUTF8(server.Url("/news"))));
  ASSERT_TRUE(WriteMainSetting("News", "ID", "16"));
  server.SetReply("/news", {200, News("17")});
  now = 3000;
  checker.Pass();  // the update check: no address, nothing asked
  EXPECT_TRUE(server.Requests().empty());
  now += 60001;
  checker.Pass();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].id, 17);
  EXPECT_EQ(ReadMainSetting("News", "ID"), "17");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_NE(server.Requests()[0].headers.find("user-agent: rodezo"), std::string::npos);

  // The same body a minute later (and the waits after a shown item) shows nothing.
  now += 180001;
  checker.Pass();
  EXPECT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(NewsTest, NewsRepliesThatShowNothing) {
  fakehttp::Server server;
  std::vector<NewsMessage> shown;
  NewsChecker checker([] { return 0; }, qk::http::Get, [&](const NewsMessage& m) { shown.push_back(m); });
  ASSERT_TRUE(WriteMainSetting("Online", "NewsUrl", wxString::FromUTF8(server.Url("/news"))));
  ASSERT_TRUE(WriteMainSetting("News", "ID", "16"));
  fakehttp::Reply noLength{200, News("17")};
  noLength.withLength = false;
  struct Case {
    std::string name;
    fakehttp::Reply reply;
    bool shown;
  } cases[] = {
      {"a new item", {200, News("17")}, true},
      {"no Content-Length", noLength, false},
      {"no byte-order mark", {200, News("17").substr(3)}, false},
      {"text after the end marker", {200, News("17") + "x"}, false},
      {"an error status", {500, News("17")}, false},
      {"an empty body", {200, ""}, false},
  };
  for (const Case& c : cases) {
    server.SetReply("/news", c.reply);
    EXPECT_EQ(checker.CheckNews().has_value(), c.shown) << c.name;
  }

  // Content-Length 5000: at most 2047 bytes are read. Blanks after the end
  // marker within them still show the item; an end marker beyond them does not.
  std::string padded = News("17") + std::string(5000, ' ');
  padded.resize(5000);
  server.SetReply("/news", {200, padded, true, "5000"});
  EXPECT_TRUE(checker.CheckNews());
  std::string late = kBom + "QK新闻<br/>17<br/>t<br/>" + std::string(2100, 'x') + "<br/>l<br/>QK新闻结束";
  server.SetReply("/news", {200, late});
  EXPECT_FALSE(checker.CheckNews());
  // A length of 0 counts as 1024.
  server.SetReply("/news", {200, News("17"), true, "0"});
  EXPECT_FALSE(checker.CheckNews());  // the server sends no body for a length of 0
}

TEST(FirstRunText, TheNotice) {
  const std::string text = qk::ToUtf8(FirstRunNoticeText("https://forum.example.org/t/5", "QK团队"));
  EXPECT_EQ(text.rfind(" QK5.0使用须知-重要：\n", 0), 0u);
  EXPECT_NE(text.find("\tQK5.0版本是一个全新的软件，所以它已经全面不支持5.0之前的项目，"), std::string::npos);
  EXPECT_NE(text.find("以免代码出现丢失情况，具体详情请访问：\nhttps://forum.example.org/t/5 \n\n\t\t\t\t\tQK团队"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - std::string("\t\t\t\t\tQK团队").size()), "\t\t\t\t\tQK团队");
  // Empty settings leave their lines empty.
  const std::string empty = qk::ToUtf8(FirstRunNoticeText("", ""));
  EXPECT_NE(empty.find("请访问：\n \n\n\t\t\t\t\t"), std::string::npos);
}
