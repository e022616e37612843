// Speed of the cloud session on loopback, beside plain sockets doing the same
// copying in the same run:
//   - 1,000 cloud-function calls with a 1 KiB text and a 1 KiB reply;
//   - a 256 MiB download and a 256 MiB upload.
// Each figure is the best of a few runs.
//   nimbra_session_bench [--megabytes N] [--calls N] [--runs N] [--dir PATH]
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/digest.h"
#include "fake_cloud.h"
#include "loopback.h"
#include "protocol/CloudConfig.h"
#include "protocol/Session.h"
#include "protocol/SessionExports.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double BestOf(int runs, const std::function<double()>& once) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) best = std::min(best, once());
  return best;
}

// ---- plain sockets -----------------------------------------------------------

int Listener(uint16_t* port) {
  int fd = fakecloud::ListenOn(0);
  *port = fakecloud::PortOf(fd);
  return fd;
}

using fakecloud::ConnectTo;
using fakecloud::ReadAll;
using fakecloud::WriteAll;

// One connection per request, 1 KiB each way: what a call costs without the
// protocol (no route, no envelope, no AES).
double PlainCalls(int calls, size_t size) {
  uint16_t port;
  int l = Listener(&port);
  std::thread server([&] {
    std::vector<uint8_t> buf(size);
    for (int i = 0; i < calls; ++i) {
      int c = ::accept(l, nullptr, nullptr);
      int one = 1;
      setsockopt(c, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      ReadAll(c, buf.data(), size);
      WriteAll(c, buf.data(), size);
      ::close(c);
    }
  });
  std::vector<uint8_t> msg(size, 'a'), reply(size);
  auto t0 = Clock::now();
  for (int i = 0; i < calls; ++i) {
    int fd = ConnectTo(port);
    WriteAll(fd, msg.data(), size);
    ReadAll(fd, reply.data(), size);
    ::close(fd);
  }
  auto t1 = Clock::now();
  server.join();
  ::close(l);
  return Seconds(t0, t1);
}

// Memory on one side, a file on the other, 32 KiB blocks: the copying a
// transfer does, without the protocol.
double PlainDownload(const std::vector<uint8_t>& content, const std::string& target) {
  uint16_t port;
  int l = Listener(&port);
  std::thread server([&] {
    int c = ::accept(l, nullptr, nullptr);
    WriteAll(c, content.data(), content.size());
    ::close(c);
  });
  auto t0 = Clock::now();
  int fd = ConnectTo(port);
  int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<uint8_t> block(32768);
  size_t left = content.size();
  while (left) {
    size_t n = std::min(left, block.size());
    if (!ReadAll(fd, block.data(), n) || ::write(out, block.data(), n) != ssize_t(n)) break;
    left -= n;
  }
  ::close(out);
  ::close(fd);
  auto t1 = Clock::now();
  server.join();
  ::close(l);
  fs::remove(target);
  return Seconds(t0, t1);
}

double PlainUpload(const std::string& source, size_t size) {
  uint16_t port;
  int l = Listener(&port);
  std::thread server([&] {
    int c = ::accept(l, nullptr, nullptr);
    std::vector<uint8_t> received(size);
    ReadAll(c, received.data(), size);
    uint8_t one = 1;
    WriteAll(c, &one, 1);
    ::close(c);
  });
  auto t0 = Clock::now();
  int fd = ConnectTo(port);
  int in = ::open(source.c_str(), O_RDONLY);
  std::vector<uint8_t> block(32768);
  ssize_t n;
  while ((n = ::read(in, block.data(), block.size())) > 0)
    if (!WriteAll(fd, block.data(), size_t(n))) break;
  uint8_t ack;
  ReadAll(fd, &ack, 1);
  ::close(in);
  ::close(fd);
  auto t1 = Clock::now();
  server.join();
  ::close(l);
  return Seconds(t0, t1);
}

}  // namespace

