// Every cloud server inside the process, for the fuzz targets: installed as
// the library's connector seam, it answers each connection the library makes,
// in order, with the next scripted answer, over a socket pair. No connection
// and no name look-up leaves the process; a connection past the script fails
// as a refused connect would.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fuzzcloud {

struct Answer {
  enum Kind : uint8_t {
    kSealed,  // the reply command to the request that came, with `bytes` as its sealed body
    kError,   // the 0xFF reply with `bytes` (its code) after the head
    kRaw,     // `bytes` as they stand, whatever came: frames of any form, or a data stream
  };
  Kind kind = kRaw;
  std::string bytes;
};

class InProcessCloud {
 public:
  // The request key the library seals its requests with: the servers open
  // each request with it to learn the session key its reply is sealed with.
  explicit InProcessCloud(std::string requestKey);
  ~InProcessCloud();
  InProcessCloud(const InProcessCloud&) = delete;
  InProcessCloud& operator=(const InProcessCloud&) = delete;

  // The answers of the next connections; replaces what was left of the last script.
  void Script(std::vector<Answer> answers);
  // Ends every connection of the script (the library's ends see them closed)
  // and waits for their servers.
  void EndAll();

 private:
  int Connect();
  void Serve(int fd, Answer answer) const;

  std::string requestKey_;
  std::mutex lock_;
  std::vector<Answer> script_;
  size_t next_ = 0;
  struct Connection {
    int fd;
    std::thread server;
  };
  std::vector<Connection> connections_;
};

// Cuts fuzz bytes into answers: each is a kind byte, a 16-bit length
// (little-endian) and that many bytes, as far as the bytes go.
std::vector<Answer> ParseAnswers(const uint8_t* data, size_t size, size_t most);

}  // namespace fuzzcloud
