// A fake cloud service for tests: the route server and the application,
// login and file services on 127.0.0.1 with ephemeral ports, in-process.
// It decodes every request with its own codec, records it for the tests to
// assert on, and has knobs for delays, silence, partial writes, abrupt
// closes, refused connections, scripted result codes and pushes.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fake_codec.h"

namespace fakecloud {

enum Service : int { kRoute = 0, kApp = 5, kLogin = 6, kFile = 7, kSession = 100 };

constexpr uint32_t kOk = 0x2FFFFFFF;

struct Options {
  std::string requestKey = "TestRequestKey16";
  std::string pushKey = "TestPushKey16abc";
};

// One decoded request (or heartbeat) as the fake received it.
struct Request {
  int service = 0;
  int connection = 0;        // id of the connection it came on
  uint8_t command = 0;
  Head head;
  bool opened = false;       // the envelope opened with the request key
  Bytes body;
  std::chrono::steady_clock::time_point at;

  uint32_t U32(size_t off) const { return ReadU32(body, off); }
  uint64_t U64(size_t off) const { return ReadU64(body, off); }
  std::string Field(size_t off, size_t n) const { return ReadField(body, off, n); }
  std::string Rest(size_t off) const { return ReadRest(body, off); }
  std::string SessionKey() const { return ReadField(body, 0, 32); }
};

// What a request command gets instead of the normal answer.
struct Behaviour {
  int delayMs = 0;
  bool silent = false;             // read it, never answer, keep the connection
  bool closeWithoutReply = false;  // close the connection at once
  std::optional<uint32_t> errorReply;  // answer 0xFF with this code
  std::optional<Bytes> rawReply;       // send exactly these bytes
};

struct UploadRecord {
  std::string name;
  Bytes preface;      // the first 12 bytes of the data connection
  Bytes data;         // the file bytes that followed
  bool confirmed = false;
};

class FakeCloud {
 public:
  explicit FakeCloud(Options options = {});
  ~FakeCloud();
  FakeCloud(const FakeCloud&) = delete;
  FakeCloud& operator=(const FakeCloud&) = delete;

  void Start();
  void Stop();
  uint16_t Port(Service service) const;
  const Options& options() const { return options_; }

  // ---- knobs
  // The result code of the replies to a request command (default success);
  // queued results are used first, one per request.
  void SetResult(uint8_t requestCommand, uint32_t result);
  void QueueResult(uint8_t requestCommand, uint32_t result);
  void SetBehaviour(uint8_t requestCommand, Behaviour behaviour);
  // Replies go out in pieces of `chunk` bytes, `gapMs` apart (0: whole).
  void SetPartialWrites(size_t chunk, int gapMs);
  // Replies end with 00 00 instead of B1 B2.
  void SetWrongEndPair(bool wrong);
  // The route answer for a kind: address and port (default 127.0.0.1 and
  // the fake's own service), service name, result.
  void SetRouteAnswer(uint32_t kind, const std::string& address, uint16_t port);
  void SetRouteServiceName(uint32_t kind, const std::string& name);
  void SetRouteResult(uint32_t result);
  // Closes (or reopens, on the same port) a service's listening socket, so
  // that connections to it are refused.
  void RefuseService(Service service, bool refuse);

  // Login service: the next tokens handed out (then "token-N") and the
  // reply text.
  void QueueToken(const std::string& token);
  void SetLoginReplyText(const std::string& text);

  // Application service: the reply text of a call (default "echo:" + text).
  void SetCallHandler(std::function<std::string(const std::string&)> handler);

  // File service.
  void PutFile(const std::string& name, const Bytes& content);
  Bytes GetFile(const std::string& name) const;
  bool HasFile(const std::string& name) const;
  void PutPartialUpload(const std::string& name, const Bytes& held);
  void SetDownloadCutAfter(int64_t bytes);  // close the data connection after so many bytes (-1: never)
  void SetForcedDownloadMode(int mode);     // -1: decided from the request
  void SetUploadConfirm(bool confirm);      // send the final byte
  // The file size the download reply announces instead of the real one
  // (-1: the real one); no data connection is offered then.
  void SetAnnouncedDownloadSize(int64_t size);

