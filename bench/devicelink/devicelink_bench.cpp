// Speed of the device link on loopback, each beside a baseline in the same run:
//   - heartbeats against a bare connect, 5-byte send and 2-byte receive;
//   - a 64 MiB snapshot against a plain socket copy of the same dialogue into
//     a file;
//   - a list of 8 devices against the same 33 runs of the fake adb alone;
//   - the debug session's breakpoint table (134 160 bytes with its header)
//     against a plain send of the same bytes;
//   - 10 000 print packets through the session's receiver against a plain
//     socket copy of the same bytes.
// Each figure is the best of a few runs.
//   devicelink_bench [--pings N] [--runs N] [--dir PATH]
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "adb_scenario.h"
#include "build_android/android_debug.h"
#include "build_android/device_link.h"
#include "build_android/device_protocol.h"
#include "fake_phone.h"
#include "loopback.h"
#include "platform/process.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

double BestOf(int runs, const std::function<double()>& once) {
  double best = 1e30;
  for (int i = 0; i < runs; ++i) best = std::min(best, once());
  return best;
}

double PlainPings(uint16_t port, int pings) {
  const auto t0 = Clock::now();
  for (int i = 0; i < pings; ++i) {
    const int fd = fakecloud::ConnectTo(port);
    fakecloud::WriteAll(fd, reinterpret_cast<const uint8_t*>("heart"), 5);
    uint8_t reply[2];
    fakecloud::ReadAll(fd, reply, 2);
    close(fd);
  }
  return Seconds(t0, Clock::now());
}

double LinkPings(int pings) {
  const auto t0 = Clock::now();
  for (int i = 0; i < pings; ++i) qk::android::PingDebugApp();
  return Seconds(t0, Clock::now());
}

// The same dialogue on a bare socket, the bytes written to a file with one
// plain write.
double PlainSnapshot(uint16_t port, size_t size, const std::string& path) {
  const auto t0 = Clock::now();
  std::vector<uint8_t> buffer(size);
  const int fd = fakecloud::ConnectTo(port);
  fakecloud::WriteAll(fd, reinterpret_cast<const uint8_t*>("screen"), 6);
  uint8_t ack[2], length[4];
  fakecloud::ReadAll(fd, ack, 2);
  fakecloud::WriteAll(fd, reinterpret_cast<const uint8_t*>("1|0"), 3);
  fakecloud::ReadAll(fd, length, 4);
  fakecloud::ReadAll(fd, buffer.data(), size);
  close(fd);
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(buffer.data(), 1, size, f);
    std::fclose(f);
  }
  return Seconds(t0, Clock::now());
}

// Receives everything sent to a fresh listener into one text, as the fake
// phone's channel keeps it.
class Sink {
 public:
  Sink() : listenFd_(fakecloud::ListenOn(0)) {
    thread_ = std::thread([this] {
      const int fd = accept(listenFd_, nullptr, nullptr);
      char buf[65536];
      for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) {
        kept_.append(buf, static_cast<size_t>(n));
        received_ += static_cast<size_t>(n);
      }
      close(fd);
    });
  }
  ~Sink() {
    thread_.join();
    close(listenFd_);
  }
  uint16_t port() const { return fakecloud::PortOf(listenFd_); }
  void WaitFor(size_t n) const {
    while (received_.load() < n) std::this_thread::yield();
  }

 private:
  int listenFd_;
  std::string kept_;
  std::atomic<size_t> received_{0};
  std::thread thread_;
};

class CountingHost : public qk::android::IDebugSessionHost {
 public:
  void DebugPaused(int, const std::u16string&) override {}
  void DeviceDump(const std::string&) override {}
  void PrintLines(const std::vector<std::u16string>& lines) override { rows += lines.size(); }
  std::atomic<size_t> rows{0};
};

}  // namespace

