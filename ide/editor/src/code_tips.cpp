#include "editor/code_tips.h"

#include <vector>

namespace {

constexpr std::string_view kDescriptionLabel = "函数说明:";
constexpr std::string_view kExampleLabel = "调用例子:";
// A hover word must start within the line's first bytes.
constexpr int kHoverWordStartLimit = 256;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string WithoutBars(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '|') out += c;
  return out;
}

// The text's segments between "\n" (a last segment after the last one included).
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> segments;
  size_t begin = 0;
  for (size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', begin)) {
    segments.push_back(text.substr(begin, lf - begin));
    begin = lf + 1;
  }
  segments.push_back(text.substr(begin));
  return segments;
}

// Every segment trimmed, each but the last followed by "\n".
void AppendLines(std::string& out, std::string_view text, bool barsOffFirst) {
  const std::vector<std::string_view> segments = SplitLines(text);
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i == 0 && barsOffFirst) out += TrimTipBlanks(WithoutBars(segments[i]));
    else out += TrimTipBlanks(segments[i]);
    if (i + 1 < segments.size()) out += '\n';
  }
}

bool IsHoverWordByte(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '.' ||
         u >= 0x80;
}

}  // namespace

std::string_view TrimTipBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

CompletionSource ChooseCompletionSource(std::string_view word, char before) {
  if (!word.empty() && word.front() == '.') return CompletionSource::PluginMembers;
  if (before == '.') return CompletionSource::PluginMembers;
  if (!word.empty() && word.back() == '.') {
    if (word.front() >= '0' && word.front() <= '9') return CompletionSource::General;
    return CompletionSource::AllPluginMembers;
  }
  if (word.size() > 2 && word[1] == '.') return CompletionSource::PluginMembers;
  return CompletionSource::General;
}

std::string ApiCallTipText(std::string_view pram) {
  const size_t bar = pram.find('|');
  std::string_view tip = bar == std::string_view::npos ? pram : pram.substr(bar + 1);
  const size_t crlf = tip.find("\r\n");
  tip = crlf == std::string_view::npos ? std::string_view() : tip.substr(0, crlf);
  return std::string(TrimTipBlanks(tip));
}

std::string ApiDescriptionText(std::string_view pram, bool withExample) {
  std::string out;
  const size_t label = pram.find(kDescriptionLabel);
  if (label != std::string_view::npos) out += TrimTipBlanks(WithoutBars(pram.substr(0, label)));
  out += "\n\n";
  const std::string_view rest = TrimTipBlanks(label == std::string_view::npos ? pram : pram.substr(label));
  const size_t example = rest.find(kExampleLabel);
  if (example != std::string_view::npos) AppendLines(out, TrimTipBlanks(WithoutBars(rest.substr(0, example))), false);
  if (!withExample) return out;
  out += "\n\n";
  AppendLines(out, TrimTipBlanks(example == std::string_view::npos ? rest : rest.substr(example)), true);
  return out;
}

std::string HoverWordAt(std::string_view line, int column) {
  const int size = static_cast<int>(line.size());
  if (column < 0 || column > size) return {};
  int end = column;
  while (end < size && IsHoverWordByte(line[end])) ++end;
  int start = column;
  while (start > 0 && IsHoverWordByte(line[start - 1])) --start;
  if (start >= end || start >= kHoverWordStartLimit) return {};
  return std::string(line.substr(start, end - start));
}
