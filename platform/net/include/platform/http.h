// One HTTP GET of a web page, as the update check and the news ask for it:
// only http and https addresses, never from a cache, with time-outs of its
// own and a cap on the bytes kept. A request in progress ends early once the
// program begins quitting (g_appQuitting), so no thread waits on a silent
// server at shutdown. Safe from any thread.
#pragma once

#include <cstddef>
#include <string>

namespace qk::http {

struct Request {
  std::string url;        // must begin with http:// or https://
  std::string userAgent;  // empty: no User-Agent header is sent
  long connectTimeoutMs = 10000;
  long timeoutMs = 20000;  // the whole exchange
  size_t maxBytes = 2047;  // bytes of the body kept; the transfer stops there
};

struct Response {
  // The exchange took place and a status line came back (any status).
  bool ok = false;
  long status = 0;
  // The Content-Length header's text as the server sent it (trimmed); empty
  // when the final reply had none.
  std::string contentLength;
  // At most maxBytes bytes of the body.
  std::string body;
};

// True for an address the GET accepts: scheme http or https (either case)
// followed by "://" and a host.
bool IsWebAddress(const std::string& url);

Response Get(const Request& request);

}  // namespace qk::http
