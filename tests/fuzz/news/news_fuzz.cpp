// The bytes of a web page as the news and the update check read them: the
// first byte chooses the Content-Length text's share, the rest is the body.
// Whatever comes, the parsers end, the fields stay within their room, and a
// shown item is never the remembered one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "home/news.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t headerLength = std::min<size_t>(data[0] % 24, size - 1);
  const std::string header(reinterpret_cast<const char*>(data + 1), headerLength);
  std::string body(reinterpret_cast<const char*>(data + 1 + headerLength), size - 1 - headerLength);
  const size_t limit = NewsReadLimit(header);
  if (limit > 2047) std::abort();
  if (body.size() > limit) body.resize(limit);
  const int32_t remembered = static_cast<int32_t>(size * 2654435761u);
  if (std::optional<NewsMessage> m = ParseNewsBody(body, remembered)) {
    if (m->id == remembered || m->title.size() > kNewsTitleMax || m->text.size() > kNewsTextMax ||
        m->link.size() > kNewsLinkMax)
      std::abort();
  }
  if (std::optional<NewsMessage> u = ParseUpdateReply(body)) {
    if (u->id != 0 || u->link.size() > kNewsLinkMax) std::abort();
    if (u->link.rfind(u"http://", 0) != 0 && u->link.rfind(u"https://", 0) != 0) std::abort();
  }
  return 0;
}