int main(int argc, char** argv) {
  int pings = 2000, runs = 3;
  std::string dir = "/dev/shm";
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--pings")) pings = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--runs")) runs = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--dir")) dir = argv[i + 1];
  }
  const std::string work = dir + "/devicelink_bench." + std::to_string(getpid());
  std::filesystem::create_directories(work);

  fakephone::FakePhone phone;
  fakephone::AdbScenario scenario(work);
  qk::android::DeviceLinkSetup setup;
  setup.adbPath = scenario.adbPath();
  setup.requestPort = phone.requestPort();
  setup.heartbeatPort = phone.heartbeatPort();
  qk::android::SetDeviceLinkSetup(setup);
  qk::android::SetSelectedDeviceSerial("BENCH1");

  // Heartbeats.
  const double plainPing = BestOf(runs, [&] { return PlainPings(phone.heartbeatPort(), pings); });
  const double linkPing = BestOf(runs, [&] { return LinkPings(pings); });
  std::printf("heartbeat: %d pings %.3f s, bare socket %.3f s, ratio %.2f (goal <= 2)\n", pings, linkPing, plainPing,
              linkPing / plainPing);

  // A 64 MiB snapshot.
  const size_t size = 64u * 1024 * 1024;
  std::string image(size, '\0');
  for (size_t i = 0; i < size; ++i) image[i] = static_cast<char>(i * 131);
  std::string length(4, '\0');
  for (int i = 0; i < 4; ++i) length[i] = static_cast<char>((size >> (8 * i)) & 0xFF);
  phone.ScriptRequest({fakephone::Read(6), fakephone::Send("OK"), fakephone::Read(3), fakephone::Send(length),
                       fakephone::Send(image)});
  image.clear();
  const std::string shot = work + "/screen.png";
  const double plainShot = BestOf(runs, [&] { return PlainSnapshot(phone.requestPort(), size, work + "/plain.png"); });
  const double linkShot = BestOf(runs, [&] {
    const auto t0 = Clock::now();
    if (!qk::android::FetchPhoneScreen(shot)) std::fprintf(stderr, "snapshot failed\n");
    return Seconds(t0, Clock::now());
  });
  std::printf("snapshot: 64 MiB %.3f s (%.0f MiB/s), plain copy %.3f s (%.0f MiB/s), speed ratio %.2f (goal >= 0.5)\n",
              linkShot, 64 / linkShot, plainShot, 64 / plainShot, plainShot / linkShot);

  // A list of 8 devices: 1 + 8 * 4 runs of the fake adb.
  std::vector<std::string> devices{"List of devices attached"};
  std::vector<std::vector<std::string>> commands{{"devices"}};
  for (int d = 0; d < 8; ++d) {
    const std::string serial = "DEV" + std::to_string(d);
    devices.push_back(serial + "\tdevice");
    scenario.Rule("-s " + serial + " shell getprop ro.product.brand", {"Brand"});
    scenario.Rule("-s " + serial + " shell getprop ro.product.model", {"Model " + std::to_string(d)});
    scenario.Rule("-s " + serial + " shell getprop ro.build.version.release", {"13"});
    scenario.Rule("-s " + serial + " shell dumpsys package app.test.dev", {"  versionName=3.1"});
    for (const char* p : {"ro.product.brand", "ro.product.model", "ro.build.version.release"})
      commands.push_back({"-s", serial, "shell", "getprop", p});
    commands.push_back({"-s", serial, "shell", "dumpsys", "package", "app.test.dev"});
  }
  scenario.Rule("devices", devices);
  const double plainList = BestOf(runs, [&] {
    const auto t0 = Clock::now();
    for (const auto& args : commands) {
      std::vector<std::string> argv{scenario.adbPath()};
      argv.insert(argv.end(), args.begin(), args.end());
      qk::process::RunAndCapture(argv, 3072, 10000);
    }
    return Seconds(t0, Clock::now());
  });
  int listed = 0;
  const double linkList = BestOf(runs, [&] {
    const auto t0 = Clock::now();
    listed = qk::android::ListDevices();
    return Seconds(t0, Clock::now());
  });
  std::printf("device list: %d devices %.3f s, %zu fake adb runs alone %.3f s, ratio %.2f (goal <= 1.5)\n", listed,
              linkList, commands.size(), plainList, linkList / plainList);
  // The debug session on the fake phone's channel.
  scenario.ClearRules().Phone(phone.controlPort());
  CountingHost counting;
  qk::android::AndroidDebugSession session(qk::android::DebugSessionSetup{&counting});
  phone.ScriptRequest({fakephone::Read(11), fakephone::Send("ok"), fakephone::ReadSome(), fakephone::Send("x:30123")});
  if (!session.OpenDebugSession() || !phone.WaitChannel(5000)) {
    std::fprintf(stderr, "debug session failed\n");
    return 1;
  }
  qk::build::DEBUG_MAPPING mapping{};
  mapping.breakpointCount = 256;
  for (int i = 0; i < 256; ++i) {
    mapping.breakpoints[i].setLineNum(i + 1);
    mapping.breakpoints[i].setFielName(u"/home/user/projects/调试/脚本/main.q");
  }
  const int tables = 200;
  const size_t tableBytes = qk::android::kPacketHeaderBytes + qk::android::kBreakpointTableBytes;
  const std::string plainTable(tableBytes, '\x5a');
  const double plainSend = BestOf(runs, [&] {
    Sink sink;
    const int fd = fakecloud::ConnectTo(sink.port());
    const auto t0 = Clock::now();
    for (int i = 0; i < tables; ++i)
      fakecloud::WriteAll(fd, reinterpret_cast<const uint8_t*>(plainTable.data()), plainTable.size());
    sink.WaitFor(tableBytes * tables);
    const double t = Seconds(t0, Clock::now());
    close(fd);
    return t;
  });
  size_t sentBefore = 0;
  const double tableSend = BestOf(runs, [&] {
    sentBefore = phone.ChannelBytes().size();
    const auto t0 = Clock::now();
    for (int i = 0; i < tables; ++i) session.SendBreakpointTable(mapping);
    phone.WaitChannelBytes(sentBefore + tableBytes * tables, 60000);
    return Seconds(t0, Clock::now());
  });
  std::printf("breakpoint table: %d tables %.4f s, plain send %.4f s, ratio %.2f (goal <= 1.5)\n", tables, tableSend,
              plainSend, tableSend / plainSend);

  const int prints = 10000;
  std::string stream;
  for (int i = 0; i < prints; ++i)
    stream += fakephone::Packet(qk::android::kPacketPrint, session.sessionId(),
                                "printed line " + std::to_string(i) + " of the script");
  const double plainCopy = BestOf(runs, [&] {
    Sink sink;
    const int fd = fakecloud::ConnectTo(sink.port());
    const auto t0 = Clock::now();
    fakecloud::WriteAll(fd, reinterpret_cast<const uint8_t*>(stream.data()), stream.size());
    sink.WaitFor(stream.size());
    const double t = Seconds(t0, Clock::now());
    close(fd);
    return t;
  });
  const double received = BestOf(runs, [&] {
    counting.rows = 0;
    const auto t0 = Clock::now();
    phone.ChannelSend(stream);
    while (counting.rows.load() < static_cast<size_t>(prints)) std::this_thread::yield();
    return Seconds(t0, Clock::now());
  });
  std::printf("print packets: %d received %.4f s, plain copy %.4f s, speed ratio %.2f (goal >= 0.5)\n", prints,
              received, plainCopy, plainCopy / received);
  phone.ScriptRequest({fakephone::Read(10), fakephone::Send("ok")});
  session.EndDebugSession();

  std::filesystem::remove_all(work);
  return 0;
}
