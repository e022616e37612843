// The user symbol index: the functions and globals the author defined in the
// project's sources, fed with the compiler library's listing of each file and
// asked by completion, call tips, go to definition, the navigation boxes and
// the properties pane.
//
// Listing form: the globals part, "####", the functions part. A globals item
// is "name:line|" (the last ":" separates); a functions item is
// "prototype:line|", where a double quote toggles a quoted run (inside it
// "|" and ":" are ordinary) and a backslash keeps the next character from
// being examined. Empty items are skipped; text after a part's last "|" is
// ignored.
//
// One record per path (paths compared without regard to ASCII case); a path
// parsed again moves to the end. Strings are UTF-8. UI thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Limits of one record's texts in characters; longer texts are cut there.
constexpr int kSymbolNameLimit = 63;
constexpr int kSymbolLineLimit = 11;
constexpr int kSymbolPrototypeLimit = 1023;

struct SYMBOL_GLOBAL {
  std::string name;
  std::string line;  // decimal digits as the listing gives them
};

struct SYMBOL_FUNCTION {
  std::string line;
  std::string name;  // the prototype before its first "("
  std::string prototype;
};

struct SYMBOL_FILE {
  std::string path;
  std::vector<SYMBOL_GLOBAL> globals;
  std::vector<SYMBOL_FUNCTION> functions;
};

// Oldest parse first.
extern std::vector<SYMBOL_FILE> g_symbolIndex;

// Replaces the path's record by the parse of the listing (an empty listing
// changes nothing). A malformed listing leaves the path unindexed and tells
// the catalogue message sink: "出现异常数据:\n" and the listing when "####" is
// missing, "全局变量数据出现异常" for a global without ":",
// "自定义函数的数据出现异常" for a function without ":" or "(".
void ParseSymbolBuffer(std::string_view path, std::string_view listing);

// A copy of the path's record; an empty record when the path is not indexed.
SYMBOL_FILE GetFileSymbols(std::string_view path);

// Appends "name?4" for globals and "name?3" for functions beginning with the
// cut word (CutCompletionWord without the quote), file by file. Returns the
// cut word's length in UTF-8 bytes; 0 for an empty cut word.
int AddSymbolCompletions(std::string& list, std::string_view word);

// The prototype of the first function of exactly that name (leading white
// space stripped; an empty name gives false).
bool FindSymbolPrototype(std::string& prototype, std::string_view name);

// Whether any indexed file has a function of exactly that name (leading
// white space stripped; an empty name gives false). Globals do not count.
bool SymbolFunctionExists(std::string_view name);

// The definition line of the first global or function of exactly that name
// (white space stripped at both ends), with its file's path; -1 when there
// is none, or when the file holding the first one no longer exists.
int FindSymbolDefinition(std::string_view name, std::string& path);

void ClearSymbolIndex();
void EraseSymbolFiles(std::vector<SYMBOL_FILE>::iterator first, std::vector<SYMBOL_FILE>::iterator last);
void AppendSymbolFile(const SYMBOL_FILE& file);
// Changes nothing: the index keeps no stamps of its own.
void ForgetSymbolStamps(std::string_view path);
void DestroySymbolIndex();
