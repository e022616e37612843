#include "formtext/line_reader.h"

#include <algorithm>
#include <limits>

namespace {

std::u16string_view Take(std::u16string_view& rest, bool wholeRestWithoutSpace) {
  TrimLineSpace(rest);
  const size_t space = rest.find(u' ');
  if (space == std::u16string_view::npos) return wholeRestWithoutSpace ? rest : std::u16string_view();
  const std::u16string_view word = rest.substr(0, space);
  rest.remove_prefix(space + 1);
  return word;
}

// The string form: the view form, then the rest cut to what it left.
std::u16string Take(std::u16string& rest, bool wholeRestWithoutSpace) {
  std::u16string_view view = rest;
  std::u16string word(Take(view, wholeRestWithoutSpace));
  rest = std::u16string(view);
  return word;
}

}  // namespace

std::u16string TrimWhiteSpace(std::u16string_view s) {
  TrimLineSpace(s);
  return std::u16string(s);
}

namespace {

// The reader's fields are 32-bit: a longer text is read up to that size.
constexpr size_t kTextLimit = static_cast<size_t>(std::numeric_limits<int32_t>::max()) - 1;

// The line from `pos` in data[0, textEnd): its start and length, and where
// the next one starts. CR or LF ends a line, one LF right after it belongs
// to the same end; at a NUL or the end nothing further is read.
bool NextLine(const char16_t* data, size_t textEnd, size_t& pos, size_t& length) {
  size_t stop = pos;
  while (stop < textEnd && data[stop] != u'\r' && data[stop] != u'\n' && data[stop] != u'\0') ++stop;
  length = stop - pos;
  bool ended = false;
  if (stop < textEnd && data[stop] != u'\0') {
    ended = true;
    ++stop;
    if (stop < textEnd && data[stop] == u'\n') ++stop;
  } else {
    stop = textEnd;
  }
  pos = stop;
  return ended || length != 0;
}

}  // namespace

LINE_READER InitLineReader(std::u16string_view text) {
  LINE_READER r;
  r.buffer.assign(text.substr(0, std::min(text.size(), kTextLimit)));
  r.buffer.push_back(u'\0');
  r.size = static_cast<int32_t>(r.buffer.size());
  return r;
}

bool ReadNextLine(LINE_READER& reader, std::u16string& line) {
  const size_t textEnd = static_cast<size_t>(reader.size > 0 ? reader.size - 1 : 0);
  size_t pos = static_cast<size_t>(reader.position);
  const size_t start = pos;
  size_t length = 0;
  const bool any = NextLine(reader.buffer.data(), textEnd, pos, length);
  line.assign(reader.buffer.data() + start, length);
  reader.position = static_cast<int32_t>(pos);
  return any;
}

LINE_VIEW_READER InitLineViewReader(std::u16string_view text) {
  return LINE_VIEW_READER{text.substr(0, std::min(text.size(), kTextLimit)), 0};
}

bool ReadNextLine(LINE_VIEW_READER& reader, std::u16string_view& line) {
  const size_t start = reader.position;
  size_t length = 0;
  const bool any = NextLine(reader.text.data(), reader.text.size(), reader.position, length);
  line = reader.text.substr(start, length);
  return any;
}

void FreeLineReader(LINE_READER& reader) {
  std::u16string().swap(reader.buffer);
  reader.size = 0;
  reader.position = 0;
}

std::u16string TakeWord(std::u16string& rest) { return Take(rest, true); }

std::u16string TakeWordBeforeSpace(std::u16string& rest) { return Take(rest, false); }

std::u16string_view TakeWord(std::u16string_view& rest) { return Take(rest, true); }

std::u16string_view TakeWordBeforeSpace(std::u16string_view& rest) { return Take(rest, false); }