int main(int argc, char** argv) {
  size_t megabytes = 256;
  int calls = 1000;
  int runs = 3;
  fs::path dir = fs::temp_directory_path();
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--megabytes") megabytes = std::stoul(argv[i + 1]);
    else if (a == "--calls") calls = std::stoi(argv[i + 1]);
    else if (a == "--runs") runs = std::stoi(argv[i + 1]);
    else if (a == "--dir") dir = argv[i + 1];
  }
  dir /= "nimbra_session_bench_" + std::to_string(::getpid());
  fs::create_directories(dir);

  fakecloud::FakeCloud cloud;
  cloud.Start();
  CloudSettings s;
  s.requestKey = cloud.options().requestKey;
  s.pushKey = cloud.options().pushKey;
  s.routeHost = s.routeFallback = "127.0.0.1";
  s.routePort = cloud.Port(fakecloud::kRoute);
  CloudSettings::Override(s);
  if (reg("bench", "bench-app") != 0) {
    std::fprintf(stderr, "registration failed\n");
    return 1;
  }

  // ---- calls
  const std::string text(1024, 'q');
  const std::string reply(1024, 'r');
  cloud.SetCallHandler([&](const std::string&) { return reply; });
  std::vector<char> out(2048);
  for (int i = 0; i < 20; ++i) commoninterface(text.c_str(), out.data(), uint32_t(out.size()), 10);
  std::vector<double> each;
  double callTime = BestOf(runs, [&] {
    each.clear();
    auto t0 = Clock::now();
    for (int i = 0; i < calls; ++i) {
      auto a = Clock::now();
      if (commoninterface(text.c_str(), out.data(), uint32_t(out.size()), 10) != 0) std::fprintf(stderr, "call failed\n");
      each.push_back(Seconds(a, Clock::now()));
    }
    return Seconds(t0, Clock::now());
  });
  std::sort(each.begin(), each.end());
  double plainCalls = BestOf(runs, [&] { return PlainCalls(calls, 1024); });
  std::printf("calls: %d of 1 KiB each way: %.3f s (%.1f us a call, median %.1f us, p99 %.1f us, %.0f calls/s)\n",
              calls, callTime, callTime / calls * 1e6, each[each.size() / 2] * 1e6,
              each[each.size() * 99 / 100] * 1e6, calls / callTime);
  std::printf("plain sockets, one connection a call: %.3f s (%.1f us a call); protocol costs %.2fx\n", plainCalls,
              plainCalls / calls * 1e6, callTime / plainCalls);

  // ---- transfers
  const size_t size = megabytes << 20;
  std::vector<uint8_t> content(size);
  uint32_t x = 7;
  for (size_t i = 0; i < size; i += 4) {
    x = x * 1664525u + 1013904223u;
    std::memcpy(&content[i], &x, std::min<size_t>(4, size - i));
  }
  cloud.PutFile("big.bin", content);
  const std::string target = (dir / "down.bin").string();
  const std::string source = (dir / "up.bin").string();
  {
    FILE* f = std::fopen(source.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), f);
    std::fclose(f);
  }
  double download = BestOf(runs, [&] {
    fs::remove(target);
    auto t0 = Clock::now();
    if (downloadfile("big.bin", target.c_str()) != 0) std::fprintf(stderr, "download failed\n");
    return Seconds(t0, Clock::now());
  });
  bool same = fs::file_size(target) == size;
  fs::remove(target);
  double plainDown = BestOf(runs, [&] { return PlainDownload(content, target); });
  // Each run uploads under a new name, so the whole file goes every time.
  int run = 0;
  double upload = BestOf(runs, [&] {
    std::string name = "up-" + std::to_string(++run);
    auto t0 = Clock::now();
    if (uploadfile(source.c_str(), name.c_str()) != 0) std::fprintf(stderr, "upload failed\n");
    double t = Seconds(t0, Clock::now());
    same = same && cloud.WaitFor([&] { return cloud.HasFile(name); }, 10000) && cloud.GetFile(name).size() == size;
    cloud.PutFile(name, {});
    return t;
  });
  double plainUp = BestOf(runs, [&] { return PlainUpload(source, size); });
  // The upload request carries the SHA-512 text of the whole file, so the
  // digest comes before any data can move.
  double digest = BestOf(runs, [&] {
    char text[129];
    auto t0 = Clock::now();
    qn::HashFilePrefixUtf8(text, source, -1);
    return Seconds(t0, Clock::now());
  });
  double mb = double(size) / (1 << 20);
  std::printf("download %zu MiB: %.3f s (%.0f MiB/s); plain socket copy %.3f s (%.0f MiB/s); ratio %.2f\n", megabytes,
              download, mb / download, plainDown, mb / plainDown, plainDown / download);
  const double endWait = CloudTimings::Get().transferEndWaitMs / 1000.0;
  std::printf("  including the closing wait of %.0f ms; without it ratio %.2f\n", endWait * 1000,
              plainDown / (download - endWait));
  std::printf("upload %zu MiB: %.3f s (%.0f MiB/s); plain socket copy %.3f s (%.0f MiB/s); ratio %.2f\n", megabytes,
              upload, mb / upload, plainUp, mb / plainUp, plainUp / upload);
  std::printf("  of which the SHA-512 digest of the file: %.3f s (%.0f MiB/s); the rest %.3f s, ratio %.2f\n", digest,
              mb / digest, upload - digest, plainUp / (upload - digest));
  std::printf("files arrived whole: %s\n", same ? "yes" : "NO");
  fs::remove_all(dir);
  cloud.Stop();
  return same ? 0 : 1;
}
