#include "platform/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/dynlib.h"
#include "platform/quit.h"

namespace qk::http {

namespace {

struct Transfer {
  Response* response;
  size_t maxBytes;
};

std::string TrimAscii(std::string s) {
  auto blank = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string& body = t->response->body;
  const size_t room = t->maxBytes > body.size() ? t->maxBytes - body.size() : 0;
  body.append(data, std::min(n, room));
  // Stopping here ends the transfer: what was kept is the answer.
  return n <= room ? n : 0;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string line(data, n);
  // A new status line (a redirect's target, or after "100 Continue") starts
  // the headers afresh: only the final reply's length counts.
  if (line.rfind("HTTP/", 0) == 0) {
    t->response->contentLength.clear();
    return n;
  }
  const size_t colon = line.find(':');
  if (colon == std::string::npos) return n;
  std::string name = line.substr(0, colon);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (TrimAscii(name) == "content-length") t->response->contentLength = TrimAscii(line.substr(colon + 1));
  return n;
}

int OnProgress(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return g_appQuitting.load() ? 1 : 0; }

// libcurl, loaded when the first request is made. Linked to the program, it
// and the two dozen libraries it needs (TLS, Kerberos, LDAP...) were loaded
// and bound before the program's first line ran, on every start, for a
// request that is made later on a worker thread if at all.
struct Curl {
  bool ok = false;
  CURLcode (*globalInit)(long);
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyPerform)(CURL*);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  void (*easyCleanup)(CURL*);
  curl_slist* (*slistAppend)(curl_slist*, const char*);
  void (*slistFreeAll)(curl_slist*);
};

// The library once loaded and initialised; not ok when it is missing (no
// request can then be answered, as without a network).
const Curl& CurlLibrary() {
  static const Curl curl = [] {
    Curl c;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) return c;
    c.ok = qk::BindFunction(library, "curl_global_init", c.globalInit) && qk::BindFunction(library, "curl_easy_init", c.easyInit) &&
           qk::BindFunction(library, "curl_easy_setopt", c.easySetopt) && qk::BindFunction(library, "curl_easy_perform", c.easyPerform) &&
           qk::BindFunction(library, "curl_easy_getinfo", c.easyGetinfo) && qk::BindFunction(library, "curl_easy_cleanup", c.easyCleanup) &&
           qk::BindFunction(library, "curl_slist_append", c.slistAppend) && qk::BindFunction(library, "curl_slist_free_all", c.slistFreeAll);
    if (c.ok) c.ok = c.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return c;
  }();
  return curl;
}

}  // namespace

bool IsWebAddress(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.rfind("http://", 0) == 0) return url.size() > 7;
  if (lower.rfind("https://", 0) == 0) return url.size() > 8;
  return false;
}

Response Get(const Request& request) {
  Response response;
  if (!IsWebAddress(request.url) || g_appQuitting.load()) return response;
  const Curl& lib = CurlLibrary();
  if (!lib.ok) return response;
  CURL* curl = lib.easyInit();
  if (!curl) return response;
  Transfer transfer{&response, request.maxBytes};
  curl_slist* headers = nullptr;
  headers = lib.slistAppend(headers, "Cache-Control: no-cache");
  headers = lib.slistAppend(headers, "Pragma: no-cache");
  lib.easySetopt(curl, CURLOPT_URL, request.url.c_str());
  lib.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib.easySetopt(curl, CURLOPT_MAXREDIRS, 5L);
  lib.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
  if (!request.userAgent.empty()) lib.easySetopt(curl, CURLOPT_USERAGENT, request.userAgent.c_str());
  lib.easySetopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
  lib.easySetopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
  lib.easySetopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
  lib.easySetopt(curl, CURLOPT_WRITEDATA, &transfer);
  lib.easySetopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
  lib.easySetopt(curl, CURLOPT_HEADERDATA, &transfer);
  lib.easySetopt(curl, CURLOPT_NOPROGRESS, 0L);
  lib.easySetopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  const CURLcode code = lib.easyPerform(curl);
  long status = 0;
  lib.easyGetinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  lib.slistFreeAll(headers);
  lib.easyCleanup(curl);
  response.status = status;
  // A transfer stopped at the byte cap is an answer, and so is a body that
  // ended before its announced length (what came is what was read); a quit,
  // a time-out or a network failure is not.
  const bool capped = code == CURLE_WRITE_ERROR && response.body.size() == request.maxBytes;
  const bool partial = code == CURLE_PARTIAL_FILE;
  response.ok = status != 0 && (code == CURLE_OK || capped || partial) && !g_appQuitting.load();
  if (!response.ok) {
    response.body.clear();
    response.contentLength.clear();
  }
  return response;
}

}  // namespace qk::http
