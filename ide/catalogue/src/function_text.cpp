#include "catalogue/function_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "catalogue_text.h"

namespace {

using qk_text::IsSpace;
using qk_text::TrimLeftView;
using qk_text::Trimmed;
using qk_text::TrimmedView;

constexpr std::array<std::string_view, 3> kLabels = {"函数原型:", "函数说明:", "调用例子:"};

// The length of the UTF-8 character that starts at `pos` (1 for a stray byte).
size_t CharLength(std::string_view s, size_t pos) {
  const unsigned char c = static_cast<unsigned char>(s[pos]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - pos);
}

// The three parts of a pram text, each from the separator after its label to
// the next label found after it.
std::array<std::string_view, 3> PramParts(std::string_view pram) {
  std::array<size_t, 3> at{};
  for (size_t i = 0; i < kLabels.size(); ++i) at[i] = pram.find(kLabels[i]);
  std::array<std::string_view, 3> parts{};
  for (size_t i = 0; i < kLabels.size(); ++i) {
    if (at[i] == std::string_view::npos) continue;
    size_t begin = at[i] + kLabels[i].size();
    if (begin < pram.size()) begin += CharLength(pram, begin);  // the separator
    size_t end = pram.size();
    for (size_t j = 0; j < kLabels.size(); ++j)
      if (j != i && at[j] != std::string_view::npos && at[j] >= begin && at[j] < end) end = at[j];
    parts[i] = pram.substr(begin, end - begin);
  }
  return parts;
}

// Calls `line` for every line of `text` that ends at a line feed (without
// it), then returns what follows the last line feed.
template <typename Line>
std::string_view ForEachEndedLine(std::string_view text, Line line) {
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1)
    line(text.substr(start, nl - start));
  return text.substr(start);
}

std::string_view WithoutFinalCr(std::string_view line) {
  return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}

// ---- The page markup: text bytes and markup bytes kept apart ----

// A text under construction in which every byte is known to be the
// catalogue's text or markup this builder wrote. Patterns match text only,
// so the catalogue's own "<", ">" or "<br/>" never act as markup, and the
// text is escaped once, when it is written out.
struct Marked {
  std::string bytes;
  std::string markup;  // '1' for a markup byte, '0' for a text byte

  static Marked Text(std::string_view s) { return {std::string(s), std::string(s.size(), '0')}; }
  void AppendText(std::string_view s) {
    bytes += s;
    markup.append(s.size(), '0');
  }
  void AppendMarkup(std::string_view s) {
    bytes += s;
    markup.append(s.size(), '1');
  }
  void Append(const Marked& m, size_t pos, size_t len) {
    bytes.append(m.bytes, pos, len);
    markup.append(m.markup, pos, len);
  }
  bool IsText(size_t pos) const { return markup[pos] == '0'; }
  size_t size() const { return bytes.size(); }
};

// The next place from `from` on where `pattern` (bytes and kinds) stands;
// npos when none.
size_t FindPiece(const Marked& m, const Marked& pattern, size_t from) {
  for (size_t at = m.bytes.find(pattern.bytes, from); at != std::string::npos;
       at = m.bytes.find(pattern.bytes, at + 1))
    if (m.markup.compare(at, pattern.markup.size(), pattern.markup) == 0) return at;
  return std::string::npos;
}

// Replaces every occurrence of `pattern`, left to right and never inside a
// replacement already made, by `before`, the occurrence and `after` (markup);
// `keep` trailing bytes of the occurrence follow `after` instead. Without
// `wrap` the occurrence itself goes and only `before` stands in its place.
void WrapAll(Marked& m, const Marked& pattern, std::string_view before, std::string_view after = {}, size_t keep = 0,
             bool wrap = true) {
  if (pattern.bytes.empty()) return;
  size_t at = FindPiece(m, pattern, 0);
  if (at == std::string::npos) return;
  Marked out;
  out.bytes.reserve(m.size() + m.size() / 2);
  out.markup.reserve(m.size() + m.size() / 2);
  size_t copied = 0;
  for (; at != std::string::npos; at = FindPiece(m, pattern, copied)) {
    out.Append(m, copied, at - copied);
    out.AppendMarkup(before);
    if (wrap) {
      out.Append(m, at, pattern.size() - keep);
      out.AppendMarkup(after);
      out.Append(m, at + pattern.size() - keep, keep);
    }
    copied = at + pattern.size();
  }
  out.Append(m, copied, m.size() - copied);
  m = std::move(out);
}

// Replaces every occurrence of the text `pattern` by markup.
void ReplaceText(Marked& m, std::string_view pattern, std::string_view markup) {
  WrapAll(m, Marked::Text(pattern), markup, {}, 0, false);
}

constexpr std::string_view kBlueOpen = "<span style='color:blue'>";
constexpr std::string_view kTealOpen = "<span style='color:Teal'>";
constexpr std::string_view kRedOpen = "<span style='color:red'>";
constexpr std::string_view kGreenOpen = "<span style='color:Green'>";
constexpr std::string_view kSpanClose = "</span>";
constexpr std::string_view kBreak = "<br/>";

