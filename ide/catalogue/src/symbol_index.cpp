#include "catalogue/symbol_index.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

#include "catalogue/api_catalogue.h"
#include "catalogue/completion.h"
#include "catalogue_xml.h"

std::vector<SYMBOL_FILE> g_symbolIndex;

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view StripLeading(std::string_view s) {
  while (!s.empty() && IsWhiteSpace(s.front())) s.remove_prefix(1);
  return s;
}

std::string_view StripBoth(std::string_view s) {
  s = StripLeading(s);
  while (!s.empty() && IsWhiteSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The text cut after `limit` characters, never inside a character.
std::string CutToChars(std::string_view text, int limit) {
  // No more bytes than the limit: no more characters either.
  if (text.size() <= static_cast<size_t>(limit)) return std::string(text);
  int chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == limit) return std::string(text.substr(0, i));
    ++chars;
  }
  return std::string(text);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::vector<SYMBOL_FILE>::iterator FindFile(std::string_view path) {
  for (auto it = g_symbolIndex.begin(); it != g_symbolIndex.end(); ++it)
    if (catalogue_xml::EqualsNoCase(it->path, path)) return it;
  return g_symbolIndex.end();
}

// The items of a part are slices of the listing: every character read into
// an item (an escaping backslash and the character after it included) stays
// as it stands, so an item is the text from its first character to the "|"
// that ends it.
bool ParseGlobals(std::string_view part, SYMBOL_FILE& file) {
  size_t begin = 0;
  for (size_t bar = part.find('|'); bar != std::string_view::npos; begin = bar + 1, bar = part.find('|', begin)) {
    const std::string_view item = part.substr(begin, bar - begin);
    if (item.empty()) continue;
    const size_t separator = item.rfind(':');
    if (separator == std::string_view::npos) {
      ReportCatalogueMessage("全局变量数据出现异常");
      return false;
    }
    SYMBOL_GLOBAL g;
    g.name = CutToChars(item.substr(0, separator), kSymbolNameLimit);
    g.line = CutToChars(item.substr(separator + 1), kSymbolLineLimit);
    file.globals.push_back(std::move(g));
  }
  return true;
}

bool ParseFunctions(std::string_view part, SYMBOL_FILE& file) {
  size_t begin = 0;
  size_t separator = std::string_view::npos;  // from the item's start
  bool quoted = false;
  for (size_t i = 0; i < part.size(); ++i) {
    const char c = part[i];
    if (c == '\\') {
      ++i;  // the next character is not examined
      continue;
    }
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == ':') separator = i - begin;
    if (c != '|') continue;
    const std::string_view item = part.substr(begin, i - begin);
    begin = i + 1;
    const size_t itemSeparator = separator;
    separator = std::string_view::npos;
    if (item.empty()) continue;
    const size_t paren =
        itemSeparator == std::string_view::npos ? std::string_view::npos : item.substr(0, itemSeparator).find('(');
    if (paren == std::string_view::npos) {
      ReportCatalogueMessage("自定义函数的数据出现异常");
      return false;
    }
    SYMBOL_FUNCTION f;
    f.prototype = CutToChars(item.substr(0, itemSeparator), kSymbolPrototypeLimit);
    f.name = CutToChars(item.substr(0, paren), kSymbolNameLimit);
    f.line = CutToChars(item.substr(itemSeparator + 1), kSymbolLineLimit);
    file.functions.push_back(std::move(f));
  }
  return true;
}

}  // namespace

void ParseSymbolBuffer(std::string_view path, std::string_view listing) {
  if (listing.empty()) return;
  auto old = FindFile(path);
  if (old != g_symbolIndex.end()) g_symbolIndex.erase(old);
  SYMBOL_FILE file;
  file.path = std::string(path);
  const size_t mark = listing.find("####");
  if (mark == std::string_view::npos) {
    ReportCatalogueMessage("出现异常数据:\n" + std::string(listing));
    return;
  }
  if (!ParseGlobals(listing.substr(0, mark), file)) return;
  if (!ParseFunctions(listing.substr(mark + 4), file)) return;
  g_symbolIndex.push_back(std::move(file));
}

SYMBOL_FILE GetFileSymbols(std::string_view path) {
  auto it = FindFile(path);
  return it == g_symbolIndex.end() ? SYMBOL_FILE{} : *it;
}

int AddSymbolCompletions(std::string& list, std::string_view word) {
  const std::string cut = CutCompletionWord(word, false);
  if (cut.empty()) return 0;
  for (const SYMBOL_FILE& file : g_symbolIndex) {
    for (const SYMBOL_GLOBAL& g : file.globals)
      if (StartsWith(g.name, cut)) AppendCompletionItem(list, g.name, '4');
    for (const SYMBOL_FUNCTION& f : file.functions)
      if (StartsWith(f.name, cut)) AppendCompletionItem(list, f.name, '3');
  }
  return static_cast<int>(cut.size());
}

bool FindSymbolPrototype(std::string& prototype, std::string_view name) {
  name = StripLeading(name);
  if (name.empty()) return false;
  for (const SYMBOL_FILE& file : g_symbolIndex)
    for (const SYMBOL_FUNCTION& f : file.functions)
      if (f.name == name) {
        prototype = f.prototype;
        return true;
      }
  return false;
}

bool SymbolFunctionExists(std::string_view name) {
  std::string prototype;
  return FindSymbolPrototype(prototype, name);
}

int FindSymbolDefinition(std::string_view name, std::string& path) {
  name = StripBoth(name);
  if (name.empty()) return -1;
  for (const SYMBOL_FILE& file : g_symbolIndex) {
    const std::string* line = nullptr;
    for (const SYMBOL_GLOBAL& g : file.globals)
      if (g.name == name) {
        line = &g.line;
        break;
      }
    if (!line)
      for (const SYMBOL_FUNCTION& f : file.functions)
        if (f.name == name) {
          line = &f.line;
          break;
        }
    if (!line) continue;
    path = file.path;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::u8path(file.path), ec)) return -1;
    // Base 10, up to the first character that is no digit.
    long long value = 0;
    for (char c : *line) {
      if (c < '0' || c > '9') break;
      value = std::min<long long>(value * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(value);
  }
  return -1;
}

void ClearSymbolIndex() { g_symbolIndex.clear(); }

void EraseSymbolFiles(std::vector<SYMBOL_FILE>::iterator first, std::vector<SYMBOL_FILE>::iterator last) {
  g_symbolIndex.erase(first, last);
}

void AppendSymbolFile(const SYMBOL_FILE& file) { g_symbolIndex.push_back(file); }

void ForgetSymbolStamps(std::string_view) {}

void DestroySymbolIndex() { std::vector<SYMBOL_FILE>().swap(g_symbolIndex); }
