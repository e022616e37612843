#include "build_android/adb_output.h"

namespace qk::android {

namespace {
// Splits at LF; a CR before it belongs to the line end.
std::vector<std::string_view> Lines(std::string_view text, bool& lastComplete) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  lastComplete = true;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) {
      lastComplete = false;
      break;
    }
    start = end + 1;
  }
  return lines;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }
bool IsAsciiAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
}  // namespace

std::vector<AdbDeviceLine> ParseDeviceList(std::string_view output) {
  std::vector<AdbDeviceLine> devices;
  bool complete;
  bool listing = false;
  for (std::string_view line : Lines(output, complete)) {
    if (!listing) {
      listing = line.rfind("List of devices attached", 0) == 0;
      continue;
    }
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) continue;
    devices.push_back({std::string(line.substr(0, tab)), TrimSpaces(line.substr(tab + 1))});
  }
  return devices;
}

bool FirstOutputLine(std::string_view output, std::string& line) {
  const size_t end = output.find('\n');
  if (end == std::string_view::npos) return false;
  std::string_view first = output.substr(0, end);
  if (!first.empty() && first.back() == '\r') first.remove_suffix(1);
  line.assign(first);
  return true;
}

bool ParseBadgingVersion(std::string_view output, std::string& version) {
  constexpr std::string_view kKey = "versionName='";
  const size_t at = output.find(kKey);
  if (at == std::string_view::npos) return false;
  const size_t from = at + kKey.size();
  const size_t to = output.find('\'', from);
  if (to == std::string_view::npos) return false;
  version.assign(output.substr(from, to - from));
  return true;
}

bool ParseDumpsysVersion(std::string_view output, std::string& version) {
  constexpr std::string_view kKey = "versionName=";
  const size_t at = output.find(kKey);
  if (at == std::string_view::npos) return false;
  const size_t from = at + kKey.size();
  size_t to = output.find_first_of("\r\n", from);
  if (to == std::string_view::npos) to = output.size();
  version.assign(output.substr(from, to - from));
  return true;
}

std::string TrimSpaces(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

bool IsSafeSerial(std::string_view serial) {
  if (serial.empty()) return false;
  for (char c : serial) {
    if (!IsAsciiAlnum(c) && c != '.' && c != '_' && c != ':' && c != '-') return false;
  }
  return true;
}

bool IsSafeActivity(std::string_view activity) {
  if (activity.empty()) return false;
  for (char c : activity) {
    if (!IsAsciiAlnum(c) && c != '_' && c != '.' && c != '$') return false;
  }
  return true;
}

bool IsDottedQuad(std::string_view ip) {
  int parts = 0;
  size_t i = 0;
  while (parts < 4) {
    int value = 0, digits = 0;
    while (i < ip.size() && ip[i] >= '0' && ip[i] <= '9' && digits < 4) {
      value = value * 10 + (ip[i] - '0');
      ++digits;
      ++i;
    }
    if (digits == 0 || digits > 3 || value > 255) return false;
    ++parts;
    if (parts < 4) {
      if (i >= ip.size() || ip[i] != '.') return false;
      ++i;
    }
  }
  return i == ip.size();
}

}  // namespace qk::android
