#include "catalogue/completion.h"

#include <unordered_set>

#include "catalogue/api_catalogue.h"
#include "catalogue/symbol_index.h"
#include "catalogue_xml.h"

std::vector<std::string> g_keywordSnippets;

namespace {

// Filled before the application object starts, as the keyword set is part
// of the language and never changes.
struct KeywordSnippetsInit {
  KeywordSnippetsInit() { BuildKeywordSnippets(); }
} g_keywordSnippetsInit;

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view StripLeadingWhiteSpace(std::string_view word) {
  size_t i = 0;
  while (i < word.size() && IsWhiteSpace(word[i])) ++i;
  return word.substr(i);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

struct Snippet {
  const char* entry;
  // The code's lines after the first, each preceded by the indentation.
  const char* first;
  std::vector<const char*> rest;
  int caret;
};

const std::vector<Snippet>& Snippets() {
  // The Chinese entries first, then the English ones, as they are tested.
  static const std::vector<Snippet> table = {
      {"功能()...结束", "功能 ()", {"结束"}, 7},
      {"如果().结束", "如果()", {"结束"}, 7},
      {"如果()..否则..结束", "如果()", {"否则", "结束"}, 7},
      {"如果()...否则如果()...否则...结束", "如果()", {"否则如果()", "否则", "结束"}, 7},
      {"循环()...结束", "循环()", {"结束"}, 7},
      {"遍历()...结束", "遍历(变量 i = 0; i < len; i++)", {"结束"}, 7},
      {"选择()...结束", "选择()", {"结束"}, 7},
      {"function()...end", "function ()", {"end"}, 9},
      {"if()...end", "if()", {"end"}, 3},
      {"if()..else..end", "if()", {"else", "end"}, 3},
      {"if().elseif().else.end", "if()", {"elseif()", "else", "end"}, 3},
      {"while()...end", "while()", {"end"}, 6},
      {"for()...end", "for(var i = 0; i < len; i++)", {"end"}, 4},
      {"select()...end", "select()", {"end"}, 7},
  };
  return table;
}

}  // namespace

void BuildKeywordSnippets() {
  static const char* const kEntries[] = {
      "function()...end", "if()...end", "if()..else..end", "if().elseif().else.end", "while()...end",
      "for()...end", "select()...end", "var", "case", "default", "break", "continue", "return", "true",
      "false", "array", "功能()...结束", "如果().结束", "如果()..否则..结束",
      "如果()...否则如果()...否则...结束", "循环()...结束", "遍历()...结束", "选择()...结束", "变量",
      "条件", "默认", "跳出", "继续", "返回", "数组",
  };
  for (const char* e : kEntries) g_keywordSnippets.emplace_back(e);
}

std::string CutCompletionWord(std::string_view word, bool withQuote) {
  static const char* const kPrefixes[] = {"\r", "\n", "(", "+", "-", "*", "/", "&", ">", ">=", "=", "==", "<",
                                          "<=", "!=", "&&", "||", "!", "%", ",", "[", "+=", "-=", "*=", "/=", "&="};
  word = StripLeadingWhiteSpace(word);
  if (withQuote && StartsWith(word, "\"")) word.remove_prefix(1);
  for (const char* p : kPrefixes) {
    const std::string_view prefix(p);
    if (StartsWith(word, prefix)) word.remove_prefix(prefix.size());
  }
  return std::string(word);
}

int Utf8CharCount(std::string_view text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

void AppendCompletionItem(std::string& list, std::string_view text, char digit) {
  if (!list.empty()) list += ' ';
  list += text;
  list += '?';
  list += digit;
}

int AddApiCompletions(std::string& list, std::string_view word, int projectPlatform) {
  const std::string cut = CutCompletionWord(word, true);
  if (cut.empty()) return 0;
  std::unordered_set<std::string_view> names;
  g_apiCatalogue.ForEachFunction(ApiPlatformName(projectPlatform),
                                 [&](const API_DLL&, const API_NAMESPACE&, const API_FUNCTION& f) {
                                   if (!StartsWith(f.name, cut)) return;
                                   if (!names.insert(f.name).second) return;
                                   AppendCompletionItem(list, f.name, '2');
                                 });
  return Utf8CharCount(cut);
}

int AddKeywordCompletions(std::string& list, std::string_view word) {
  word = StripLeadingWhiteSpace(word);
  for (const char* p : {"=", "==", "!=", ","})
    if (StartsWith(word, p)) word.remove_prefix(1);
  if (word.empty()) return 0;
  for (const std::string& entry : g_keywordSnippets)
    if (StartsWith(entry, word)) AppendCompletionItem(list, entry, '1');
  return Utf8CharCount(word);
}

bool ExpandKeywordSnippet(std::string& entry, int indentation, int* caretOffset) {
  for (const Snippet& s : Snippets()) {
    if (entry != s.entry) continue;
    const std::string indent = indentation >= 0 && indentation < 1024 ? std::string(indentation, ' ') : std::string();
    std::string code = s.first;
    for (const char* line : s.rest) {
      code += '\n';
      code += indent;
      code += line;
    }
    entry = std::move(code);
    if (caretOffset) *caretOffset = s.caret;
    return true;
  }
  return false;
}

int BuildCompletionList(std::string& list, std::string_view word, std::string_view fileName,
                        std::string_view context, int projectPlatform) {
  const bool source = fileName.size() >= 2 && catalogue_xml::EqualsNoCase(fileName.substr(fileName.size() - 2), ".q");
  if (!source) return AddLayoutCompletions(list, word, context);
  AddApiCompletions(list, word, projectPlatform);
  AddKeywordCompletions(list, word);
  return AddSymbolCompletions(list, word);
}
