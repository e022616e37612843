// Small pure tests over one line of QK source: block keyword classes (for
// automatic indentation and re-formatting), "inside a string or a line
// comment" (for completion, call tips, brace matching), character classes,
// and the two element tests of the XML layout texts. Keywords are accepted
// in both the English and the Chinese set. Lines are UTF-16 unless the name
// ends in A (UTF-8 bytes as the editor holds them).
#pragma once

#include <functional>
#include <string>
#include <string_view>

// True for a byte 0x80 or above (negative as a signed char) or above 223.
bool IsNonAsciiByte(signed char c);
// True for A-Z and a-z.
bool IsAsciiLetter(char c);

// "end"/"结束" alone, or a line beginning with "else"/"否则" (elseif forms too).
bool IsBlockCloserLine(std::u16string_view line);
// A closer directly followed by a comment, spaces ignored: "end//", "else//",
// "elseif//", "结束//", "否则//", "否则如果//".
bool IsBlockCloserCommentLine(std::u16string_view line);
// A line that opens a block after it (if/while/for/select followed by a blank
// or "(", function followed by a blank, any else form; the same in Chinese).
bool IsBlockOpenerLine(std::u16string_view line);
// The lines that both close and open: those beginning with an else form.
bool IsBlockMiddleLine(std::u16string_view line);
// The same four tests on UTF-8 bytes (any bytes; malformed ones match no keyword).
bool IsBlockCloserLine(std::string_view line);
bool IsBlockCloserCommentLine(std::string_view line);
bool IsBlockOpenerLine(std::string_view line);
bool IsBlockMiddleLine(std::string_view line);
// The two classes the re-format asks of each UTF-8 line, in one pass:
// `closer` is IsBlockCloserLine or IsBlockCloserCommentLine, `opener` is
// IsBlockOpenerLine.
struct BlockLineKind {
  bool closer = false;
  bool opener = false;
};
BlockLineKind ClassifyBlockLine(std::string_view line);

// Classifies the text after "<" or "</": 1 when it begins with a layout tag
// ("线性布局", "相对布局"), 2 when it begins with the name of a control of the
// control catalogue, 0 otherwise; `nameLength` gets the matched name's length.
using LayoutTagMatcher = std::function<int(std::u16string_view text, size_t* nameLength)>;
// The matcher the XML tests use; by default the layout tags and the controls
// of g_controlCatalogue in catalogue order. Returns the previous one.
LayoutTagMatcher SetLayoutTagMatcher(LayoutTagMatcher matcher);
int MatchLayoutTag(std::u16string_view text, size_t* nameLength = nullptr);
// The same for a UTF-8 text; `nameBytes` gets the name's length in bytes.
int MatchLayoutTagUtf8(std::string_view text, size_t* nameBytes = nullptr);

// "<" followed by a layout tag or a control name.
bool IsXmlOpenTagLine(std::u16string_view line);
// "</" followed by a layout tag or a control name and directly by ">".
bool IsXmlCloseTagLine(std::u16string_view line);
// The two classes the XML re-format asks of a UTF-8 line: `opener` for a
// start tag that is not ended by "/>" on the same line (such an element has
// no content to indent), `closer` for IsXmlCloseTagLine.
BlockLineKind ClassifyXmlLine(std::string_view line);

// True when byte column k of the line lies inside a string literal or a line
// comment, or beyond the line. The line ends at its first NUL or at its size.
bool IsInStringOrCommentA(std::string_view line, int k);
// The same walk over UTF-16 characters.
bool IsInStringOrComment(std::u16string_view line, int k);

// The language's keywords as one word list: every keyword token of the
// compiler library's table, the English spellings then the Chinese ones, in
// token order, each followed by a blank (UTF-8). The view's lexer takes the
// same spellings through KeywordSpelling.
std::string LanguageKeywordList();
// The UTF-8 spelling of a keyword token in one set; empty for a value that is
// no keyword token.
std::string_view KeywordSpelling(int token, bool chinese);

// Bytes of the line end at the end of a line: 2 for "\r\n", 1 for "\n" or a
// lone "\r", 0 for none.
size_t LineEndLength(std::string_view line);

// The blanks (space, tab and the other white-space characters) trimmed at
// both ends, as the keyword tests see a line.
std::u16string_view TrimBlanks(std::u16string_view line);
