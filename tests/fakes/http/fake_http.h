// A web server on 127.0.0.1 that a test starts and stops: it answers GET
// requests by path with the replies the test set, records every request, and
// can keep silent (accept, then never answer) to stand for a hung server.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fakehttp {

struct Reply {
  Reply() = default;
  Reply(int status_, std::string body_, bool withLength_ = true, std::string contentLength_ = std::string())
      : status(status_), body(std::move(body_)), withLength(withLength_), contentLength(std::move(contentLength_)) {}
  int status = 200;
  std::string body;
  // The Content-Length header: the body's length unless `contentLength` is
  // given; none at all when `withLength` is false (the body ends with the
  // connection).
  bool withLength = true;
  std::string contentLength;
  // Accepts the request and never answers.
  bool silent = false;
  std::string contentType = "text/plain";
  static Reply Silent() {
    Reply r;
    r.silent = true;
    return r;
  }
};

struct Request {
  std::string path;
  std::string headers;  // the request's header lines as sent, lower-cased
};

class Server {
 public:
  Server();
  ~Server();
  uint16_t port() const { return port_; }
  // "http://127.0.0.1:<port><path>"
  std::string Url(const std::string& path) const;
  void SetReply(const std::string& path, Reply reply);
  std::vector<Request> Requests() const;
  void Stop();

 private:
  void Run();
  void Serve(int fd);
  int listen_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<Request> requests_;
  std::vector<int> held_;
  std::thread thread_;
};

}  // namespace fakehttp
