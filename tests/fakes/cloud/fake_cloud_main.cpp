// The fake cloud service as a program of its own, for manual runs: starts
// the route, application, login and file services on 127.0.0.1, prints their
// ports and runs until its standard input ends (or it is interrupted).
//   fake_cloud [--request-key KEY16] [--push-key KEY16] [--file NAME=PATH]...
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "fake_cloud.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
  fakecloud::Options options;
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--request-key" && i + 1 < argc) {
      options.requestKey = argv[++i];
    } else if (a == "--push-key" && i + 1 < argc) {
      options.pushKey = argv[++i];
    } else if (a == "--file" && i + 1 < argc) {
      std::string item = argv[++i];
      size_t eq = item.find('=');
      if (eq == std::string::npos) continue;
      files.emplace_back(item.substr(0, eq), item.substr(eq + 1));
    } else {
      std::fprintf(stderr, "usage: %s [--request-key KEY16] [--push-key KEY16] [--file NAME=PATH]...\n", argv[0]);
      return 2;
    }
  }
  if (options.requestKey.size() != 16 || options.pushKey.size() != 16) {
    std::fprintf(stderr, "keys must have 16 bytes\n");
    return 2;
  }
  fakecloud::FakeCloud cloud(options);
  cloud.Start();
  for (auto& [name, path] : files) {
    std::ifstream in(path, std::ios::binary);
    cloud.PutFile(name, fakecloud::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  }
  std::printf("route %u\napplication %u\nlogin %u\nfile %u\n", cloud.Port(fakecloud::kRoute),
              cloud.Port(fakecloud::kApp), cloud.Port(fakecloud::kLogin), cloud.Port(fakecloud::kFile));
  std::printf("RouteHost=127.0.0.1\nRoutePort=%u\n", cloud.Port(fakecloud::kRoute));
  std::fflush(stdout);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::string line;
  while (!g_stop && std::getline(std::cin, line)) {
    if (line == "requests") std::printf("%zu requests\n", cloud.Requests().size());
    std::fflush(stdout);
  }
  cloud.Stop();
  return 0;
}
