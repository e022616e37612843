// The client side of the phone debug app's two ports, reached on loopback
// through the device link's forwards: the heartbeat, and the requests the
// IDE makes outside debugging (screen snapshot, text recognition and search,
// the list of installed apps). Each exchange opens its own connection, runs
// one fixed dialogue and closes. Lengths from the phone are checked against
// their caps before anything is allocated, and every receive has a deadline.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qk::android {

// Limits of the dialogues, in ms and bytes.
constexpr int kConnectLimitMs = 3000;
constexpr int kHeartbeatTimeoutMs = 3000;
constexpr int kRequestTimeoutMs = 30000;
constexpr int32_t kMaxSnapshotBytes = 64 * 1024 * 1024;
constexpr int32_t kMaxAppListBytes = 16 * 1024 * 1024;
constexpr size_t kRecognitionReplyBytes = 3072;

constexpr char kConnectFailedText[] = "连接服务失败,请确认手机中的QK已经打开!";
constexpr char kSnapshotSendFailedText[] = "获取手机快照失败，请重新操作!";
constexpr char kDictionaryOpenFailedText[] = "字库文件打开失败!";
constexpr char kAppListSendFailedText[] = "获取QK项目列表失败，请重新操作!";

// One heartbeat: true when the debug app answers "OK"; g_DebugAppConnected
// takes the result. Without a selected device no connection is made.
bool PingDebugApp();

// Writes the phone's screen to `path` (through the crash-safe writer, so an
// old file stays whole when anything fails).
bool FetchPhoneScreen(const std::string& path);
// Recognised text in the area ("x1,y1,x2,y2") with the colour description
// and similarity; empty on failure.
std::string PhoneOcr(const std::string& dictionaryPath, const std::string& range, const std::string& colours,
                     const std::string& similarity);
// The phone's answer to a search for `text`; empty on failure.
std::string PhoneFindString(const std::string& dictionaryPath, const std::string& range, const std::string& colours,
                            const std::string& similarity, const std::string& text);
// The app list text, or "-1" on failure.
std::string GetPhoneAppList();

// A length as the phone sends it: 32 bits, least significant byte first.
int32_t DecodeLength(const unsigned char bytes[4]);
void EncodeLength(uint32_t value, unsigned char bytes[4]);
// The recognition reply as it is kept: at most 3072 bytes, cut on a UTF-8
// character boundary.
std::string RecognitionReplyText(std::string_view received);
// True when the heartbeat reply reads "OK".
bool IsHeartbeatAnswer(std::string_view received);

}  // namespace qk::android
