// The update check and the news: what the two web pages answer, when they are
// asked, and the worker pass that asks them. Display-free: the pass hands an
// item to its sink, which shows the alert on the UI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/http.h"

// One item of an alert: the news item, or the notice of a new version (id 0).
// Each text is cut to the room of its field, counted in UTF-16 units.
struct NewsMessage {
  int32_t id = 0;
  std::u16string title;  // at most 63
  std::u16string text;   // at most 255
  std::u16string link;   // at most 259
};
constexpr size_t kNewsTitleMax = 63;
constexpr size_t kNewsTextMax = 255;
constexpr size_t kNewsLinkMax = 259;

// The settings of the two pages: [Online] UpdateUrl and NewsUrl, empty by
// default (an empty address asks nothing); the id of the last item shown is
// [News] ID.
extern const char* const kOnlineSection;
extern const char* const kUpdateUrlKey;
extern const char* const kNewsUrlKey;
extern const char* const kNewsSection;
extern const char* const kNewsIdKey;

// The fixed texts of the update notice.
extern const char16_t* const kUpdateNoticeTitle;
extern const char16_t* const kUpdateNoticeText;

// The update page's reply (plain ANSI text, at most the bytes read): a
// download address beginning "http://" or "https://" gives the notice;
// "null", an empty reply or anything else gives nothing.
std::optional<NewsMessage> ParseUpdateReply(std::string_view bytes);

// The news page's body: UTF-8 beginning with a byte-order mark, then six
// parts divided by "<br/>": "QK新闻", the id, title, text, link and
// "QK新闻结束". Nothing when a part is missing or wrong, or when the id is the
// remembered one.
std::optional<NewsMessage> ParseNewsBody(std::string_view bytes, int32_t rememberedId);

// How many bytes of the news body to read for the Content-Length text: its
// decimal value plus one, 1024 + 1 when it reads as 0, never more than 2047;
// 0 (ask nothing more) when the header is missing or empty.
size_t NewsReadLimit(const std::string& contentLengthText);

// A decimal integer as the settings and the news page write it: leading
// blanks, a sign, digits; 0 when there are none, held to the int32 range.
int32_t ParseDecimal(std::u16string_view text);

// When the pages are asked. Times come from the clock given (milliseconds,
// any origin, never going back): the update check once, 3000 ms after the
// schedule began; then news checks each more than 60000 ms after the last
// one, and after a shown item a further wait of more than 120000 ms first.
class NewsSchedule {
 public:
  enum class Due { Nothing, UpdateCheck, NewsCheck };
  explicit NewsSchedule(std::function<int64_t()> clock);
  // What is due now; the caller does it and then tells the outcome.
  Due Next();
  // The check that Next() answered is over; `shown` when it showed an item.
  void Done(bool shown);

 private:
  std::function<int64_t()> clock_;
  int64_t start_;
  bool updateDone_ = false;
  int64_t lastCheck_ = 0;
  int64_t extraWait_ = 0;
  Due pending_ = Due::Nothing;
};

// The pass of the update-check thread: called about once a second, it asks
// the pages when the schedule says so and hands what they answer to `show`,
// waiting until that returns (the alert remembers the id). Reads the two
// addresses and the remembered id from the settings at each check.
class NewsChecker {
 public:
  using Getter = std::function<qk::http::Response(const qk::http::Request&)>;
  using Sink = std::function<void(const NewsMessage&)>;
  NewsChecker(std::function<int64_t()> clock, Getter get, Sink show);
  void Pass();
  // The requests of one check, for the pass and the tests.
  std::optional<NewsMessage> CheckUpdate();
  std::optional<NewsMessage> CheckNews();

 private:
  NewsSchedule schedule_;
  Getter get_;
  Sink show_;
};

// The time-outs of the two requests, our own: a silent server keeps a check
// no longer than this.
constexpr long kNewsConnectTimeoutMs = 10000;
constexpr long kNewsTransferTimeoutMs = 20000;
