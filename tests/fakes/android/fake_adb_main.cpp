// A fake adb: answers each command line as a scenario file says, logs every
// argument vector and tells the fake phone about forwards.
//
// The scenario is named by FAKEADB_SCENARIO. Lines:
//   log <path>        append each argument vector, joined by blanks, to <path>
//   phone <port>      report "forward ..." command lines to this control port
//   eol lf|crlf       line end of the "out" lines (default lf)
//   rule <pattern>    starts the answer to an argument vector; the pattern is
//                     the joined vector, or a prefix of it when it ends in '*'
//   out <text>        an output line (\t is a tab, \\ a backslash)
//   put <text>        output without a line end
//   delay <ms>        wait before going on (after what was written so far)
//   exit <n>          the exit code (default 0)
// The first matching rule answers; without one the fake prints nothing.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Action {
  char kind;  // 'o' output, 'd' delay
  std::string text;
  int ms = 0;
};

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      ++i;
      out += s[i] == 't' ? '\t' : s[i] == 'n' ? '\n' : s[i] == 'r' ? '\r' : s[i];
    } else {
      out += s[i];
    }
  }
  return out;
}

bool Matches(const std::string& pattern, const std::string& line) {
  if (!pattern.empty() && pattern.back() == '*') return line.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0;
  return pattern == line;
}

void WriteOut(const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    const ssize_t n = write(1, text.data() + at, text.size() - at);
    if (n <= 0) return;
    at += static_cast<size_t>(n);
  }
}

void TellPhone(int port, const std::string& line) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return;
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(static_cast<uint16_t>(port));
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) {
    const std::string msg = line + "\n";
    if (write(fd, msg.data(), msg.size()) == static_cast<ssize_t>(msg.size())) {
      char ack;
      if (read(fd, &ack, 1) < 0) {
      }
    }
  }
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  std::string joined;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) joined += ' ';
    joined += argv[i];
  }
  const char* scenarioPath = std::getenv("FAKEADB_SCENARIO");
  if (!scenarioPath) return 0;
  std::ifstream scenario(scenarioPath);
  std::string logPath, eol = "\n";
  int phonePort = 0;
  bool inRule = false, chosen = false, done = false;
  int exitCode = 0;
  std::vector<Action> actions;
  std::string line;
  while (std::getline(scenario, line)) {
    const size_t space = line.find(' ');
    const std::string key = line.substr(0, space);
    const std::string value = space == std::string::npos ? std::string() : line.substr(space + 1);
    if (key == "log") logPath = value;
    else if (key == "phone") phonePort = std::atoi(value.c_str());
    else if (key == "eol") eol = value == "crlf" ? "\r\n" : "\n";
    else if (key == "rule") {
      if (chosen) done = true;
      inRule = !done && Matches(value, joined);
      if (inRule) chosen = true;
    } else if (inRule && !done) {
      if (key == "out") actions.push_back({'o', Unescape(value) + eol});
      else if (key == "put") actions.push_back({'o', Unescape(value)});
      else if (key == "delay") actions.push_back({'d', {}, std::atoi(value.c_str())});
      else if (key == "exit") exitCode = std::atoi(value.c_str());
    }
  }
  if (!logPath.empty()) {
    if (FILE* f = std::fopen(logPath.c_str(), "a")) {
      std::fprintf(f, "%s\n", joined.c_str());
      std::fclose(f);
    }
  }
  if (phonePort > 0 && joined.find("forward ") != std::string::npos) TellPhone(phonePort, joined);
  for (const Action& a : actions) {
    if (a.kind == 'o') WriteOut(a.text);
    else std::this_thread::sleep_for(std::chrono::milliseconds(a.ms));
  }
  return exitCode;
}
