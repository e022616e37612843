#include "build/version_block.h"

namespace qk::build {
namespace {

constexpr int kMaxDepth = 8;
constexpr char16_t kStringFileInfo[] = u"StringFileInfo";
constexpr char16_t kDefaultTable[] = u"080404b0";

uint32_t Get(std::string_view b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

void Put(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

size_t Align4(size_t n) { return (n + 3) & ~size_t(3); }

// Parses the block at `pos`, which must end by `limit`; `next` gets its end.
bool ParseNode(std::string_view b, size_t pos, size_t limit, int depth, VersionNode& node, size_t& next) {
  if (depth > kMaxDepth || limit - pos < 6) return false;
  size_t length = Get(b, pos, 2), valueLength = Get(b, pos + 2, 2);
  node.type = static_cast<uint16_t>(Get(b, pos + 4, 2));
  if (length < 6 || length > limit - pos || node.type > 1) return false;
  size_t end = pos + length, cur = pos + 6;
  node.key.clear();
  for (;;) {
    if (end - cur < 2) return false;
    char16_t c = static_cast<char16_t>(Get(b, cur, 2));
    cur += 2;
    if (c == 0) break;
    node.key += c;
  }
  cur = Align4(cur);
  size_t valueBytes = node.type == 1 ? valueLength * 2 : valueLength;
  // Some writers count a text value in bytes: keep what lies inside the block.
  if (node.type == 1 && cur <= end && valueBytes > end - cur) valueBytes = (end - cur) & ~size_t(1);
  if (valueBytes > 0) {
    if (cur > end || valueBytes > end - cur) return false;
    node.value.assign(b.substr(cur, valueBytes));
    cur += valueBytes;
  } else {
    node.value.clear();
  }
  node.children.clear();
  for (cur = Align4(cur); cur < end && end - cur >= 6; cur = Align4(cur)) {
    VersionNode child;
    if (!ParseNode(b, cur, end, depth + 1, child, cur)) return false;
    node.children.push_back(std::move(child));
  }
  next = end;
  return true;
}

void WriteNode(std::string& out, const VersionNode& node) {
  while (out.size() % 4) out += '\0';
  size_t start = out.size();
  Put(out, 0, 2);
  Put(out, static_cast<uint32_t>(node.type == 1 ? node.value.size() / 2 : node.value.size()), 2);
  Put(out, node.type, 2);
  for (char16_t c : node.key) Put(out, c, 2);
  Put(out, 0, 2);
  while (out.size() % 4) out += '\0';
  out += node.value;
  for (const VersionNode& child : node.children) WriteNode(out, child);
  size_t length = out.size() - start;
  out[start] = static_cast<char>(length & 0xFF);
  out[start + 1] = static_cast<char>((length >> 8) & 0xFF);
}

VersionNode Text(std::u16string key, std::u16string_view value) {
  VersionNode n;
  n.key = std::move(key);
  n.type = 1;
  n.value = TextValue(value);
  return n;
}

}  // namespace

std::string TextValue(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) Put(out, c, 2);
  Put(out, 0, 2);
  return out;
}

std::u16string TextOf(std::string_view value) {
  std::u16string out;
  for (size_t i = 0; i + 1 < value.size(); i += 2) {
    char16_t c = static_cast<char16_t>(Get(value, i, 2));
    if (c == 0) break;
    out += c;
  }
  return out;
}

bool VersionBlock::Parse(std::string_view bytes) {
  root_ = VersionNode();
  size_t next = 0;
  if (bytes.size() > 0xFFFF || !ParseNode(bytes, 0, bytes.size(), 0, root_, next)) {
    root_ = VersionNode();
    return false;
  }
  return true;
}

std::string VersionBlock::Serialize() const {
  std::string out;
  WriteNode(out, root_);
  return out;
}

bool VersionBlock::HasFixedInfo() const {
  return root_.value.size() >= kFixedInfoSize && Get(root_.value, 0, 4) == kFixedInfoSignature;
}

uint32_t VersionBlock::FixedWord(size_t offset) const {
  return offset + 4 <= root_.value.size() ? Get(root_.value, offset, 4) : 0;
}

void VersionBlock::SetFixedWord(size_t offset, uint32_t v) {
  if (offset + 4 > root_.value.size()) return;
  for (int i = 0; i < 4; ++i) root_.value[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void VersionBlock::SetFileVersion(uint32_t ms, uint32_t ls) {
  SetFixedWord(8, ms);
  SetFixedWord(12, ls);
}

void VersionBlock::SetProductVersion(uint32_t ms, uint32_t ls) {
  SetFixedWord(16, ms);
  SetFixedWord(20, ls);
}

VersionNode* VersionBlock::StringFileInfo() {
  for (VersionNode& c : root_.children)
    if (c.key == kStringFileInfo) return &c;
  return nullptr;
}

const VersionNode* VersionBlock::StringFileInfo() const {
  return const_cast<VersionBlock*>(this)->StringFileInfo();
}

void VersionBlock::SetString(std::u16string_view key, std::u16string_view value) {
  VersionNode* info = StringFileInfo();
  if (!info) {
    VersionNode n;
    n.key = kStringFileInfo;
    root_.children.insert(root_.children.begin(), std::move(n));
    info = &root_.children.front();
  }
  if (info->children.empty()) {
    VersionNode table;
    table.key = kDefaultTable;
    info->children.push_back(std::move(table));
  }
  for (VersionNode& table : info->children) {
    bool found = false;
    for (VersionNode& s : table.children) {
      if (s.key == key) {
        s.type = 1;
        s.value = TextValue(value);
        found = true;
      }
    }
    if (!found) table.children.push_back(Text(std::u16string(key), value));
  }
}

std::u16string VersionBlock::GetString(std::u16string_view key) const {
  if (const VersionNode* info = StringFileInfo())
    for (const VersionNode& table : info->children)
      for (const VersionNode& s : table.children)
        if (s.key == key) return TextOf(s.value);
  return {};
}

bool VersionBlock::HasString(std::u16string_view key) const {
  if (const VersionNode* info = StringFileInfo())
    for (const VersionNode& table : info->children)
      for (const VersionNode& s : table.children)
        if (s.key == key) return true;
  return false;
}

size_t VersionBlock::StringTableCount() const {
  const VersionNode* info = StringFileInfo();
  return info ? info->children.size() : 0;
}

VersionBlock MakeVersionBlock(uint32_t fileMS, uint32_t fileLS, uint32_t productMS, uint32_t productLS,
                              const std::vector<VersionStrings>& strings) {
  VersionBlock block;
  VersionNode& root = block.root();
  root.key = u"VS_VERSION_INFO";
  root.type = 0;
  std::string fixed;
  Put(fixed, kFixedInfoSignature, 4);
  Put(fixed, 0x00010000, 4);  // structure version 1.0
  Put(fixed, fileMS, 4);
  Put(fixed, fileLS, 4);
  Put(fixed, productMS, 4);
  Put(fixed, productLS, 4);
  Put(fixed, 0x3F, 4);        // flags mask
  Put(fixed, 0, 4);           // flags
  Put(fixed, 0x00040004, 4);  // operating system: 32-bit Windows NT
  Put(fixed, 1, 4);           // file type: application
  Put(fixed, 0, 4);           // subtype
  Put(fixed, 0, 4);           // date
  Put(fixed, 0, 4);
  root.value = fixed;
  VersionNode info;
  info.key = kStringFileInfo;
  VersionNode table;
  table.key = kDefaultTable;
  for (const VersionStrings& s : strings) table.children.push_back(Text(s.key, s.value));
  info.children.push_back(std::move(table));
  root.children.push_back(std::move(info));
  VersionNode var;
  var.key = u"VarFileInfo";
  VersionNode translation;
  translation.key = u"Translation";
  translation.type = 0;
  Put(translation.value, 0x0804, 2);
  Put(translation.value, 1200, 2);
  var.children.push_back(std::move(translation));
  root.children.push_back(std::move(var));
  return block;
}

}  // namespace qk::build
