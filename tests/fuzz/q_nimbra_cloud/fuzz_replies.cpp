// The cloud servers' replies, command by command: registration, login, push
// login, logout, cloud-function calls, downloads (with and without a file to
// resume), uploads, and the route server's answer. The servers are played
// inside the process through the library's connector seam, and each reply
// body is sealed with the session key of the request it answers, so the
// readers behind the envelope see every body the fuzzer makes.
//
// Input: a command byte, a flags byte, then the answers of the connections
// the command makes in order (kind byte, 16-bit length, bytes; see
// ParseAnswers). Flags: 1 the service addresses are known (no route query),
// 2 a download finds a partial file to resume, 4 the target file exists.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../common/private_folder.h"
#include "in_process_cloud.h"
#include "protocol/CloudApi.h"
#include "protocol/CloudConfig.h"
#include "protocol/Lifecycle.h"
#include "protocol/QLogin.h"
#include "protocol/Session.h"

namespace {

constexpr const char* kRequestKey = "FuzzRequestKey16";

fuzzcloud::InProcessCloud& Cloud() {
  static fuzzcloud::InProcessCloud* cloud = [] {
    CloudSettings settings = CloudSettings::Defaults();
    settings.requestKey = kRequestKey;
    settings.pushKey = "FuzzPushKey16abc";
    settings.routeHost = "route.in.process";
    CloudSettings::Override(settings);
    // Short waits: a reply the fuzzer cut short ends the exchange at once.
    CloudTimings t;
    t.connectTimeoutMs = 50;
    t.socketTimeoutMs = 100;
    t.retryWaitMs = 0;
    t.transferEndWaitMs = 0;
    t.uploadAckTimeoutMs = 100;
    t.heartbeatRetryMs = t.heartbeatPeriodMs = t.reconnectWaitMs = 1 << 30;
    CloudTimings::Set(t);
    // The session threads start once per process: started here with nothing
    // to do, a successful login leaves no thread behind to race the next input.
    StartSessionThreads([] {}, [] {});
    return new fuzzcloud::InProcessCloud(kRequestKey);
  }();
  return *cloud;
}


void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  fuzzcloud::InProcessCloud& cloud = Cloud();
  fuzz::PrivateFolder folder("qk-cloud-fuzz");
  if (folder.path().empty()) return 0;
  const uint8_t command = data[0] % 8;
  const uint8_t flags = data[1];

  Session& s = TheSession();
  s.ResetForTest();
  s.SetRegistration("fuzz-first-id", "fuzz-app-key");
  if (flags & 1)
    for (uint32_t kind : {kAppService, kLoginService, kFileService})
      s.SetAddress(kind, ServiceAddress{"10.0.0.1", 4000 + kind, "service"});
  cloud.Script(fuzzcloud::ParseAnswers(data + 2, size - 2, 6));

  const std::string target = folder.path() + "/cloud.bin";
  std::string reply;
  switch (command) {
    case 0: CloudApi::Reg("fuzz-first-id", "fuzz-app-key"); break;
    case 1: CloudApi::Login("account", "login text", reply); break;
    case 2: CloudApi::PushConnect("account", "login text", reply); break;
    case 3:
      s.SetLogin("account", "token-of-the-session", "login text");
      s.connected = 1;
      s.loginMode = (flags & 8) ? kModePush : kModeNormal;
      CloudApi::Logout();
      break;
    case 4: CloudApi::CommonInterface("{\"call\":1}", 1, reply); break;
    case 5:
      if (flags & 2) Put(target + "_tmp", "partial download");
      if (flags & 4) Put(target, "an older copy of the file");
      CloudApi::DownloadFile("folder/cloud.bin", "extra", target);
      break;
    case 6:
      Put(target, std::string(100 + (flags >> 4) * 5000, 'u'));
      CloudApi::UploadFile("folder/cloud.bin", target, "extra");
      break;
    default: {
      RouteQuery query{"service", kAppService, "fuzz-app-key"};
      RouteAnswer answer;
      QLogin::QueryRoute(query, answer);
      break;
    }
  }
  QLogin::clearInfo();
  cloud.EndAll();
  // A download writes only its target and the temporary file beside it.
  for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = e.path().filename().string();
    if (name != "cloud.bin" && name != "cloud.bin_tmp") std::abort();
  }
  return 0;
}
