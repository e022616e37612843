// Version blocks of program files: the VS_VERSIONINFO layout of the Windows
// program format, read into a tree of blocks and written back.
//
// Each block: u16 length (header to the end of its last child), u16 value
// length (characters for text values, bytes for binary ones), u16 type (1 text,
// 0 binary), the key as UTF-16LE ending in a zero, padding to 4 bytes, the
// value, padding to 4 bytes, the child blocks, each starting on 4 bytes.
// The root's value is the 52-byte fixed part (VS_FIXEDFILEINFO); its children
// are "StringFileInfo" (string tables named by language and code page, each
// holding key/value strings) and "VarFileInfo". All numbers little-endian.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qk::build {

struct VersionNode {
  std::u16string key;
  uint16_t type = 1;   // 1 text, 0 binary
  std::string value;   // raw bytes; a text value is UTF-16LE with its final zero
  std::vector<VersionNode> children;
};

constexpr uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr size_t kFixedInfoSize = 52;

class VersionBlock {
 public:
  // False when the bytes are not a well-formed block (the tree is then empty).
  bool Parse(std::string_view bytes);
  std::string Serialize() const;

  // True when the root's value is a fixed part carrying the signature.
  bool HasFixedInfo() const;
  uint32_t FixedWord(size_t offset) const;  // a 32-bit word of the fixed part
  void SetFileVersion(uint32_t ms, uint32_t ls);
  void SetProductVersion(uint32_t ms, uint32_t ls);

  // Sets the string value in every string table; a block without a string
  // table gets one for Chinese (PRC), Unicode ("080404b0").
  void SetString(std::u16string_view key, std::u16string_view value);
  // The value in the first string table that has the key; empty when none has.
  std::u16string GetString(std::u16string_view key) const;
  // Whether any string table has the key.
  bool HasString(std::u16string_view key) const;
  // The number of string tables.
  size_t StringTableCount() const;

  VersionNode& root() { return root_; }
  const VersionNode& root() const { return root_; }

 private:
  void SetFixedWord(size_t offset, uint32_t v);
  VersionNode* StringFileInfo();
  const VersionNode* StringFileInfo() const;

  VersionNode root_;
};

// A fresh block with the signature, the given versions and the strings in one
// Chinese (PRC), Unicode string table with its translation entry.
struct VersionStrings {
  std::u16string key, value;
};
VersionBlock MakeVersionBlock(uint32_t fileMS, uint32_t fileLS, uint32_t productMS, uint32_t productLS,
                              const std::vector<VersionStrings>& strings);

// Text value helpers: UTF-16LE bytes with a final zero, and back.
std::string TextValue(std::u16string_view text);
std::u16string TextOf(std::string_view value);

}  // namespace qk::build
