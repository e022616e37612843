// The line splitter of window texts and main.qwin, and the word takers that
// read a line's tokens from its front.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct LINE_READER {
  int32_t reserved = 0;
  std::u16string buffer;  // private copy of the text with a terminating NUL
  int32_t size = 0;       // units in the buffer, the NUL included
  int32_t position = 0;   // index of the next unit to read
};

// A reader over a copy of the text.
LINE_READER InitLineReader(std::u16string_view text);
// The next line without its end. CR or LF ends a line, and one LF right after
// it belongs to the same end (CR LF, and also LF LF). The text ends at its
// first NUL. False at the end of the text with nothing read.
bool ReadNextLine(LINE_READER& reader, std::u16string& line);
// Releases the copy.
void FreeLineReader(LINE_READER& reader);

// The same lines read over the text itself, without a copy: each line is a
// view into the text, valid while the text is.
struct LINE_VIEW_READER {
  std::u16string_view text;  // up to LINE_READER's size limit
  size_t position = 0;
};
LINE_VIEW_READER InitLineViewReader(std::u16string_view text);
bool ReadNextLine(LINE_VIEW_READER& reader, std::u16string_view& line);

// The text without the white space (blank, tab to carriage return) at both ends.
std::u16string TrimWhiteSpace(std::u16string_view text);
// Trims white space from both ends of the rest, then takes the text before the
// first space and that space. Without a space: the whole rest, rest unchanged.
std::u16string TakeWord(std::u16string& rest);
// Like TakeWord, but without a space: an empty text, rest unchanged.
std::u16string TakeWordBeforeSpace(std::u16string& rest);
// The same over a view of the rest; the word is a view into it.
std::u16string_view TakeWord(std::u16string_view& rest);
std::u16string_view TakeWordBeforeSpace(std::u16string_view& rest);

// White space as the takers trim it: space and tab to carriage return.
inline bool IsLineSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
// The view without white space at either end.
inline void TrimLineSpace(std::u16string_view& s) {
  while (!s.empty() && IsLineSpace(s.back())) s.remove_suffix(1);
  while (!s.empty() && IsLineSpace(s.front())) s.remove_prefix(1);
}
