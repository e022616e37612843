#include "home/news.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <vector>

#include "base/globals.h"
#include "base/settings.h"
#include "platform/text.h"
#include "platform/wxtext.h"

const char* const kOnlineSection = "Online";
const char* const kUpdateUrlKey = "UpdateUrl";
const char* const kNewsUrlKey = "NewsUrl";
const char* const kNewsSection = "News";
const char* const kNewsIdKey = "ID";
const char16_t* const kUpdateNoticeTitle = u"QK更新提示";
const char16_t* const kUpdateNoticeText = u"QK发布最新版本,点击下载最新版本!";

namespace {

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\x3000' || c == u'\xA0'; }

std::u16string Trim(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

std::u16string Cut(std::u16string s, size_t max) {
  if (s.size() > max) s.resize(max);
  return s;
}

// The bytes up to the first zero byte.
std::string_view UpToZero(std::string_view bytes) {
  const size_t zero = bytes.find('\0');
  return zero == std::string_view::npos ? bytes : bytes.substr(0, zero);
}

}  // namespace

int32_t ParseDecimal(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > static_cast<int64_t>(INT32_MAX) + 1) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

std::optional<NewsMessage> ParseUpdateReply(std::string_view bytes) {
  const std::u16string text = Trim(AnsiToWide(UpToZero(bytes)));
  if (text.empty() || text == u"null") return std::nullopt;
  // Both schemes exactly as written: a secure download address is as good as
  // a plain one (the alert only opens it in the browser).
  if (text.rfind(u"http://", 0) != 0 && text.rfind(u"https://", 0) != 0) return std::nullopt;
  NewsMessage m;
  m.id = 0;
  m.title = kUpdateNoticeTitle;
  m.text = kUpdateNoticeText;
  m.link = Cut(text, kNewsLinkMax);
  return m;
}

std::optional<NewsMessage> ParseNewsBody(std::string_view bytes, int32_t rememberedId) {
  std::u16string text = Utf8ToWide(UpToZero(bytes));
  if (text.empty()) return std::nullopt;
  // The first character is the byte-order mark; without one the marker loses
  // its first character and no longer matches.
  text = Trim(std::u16string_view(text).substr(1));
  static const std::u16string kSep = u"<br/>";
  std::vector<std::u16string> parts;
  size_t at = 0;
  for (int i = 0; i < 5; ++i) {
    const size_t cut = text.find(kSep, at);
    if (cut == std::u16string::npos) return std::nullopt;
    parts.push_back(Trim(std::u16string_view(text).substr(at, cut - at)));
    at = cut + kSep.size();
  }
  parts.push_back(Trim(std::u16string_view(text).substr(at)));
  if (parts[0] != u"QK新闻" || parts[5] != u"QK新闻结束") return std::nullopt;
  NewsMessage m;
  m.id = ParseDecimal(parts[1]);
  if (m.id == rememberedId) return std::nullopt;
  m.title = Cut(parts[2], kNewsTitleMax);
  m.text = Cut(parts[3], kNewsTextMax);
  m.link = Cut(parts[4], kNewsLinkMax);
  return m;
}

size_t NewsReadLimit(const std::string& contentLengthText) {
  if (contentLengthText.empty()) return 0;
  int64_t n = ParseDecimal(Utf8ToWide(contentLengthText));
  if (n == 0) n = 1024;
  // A negative length would wrap to a huge count: the cap holds either way.
  if (n < 0 || n + 1 > 2047) return 2047;
  return static_cast<size_t>(n + 1);
}

NewsSchedule::NewsSchedule(std::function<int64_t()> clock) : clock_(std::move(clock)), start_(clock_()) {}

NewsSchedule::Due NewsSchedule::Next() {
  const int64_t now = clock_();
  if (!updateDone_) {
    pending_ = now - start_ >= 3000 ? Due::UpdateCheck : Due::Nothing;
    return pending_;
  }
  pending_ = now - lastCheck_ > 60000 + extraWait_ ? Due::NewsCheck : Due::Nothing;
  return pending_;
}

void NewsSchedule::Done(bool shown) {
  const int64_t now = clock_();
  if (pending_ == Due::UpdateCheck) {
    updateDone_ = true;
    lastCheck_ = now;
    extraWait_ = 0;
  } else if (pending_ == Due::NewsCheck) {
    lastCheck_ = now;
    extraWait_ = shown ? 120000 : 0;
  }
  pending_ = Due::Nothing;
}

NewsChecker::NewsChecker(std::function<int64_t()> clock, Getter get, Sink show)
    : schedule_(std::move(clock)), get_(std::move(get)), show_(std::move(show)) {}

std::optional<NewsMessage> NewsChecker::CheckUpdate() {
  const wxString address = ReadMainSetting(kOnlineSection, kUpdateUrlKey).Strip(wxString::both);
  if (address.empty()) return std::nullopt;
  qk::http::Request request;
  request.url = qk::ToUtf8(address + g_ideVersion);
  request.maxBytes = 1000;
  request.connectTimeoutMs = kNewsConnectTimeoutMs;
  request.timeoutMs = kNewsTransferTimeoutMs;
  const qk::http::Response reply = get_(request);
  if (!reply.ok || reply.status < 200 || reply.status > 299 || reply.body.empty()) return std::nullopt;
  return ParseUpdateReply(reply.body);
}

std::optional<NewsMessage> NewsChecker::CheckNews() {
  const wxString address = ReadMainSetting(kOnlineSection, kNewsUrlKey).Strip(wxString::both);
  if (address.empty()) return std::nullopt;
  const int32_t remembered = ParseDecimal(qk::ToU16(ReadMainSetting(kNewsSection, kNewsIdKey)));
  qk::http::Request request;
  request.url = qk::ToUtf8(address);
  request.userAgent = "RODEZO";
  request.maxBytes = 2047;
  request.connectTimeoutMs = kNewsConnectTimeoutMs;
  request.timeoutMs = kNewsTransferTimeoutMs;
  const qk::http::Response reply = get_(request);
  if (!reply.ok || reply.status < 200 || reply.status > 299) return std::nullopt;
  const size_t limit = NewsReadLimit(reply.contentLength);
  if (limit == 0) return std::nullopt;
  const std::string_view body = std::string_view(reply.body).substr(0, limit);
  if (body.empty()) return std::nullopt;
  return ParseNewsBody(body, remembered);
}

void NewsChecker::Pass() {
  switch (schedule_.Next()) {
    case NewsSchedule::Due::Nothing:
      return;
    case NewsSchedule::Due::UpdateCheck: {
      std::optional<NewsMessage> m = CheckUpdate();
      if (m && show_) show_(*m);
      schedule_.Done(m.has_value());
      return;
    }
    case NewsSchedule::Due::NewsCheck: {
      std::optional<NewsMessage> m = CheckNews();
      if (m && show_) show_(*m);
      schedule_.Done(m.has_value());
      return;
    }
  }
}