  // ---- sessions and pushes (the most recent session socket)
  size_t SessionCount() const;
  // Session sockets that are still open on the server's side.
  size_t OpenSessions() const;
  bool WaitForSessions(size_t n, int timeoutMs) const;
  bool SendToSession(const Bytes& bytes);
  // A push frame sealed with the push key.
  Bytes PushFrame(uint8_t command, const Bytes& body) const;
  bool Push(uint8_t command, const Bytes& body) { return SendToSession(PushFrame(command, body)); }
  static Bytes KickBody(const std::string& text, const std::string& token);
  static Bytes MessageBody(uint32_t value, const std::string& text);
  static Bytes LoginExBody(uint32_t value, uint32_t port, const std::string& text);
  // Closes every session socket from the server's side.
  void CloseSessions();

  // Login-ex answers: a one-shot listener and what arrived on it.
  uint16_t OpenAnswerListener();
  std::optional<Bytes> WaitForAnswer(int timeoutMs);

  // ---- records
  std::vector<Request> Requests() const;
  std::vector<Request> Requests(uint8_t command, int service = -1) const;
  size_t Count(uint8_t command, int service = -1) const;
  bool WaitForCount(uint8_t command, size_t n, int timeoutMs, int service = -1) const;
  size_t Connections(Service service) const;
  size_t TotalConnections() const;
  // Uploads that ended, in order; an upload is recorded (and its file
  // stored) just after its confirmation went out.
  std::vector<UploadRecord> Uploads() const;
  // Waits until pred (called without the fake's lock, so it may use the
  // methods above or the test's own state) holds; false after timeoutMs.
  bool WaitFor(const std::function<bool()>& pred, int timeoutMs) const;

 private:
  struct Conn;
  struct Listener;
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };

  bool WaitLocked(const std::function<bool()>& pred, int timeoutMs) const;
  void Listen(Service service, uint16_t port);
  void AcceptLoop(Listener* l);
  void Serve(std::shared_ptr<Conn> conn);
  bool Handle(const std::shared_ptr<Conn>& conn, const Bytes& payload);
  void Reply(const std::shared_ptr<Conn>& conn, const Bytes& reply);
  uint32_t ResultFor(uint8_t command);
  Bytes RouteReply(const Request& r);
  Bytes DownloadReply(const Request& r);
  Bytes UploadReply(const Request& r);
  uint16_t StartDataListener(std::function<void(int fd)> serve);
  void Spawn(std::function<void()> fn);
  void Record(const Request& r);

  Options options_;
  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::atomic<bool> stopping_{false};
  bool started_ = false;

  std::map<int, std::unique_ptr<Listener>> listeners_;
  std::vector<std::shared_ptr<Conn>> conns_;
  std::vector<std::shared_ptr<Conn>> sessions_;
  std::vector<Worker> threads_;
  int nextConn_ = 1;
  std::map<int, size_t> connections_;

  std::map<uint8_t, uint32_t> results_;
  std::map<uint8_t, std::deque<uint32_t>> queued_;
  std::map<uint8_t, Behaviour> behaviours_;
  size_t partialChunk_ = 0;
  int partialGapMs_ = 0;
  bool wrongEnd_ = false;
  std::map<uint32_t, std::pair<std::string, uint16_t>> routeAnswers_;
  std::map<uint32_t, std::string> routeNames_;
  uint32_t routeResult_ = kOk;
  std::deque<std::string> tokens_;
  int tokenCount_ = 0;
  std::string loginReplyText_ = "welcome";
  std::function<std::string(const std::string&)> callHandler_;
  std::map<std::string, std::shared_ptr<const Bytes>> files_;
  std::map<std::string, Bytes> partialUploads_;
  int64_t cutAfter_ = -1;
  int forcedDownloadMode_ = -1;
  bool uploadConfirm_ = true;
  int64_t announcedSize_ = -1;
  std::vector<UploadRecord> uploads_;
  std::vector<Request> requests_;
  std::optional<Bytes> answer_;
};

}  // namespace fakecloud
