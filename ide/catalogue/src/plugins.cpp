#include "catalogue/plugins.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "catalogue_xml.h"
#include "platform/fileio.h"
#include "platform/text.h"

namespace {

// Descriptions are small; anything larger is no description of ours.
constexpr std::uintmax_t kMaxDescriptionBytes = 4u << 20;
// A method's name and its parameters' names, as the type information gives
// at most 32 names.
constexpr size_t kMaxNames = 32;
// Lines longer than this are not searched for plug-in calls.
constexpr size_t kMaxScannedLine = 1024;

std::string& DescriptionFolder() {
  static std::string folder;
  return folder;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

bool KeepsProgIdChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' ||
         c == u'.' || c >= 224;
}

// The type name of a parameter or return value element: its "type", or for
// a pointer the type it points to.
std::string TypeNameOf(pugi::xml_node element, const char* typeAttribute) {
  int vt = ParseVarType(element.attribute(typeAttribute).value());
  if (vt == 26 /* VT_PTR */) {
    const pugi::xml_attribute pointsTo = element.attribute("pointsTo");
    if (pointsTo) vt = ParseVarType(pointsTo.value());
  }
  return VarTypeToTypeName(vt);
}

bool IsReadable(pugi::xml_node property) {
  const std::string access = LowerAscii(property.attribute("access").as_string("read"));
  return access.find("read") != std::string::npos;
}

}  // namespace

const char* VarTypeToTypeName(int vt) {
  switch (vt) {
    case 2: case 3: case 17: case 18: case 19: case 20: case 21: case 22: case 23: return "int";
    case 4: case 5: return "double";
    case 8: return "string";
    case 11: return "bool";
    case 12: case 24: case 26: return "var";
    case 27: return "array";
    default: return "unknown";
  }
}

int ParseVarType(std::string_view text) {
  static const std::pair<const char*, int> kNames[] = {
      {"VT_EMPTY", 0},     {"VT_NULL", 1},      {"VT_I2", 2},       {"VT_I4", 3},         {"VT_R4", 4},
      {"VT_R8", 5},        {"VT_CY", 6},        {"VT_DATE", 7},     {"VT_BSTR", 8},       {"VT_DISPATCH", 9},
      {"VT_ERROR", 10},    {"VT_BOOL", 11},     {"VT_VARIANT", 12}, {"VT_UNKNOWN", 13},   {"VT_DECIMAL", 14},
      {"VT_I1", 16},       {"VT_UI1", 17},      {"VT_UI2", 18},     {"VT_UI4", 19},       {"VT_I8", 20},
      {"VT_UI8", 21},      {"VT_INT", 22},      {"VT_UINT", 23},    {"VT_VOID", 24},      {"VT_HRESULT", 25},
      {"VT_PTR", 26},      {"VT_SAFEARRAY", 27}, {"VT_CARRAY", 28},  {"VT_USERDEFINED", 29}, {"VT_LPSTR", 30},
      {"VT_LPWSTR", 31},
  };
  if (text.empty()) return -1;
  for (const auto& [name, value] : kNames)
    if (catalogue_xml::EqualsNoCase(text, name)) return value;
  if (text.size() > 5) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsDispatchBaseMember(std::string_view name) {
  static const char* const kBase[] = {"QueryInterface", "AddRef", "Release", "GetTypeInfoCount",
                                      "GetTypeInfo", "GetIDsOfNames", "Invoke"};
  if (name.empty()) return true;
  for (const char* b : kBase)
    if (name == b) return true;
  return false;
}

bool ExtractPluginProgId(std::u16string_view line, std::string& progId, const StringOrCommentTest& inStringOrComment) {
  if (line.size() < 11) return false;
  const size_t en = line.find(u"com(");
  if (en == std::u16string_view::npos || en == 0) {
    const size_t cn = line.find(u"插件(");
    if (cn == std::u16string_view::npos || cn == 0) return false;
  }
  std::u16string copy;
  copy.reserve(line.size());
  for (char16_t c : line)
    if (c != u' ') copy += c;
  size_t found = copy.find(u"com(\"");
  size_t start = found + 5;
  if (found == std::u16string::npos || found == 0) {
    found = copy.find(u"插件(\"");
    if (found == std::u16string::npos || found == 0) return false;
    start = found + 4;
  }
  if (inStringOrComment && inStringOrComment(copy, static_cast<int>(found))) return false;
  std::u16string kept;
  for (size_t i = start; i < copy.size() && copy[i] != u'"'; ++i)
    if (KeepsProgIdChar(copy[i])) kept += copy[i];
  if (kept.empty()) return false;
  progId = WideToUtf8(kept);
  return true;
}

void SetPluginDescriptionFolder(const std::string& folder) { DescriptionFolder() = folder; }
const std::string& PluginDescriptionFolder() { return DescriptionFolder(); }

bool ParsePluginDescription(std::string_view bytes, const std::string& progId, COM_PLUGIN& plugin) {
  pugi::xml_document doc;
  if (!catalogue_xml::ParseDocument(bytes, doc)) return false;
  const pugi::xml_node root = doc.document_element();
  pugi::xml_node found;
  auto declares = [&](pugi::xml_node p) {
    return std::string_view(p.name()) == "plugin" &&
           catalogue_xml::EqualsNoCase(p.attribute("progid").value(), progId);
  };
  if (declares(root)) {
    found = root;
  } else if (std::string_view(root.name()) == "plugins") {
    for (pugi::xml_node p : root.children("plugin"))
      if (declares(p)) {
        found = p;
        break;
      }
  }
  if (!found) return false;
  for (pugi::xml_node member : found.children()) {
    const std::string_view kind = member.name();
    const std::string name = member.attribute("name").value();
    if (kind == "property") {
      if (IsReadable(member) && !name.empty()) plugin.properties.push_back(name);
      continue;
    }
    if (kind != "method" || IsDispatchBaseMember(name)) continue;
    COM_MEMBER m;
    m.name = name;
    m.signature = TypeNameOf(member, "returns") + " " + name + "(";
    size_t index = 0;
    for (pugi::xml_node param : member.children("param")) {
      if (index > 0) m.signature += ", ";
      m.signature += TypeNameOf(param, "type");
      m.signature += ' ';
      // The method's own name takes the first of the names.
      if (index + 1 < kMaxNames) m.signature += param.attribute("name").value();
      ++index;
    }
    m.signature += ")";
    plugin.methods.push_back(std::move(m));
  }
  return true;
}

bool LoadPluginTypeInfo(const std::string& progId, COM_PLUGIN& plugin) {
  const std::string& folder = DescriptionFolder();
  if (folder.empty() || progId.empty()) return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(fs::u8path(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc) || it->path().extension() != ".xml") continue;
    files.push_back(it->path());
  }
  // A fixed order, so that two files declaring one ProgID always give the same one.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::error_code sizeEc;
    const auto size = fs::file_size(file, sizeEc);
    if (sizeEc || size > kMaxDescriptionBytes) continue;
    std::string bytes;
    if (!qk::ReadWholeFile(file.u8string(), bytes) || bytes.size() > kMaxDescriptionBytes) continue;
    COM_PLUGIN read;
    if (!ParsePluginDescription(bytes, progId, read)) continue;
    plugin.methods = std::move(read.methods);
    plugin.properties = std::move(read.properties);
    plugin.progId = progId;
    return true;
  }
  return false;
}