void ColourKeyword(Marked& m, std::string_view keyword) {
  WrapAll(m, Marked::Text(keyword), kBlueOpen, kSpanClose);
}

std::string Escaped(const Marked& m) {
  std::string out;
  out.reserve(m.size() + m.size() / 8);
  for (size_t i = 0; i < m.size(); ++i) {
    const char c = m.bytes[i];
    if (!m.IsText(i)) {
      out += c;
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  return out;
}

std::string EscapedText(std::string_view s) { return Escaped(Marked::Text(s)); }

bool IsSeparator(char c) {
  static constexpr std::string_view kSeparators = " !%&()*+,-/<=>|";
  return kSeparators.find(c) != std::string_view::npos;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

Marked Slice(const Marked& m, size_t pos, size_t len) {
  Marked s;
  s.Append(m, pos, len);
  return s;
}

bool IsBreakAt(const Marked& m, size_t pos) {
  if (pos + kBreak.size() > m.size() || m.IsText(pos)) return false;
  return m.bytes.compare(pos, kBreak.size(), kBreak) == 0;
}

Marked ColourExampleMarked(std::string_view example) {
  Marked m = Marked::Text(example);
  // 1. Keywords, as plain substrings in this order.
  static constexpr std::string_view kKeywords[] = {
      "变量 ", "var ",  " 真 ",  " 假 ",  " true ", " false ", "返回 ",     "return ", "功能 ",     "function ",
      "如果",  "if",    "否则",  "else",  "elseif", "否则如果", "循环",     "while",   "继续",      "跳出",
      "continue", "break", "for", "遍历"};
  for (std::string_view k : kKeywords) ColourKeyword(m, k);
  // A block's end before a line end; the carriage return stays, so the line
  // still ends there.
  WrapAll(m, Marked::Text("end\r"), kBlueOpen, kSpanClose, 1);
  WrapAll(m, Marked::Text("结束\r"), kBlueOpen, kSpanClose, 1);
  // 2. Line ends.
  ReplaceText(m, "\r\n", kBreak);
  ReplaceText(m, "\r", kBreak);
  ReplaceText(m, "\n", kBreak);
  // 3. Comments and strings remembered, numbers and colours coloured in place.
  std::vector<Marked> strings, comments;
  auto remember = [](std::vector<Marked>& list, Marked piece) {
    for (const Marked& known : list)
      if (known.bytes == piece.bytes && known.markup == piece.markup) return;
    list.push_back(std::move(piece));
  };
  // One pass that copies the text into `out`, numbers and colours wrapped;
  // what stands before a position is the last byte written (after a span,
  // its closing ">").
  Marked out;
  out.bytes.reserve(m.size() + m.size() / 4);
  out.markup.reserve(m.size() + m.size() / 4);
  size_t i = 0;
  while (i < m.size()) {
    const char c = m.bytes[i];
    const bool afterSeparator = !out.bytes.empty() && IsSeparator(out.bytes.back());
    if (!m.IsText(i)) {
      out.Append(m, i, 1);
      ++i;
    } else if (c == '/' && i + 1 < m.size() && m.bytes[i + 1] == '/' && m.IsText(i + 1)) {
      size_t end = i + 2;
      while (end < m.size() && !IsBreakAt(m, end)) ++end;
      remember(comments, Slice(m, i, end - i));
      out.Append(m, i, end - i);
      i = end;
    } else if (c == '"') {
      size_t end = i + 1;
      while (end < m.size() && !(m.bytes[end] == '"' && m.IsText(end))) ++end;
      if (end < m.size()) ++end;  // the closing mark
      remember(strings, Slice(m, i, end - i));
      out.Append(m, i, end - i);
      i = end;
    } else if (afterSeparator &&
               (IsDigit(c) || (c == '#' && i + 1 < m.size() && m.IsText(i + 1) && IsHexDigit(m.bytes[i + 1])))) {
      size_t end = i + (c == '#' ? 1 : 0);
      while (end < m.size() && m.IsText(end) &&
             (c == '#' ? IsHexDigit(m.bytes[end]) : (IsDigit(m.bytes[end]) || m.bytes[end] == '.')))
        ++end;
      out.AppendMarkup(kTealOpen);
      out.Append(m, i, end - i);
      out.AppendMarkup(kSpanClose);
      i = end;
    } else {
      out.Append(m, i, 1);
      ++i;
    }
  }
  m = std::move(out);
  // 4. Every occurrence of each remembered string, then of each comment.
  for (const Marked& s : strings) WrapAll(m, s, kRedOpen, kSpanClose);
  for (const Marked& s : comments) WrapAll(m, s, kGreenOpen, kSpanClose);
  return m;
}

}  // namespace

LibraryFunctionText SplitLibraryPram(std::string_view pram) {
  const auto parts = PramParts(pram);
  LibraryFunctionText out;
  out.prototype = Trimmed(parts[0]);
  std::string description;
  const std::string_view last = ForEachEndedLine(TrimmedView(parts[1]), [&](std::string_view line) {
    description += TrimmedView(line);
    description += '\n';
  });
  description += TrimmedView(last);
  out.description = Trimmed(description);
  std::string example;
  const std::string_view rest = ForEachEndedLine(parts[2], [&](std::string_view line) {
    example += TrimLeftView(line);
    example += '\n';
  });
  example += TrimLeftView(rest);
  out.example = std::string(TrimLeftView(example));
  return out;
}

Win32FunctionText SplitWin32Pram(std::string_view pram) {
  const auto parts = PramParts(pram);
  Win32FunctionText out;
  out.prototype = Trimmed(parts[0]);
  bool first = true;
  std::string parameters;
  const std::string_view last = ForEachEndedLine(TrimmedView(parts[1]), [&](std::string_view line) {
    if (first) {
      out.description = Trimmed(line);
      first = false;
      return;
    }
    parameters += TrimmedView(line);
    parameters += "\r\n";
  });
  out.returnValue = Trimmed(last);
  out.parameters = Trimmed(parameters);
  // Each line of the example ends in one "\r\n": the catalogue's own carriage
  // return is dropped, so no line shows an empty one after it.
  std::string example;
  const std::string_view rest = ForEachEndedLine(TrimLeftView(parts[2]), [&](std::string_view line) {
    example += WithoutFinalCr(TrimLeftView(line));
    example += "\r\n";
  });
  example += TrimmedView(rest);
  out.example = std::string(TrimLeftView(example));
  return out;
}

std::string ColourExample(std::string_view example) { return Escaped(ColourExampleMarked(example)); }

FunctionPage FillPage(std::string_view /*nameSpace*/, std::string_view /*function*/, std::string_view prototype,
                      std::string_view description, std::string_view example) {
  FunctionPage page;
  // 1. The prototype with its declaration keywords in blue.
  Marked proto = Marked::Text(prototype);
  ColourKeyword(proto, "变量 ");
  ColourKeyword(proto, "var ");
  page.function = "<a ID=Function target=_blank >" + Escaped(proto) + "</a> ";
  // 2. The first line, then one table row per parameter line.
  const size_t nl = description.find('\n');
  std::string general(description.substr(0, nl));
  general.erase(std::remove(general.begin(), general.end(), '\r'), general.end());
  std::string rows;
  if (nl != std::string_view::npos) {
    std::string_view rest = description.substr(nl + 1);
    for (;;) {
      size_t end = rest.find('\n');
      if (end == std::string_view::npos) end = rest.find('\r');
      std::string line(rest.substr(0, end));
      line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
      const size_t colon = line.find(':');
      const std::string name = colon == std::string::npos ? std::string() : line.substr(0, colon);
      const std::string text = colon == std::string::npos ? line : line.substr(colon + 1);
      rows += "<tr><td width=\"10%\" style=\" padding:2px 0;color:#06C; \">" + EscapedText(name) + "</td><td>" +
              EscapedText(text) + "</td></tr>";
      if (end == std::string_view::npos) break;
      rest = rest.substr(end + 1);
    }
  }
  page.description = "<a id=FunctionDescription class=textBox target=_blank>" + EscapedText(general) + "</a>";
  page.parametersDescription =
      "<a id=FunctionParamsDescription class=textBox target=_blank>\t\t\t\t\t\t<table width=\"100%\" border=\"0\" "
      "cellpadding=\"0\" cellspacing=\"0\">\t\t\t\t\t\t" +
      rows + "</table></a>";
  // 3. The example, coloured.
  page.example = "<a ID=FunctionExample target=_blank >" + ColourExample(example) + "</a> ";
  return page;
}

std::string FunctionPageHtml(const FunctionPage& page) {
  const std::string label = "<td width=\"100\" align=\"center\" valign=\"middle\" bgcolor=\"#f1f1f1\">";
  std::string html =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>"
      "<body bgcolor=\"#ffffff\" text=\"#000000\" link=\"#ffffff\">"
      "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"0\" bordercolor=\"#cccccc\">";
  html += "<tr>" + label + "功能原型</td><td bgcolor=\"#c8e2ff\"><table cellpadding=\"5\"><tr><td>&nbsp;" +
          page.function + "</td></tr></table></td></tr>";
  html += "<tr>" + label + "功能说明</td><td><table width=\"100%\" cellpadding=\"8\"><tr><td>" + page.description +
          "</td></tr></table>" + page.parametersDescription + "</td></tr>";
  html += "<tr>" + label +
          "功能举例</td><td><table width=\"100%\" cellpadding=\"5\"><tr><td width=\"98%\">" + page.example +
          "</td><td width=\"70\" align=\"center\" valign=\"middle\" bgcolor=\"#4aa9ea\"><a href=\"" +
          kCopyExampleHref + "\"><font color=\"#ffffff\">复制代码</font></a></td></tr></table></td></tr>";
  html += "</table></body></html>";
  return html;
}

std::string ExamplePlainText(std::string_view example) {
  std::string out;
  out.reserve(example.size());
  for (size_t i = 0; i < example.size(); ++i) {
    if (example[i] == '\r') {
      out += '\n';
      if (i + 1 < example.size() && example[i + 1] == '\n') ++i;
    } else {
      out += example[i];
    }
  }
  return out;
}
