// Small helpers shared by the qlib tests.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "platform/text.h"

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline std::u16string FixtureText(const std::string& name) {
  std::string bytes = ReadBytes(std::string(QLIB_FIXTURES) + "/" + name);
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  return Utf8ToWide(bytes);
}

inline std::string U8(const std::u16string& s) { return WideToUtf8(s); }
