// Readers of what adb and aapt print. Every reader accepts LF and CR LF line
// ends and never reads past its text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qk::android {

struct AdbDeviceLine {
  std::string serial;
  std::string state;
};

// The devices of "adb devices": the lines after "List of devices attached"
// of the form "serial TAB state" (the daemon's start-up notes before the
// heading are not devices). Empty when the heading is missing.
std::vector<AdbDeviceLine> ParseDeviceList(std::string_view output);

// The first line of a getprop answer without its line end; false when the
// output holds no complete line.
bool FirstOutputLine(std::string_view output, std::string& line);

// The text between "versionName='" and the next "'" of aapt's badging; false
// when either is missing.
bool ParseBadgingVersion(std::string_view output, std::string& version);

// The text behind "versionName=" of a package dump up to the end of its line;
// false when it is missing.
bool ParseDumpsysVersion(std::string_view output, std::string& version);

// White space trimmed from both ends.
std::string TrimSpaces(std::string_view text);

// The checks made before a value goes into an adb command line.
bool IsSafeSerial(std::string_view serial);      // [A-Za-z0-9._:-]+
bool IsSafeActivity(std::string_view activity);  // [A-Za-z0-9_.$]+
bool IsDottedQuad(std::string_view ip);          // four numbers 0-255

}  // namespace qk::android
