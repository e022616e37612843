// Settings of the cloud library: the request and push keys, the route
// server's host name, fallback address and port, and the waits the session
// uses. The settings come from "q_nimbra_win32.ini" beside the library and
// otherwise from built-in defaults; tests replace them through the setters.
#pragma once

#include <cstdint>
#include <string>

struct CloudSettings {
  std::string requestKey;     // 16 single-byte characters
  std::string pushKey;        // 16 single-byte characters
  std::string routeHost;      // host name of the route server
  std::string routeFallback;  // dotted IPv4 address used when the name does not resolve
  uint16_t routePort = 65500;

  static CloudSettings Defaults();
  // The settings in force: loaded once from the file beside the library,
  // unless Override was called.
  static CloudSettings Get();
  static void Override(const CloudSettings& settings);
  // Reads "key=value" lines (RequestKey, PushKey, RouteHost, RouteFallback,
  // RoutePort; ';' and '#' start comments, [sections] are ignored) over the
  // values in `into`; a key of the wrong length or a bad port is ignored.
  // False when the file cannot be read.
  static bool LoadFile(const std::string& path, CloudSettings& into);
  // The folder of the binary that holds this library.
  static std::string LibraryFolder();
  static constexpr const char* kFileName = "q_nimbra_win32.ini";
};

// Waits of the session, in milliseconds (the idle threshold in passes).
struct CloudTimings {
  int connectTimeoutMs = 16000;
  int socketTimeoutMs = 60000;
  int heartbeatRetryMs = 30000;
  int heartbeatPeriodMs = 180000;
  int recvPassMs = 1000;
  int idleThreshold = 240;
  int reconnectWaitMs = 30000;
  int retryWaitMs = 100;
  int transferEndWaitMs = 100;
  int uploadAckTimeoutMs = 30000;

  static CloudTimings Get();
  static void Set(const CloudTimings& timings);
};