std::string FindInprocServerPath(const std::string&) { return {}; }

namespace {
// Every plug-in not among `kept` forgets the file; one left without a file
// leaves the list.
void DropPluginFile(ComPluginList& list, const std::string& path, const std::vector<std::string>& kept) {
  for (auto it = list.begin(); it != list.end();) {
    if (std::find(kept.begin(), kept.end(), it->progId) != kept.end()) {
      ++it;
      continue;
    }
    auto& files = it->files;
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    it = files.empty() ? list.erase(it) : it + 1;
  }
}
}  // namespace

void ForgetPluginFile(ComPluginList& list, const std::string& path) { DropPluginFile(list, path, {}); }

void ScanComPluginText(ComPluginList& list, const std::string& path, std::string_view bytes,
                       const StringOrCommentTest& inStringOrComment, const PluginTypeLoader& loader) {
  if (bytes.size() < 3) return;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const std::u16string text = Utf8ToWide(bytes);
  std::vector<std::string> found;
  // Lines end at each LF (a CR before it stays); the text after the last
  // LF is not a line.
  size_t begin = 0;
  for (size_t lf = text.find(u'\n'); lf != std::u16string::npos; begin = lf + 1, lf = text.find(u'\n', begin)) {
    const std::u16string_view line(text.data() + begin, lf - begin);
    if (line.size() > kMaxScannedLine) continue;
    if (line.find(u"com(") == std::u16string_view::npos && line.find(u"插件(") == std::u16string_view::npos) continue;
    std::string progId;
    if (ExtractPluginProgId(line, progId, inStringOrComment)) found.push_back(std::move(progId));
  }
  // The file forgets the plug-ins it no longer uses.
  DropPluginFile(list, path, found);
  for (const std::string& progId : found) {
    auto known = std::find_if(list.begin(), list.end(), [&](const COM_PLUGIN& p) { return p.progId == progId; });
    if (known != list.end()) {
      if (std::find(known->files.begin(), known->files.end(), path) == known->files.end()) known->files.push_back(path);
      continue;
    }
    COM_PLUGIN plugin;
    if (!loader || !loader(progId, plugin) || plugin.methods.empty()) continue;
    plugin.progId = progId;
    plugin.files.push_back(path);
    list.push_back(std::move(plugin));
  }
}

void ScanComPlugins(ComPluginList& list, const std::string& path, const StringOrCommentTest& inStringOrComment,
                    const PluginTypeLoader& loader) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path p = fs::u8path(path);
  if (!fs::is_regular_file(p, ec)) return;
  std::string bytes;
  if (!qk::ReadWholeFile(path, bytes)) return;
  ScanComPluginText(list, path, bytes, inStringOrComment, loader);
}

int GetPluginMemberList(const ComPluginList& list, std::string& items, std::string_view word) {
  const size_t dot = word.find('.');
  if (dot != std::string_view::npos) word = word.substr(dot + 1);
  const std::string prefix = LowerAscii(word);
  auto matches = [&](const std::string& name) { return LowerAscii(name).compare(0, prefix.size(), prefix) == 0; };
  auto append = [&](const std::string& name, const std::string& progId, char digit) {
    if (!items.empty()) items += ' ';
    items += name;
    items += '<';
    items += progId;
    items += '>';
    items += '?';
    items += digit;
  };
  for (const COM_PLUGIN& p : list) {
    for (const COM_MEMBER& m : p.methods)
      if (matches(m.name)) append(m.name, p.progId, '3');
    for (const std::string& prop : p.properties)
      if (matches(prop)) append(prop, p.progId, '5');
  }
  return static_cast<int>(prefix.size());
}

std::string FindPlugin(const ComPluginList& list, std::string_view name) {
  if (name.empty()) return {};
  for (const COM_PLUGIN& p : list)
    for (const COM_MEMBER& m : p.methods)
      if (catalogue_xml::EqualsNoCase(m.name, name)) return m.signature;
  return {};
}
