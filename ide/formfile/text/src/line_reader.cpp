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

LINE_READER InitLineReader(std::u16string_view text) {
  LINE_READER r;
  // The reader's fields are 32-bit: a longer text is read up to that size.
  const size_t limit = static_cast<size_t>(std::numeric_limits<int32_t>::max()) - 1;
  r.buffer.assign(text.substr(0, std::min(text.size(), limit)));
  r.buffer.push_back(u'\0');
  r.size = static_cast<int32_t>(r.buffer.size());
  return r;
}

bool ReadNextLine(LINE_READER& reader, std::u16string& line) {
  line.clear();
  const size_t textEnd = static_cast<size_t>(reader.size > 0 ? reader.size - 1 : 0);
  size_t pos = static_cast<size_t>(reader.position);
  const char16_t* data = reader.buffer.data();
  size_t stop = pos;
  while (stop < textEnd && data[stop] != u'\r' && data[stop] != u'\n' && data[stop] != u'\0') ++stop;
  line.assign(data + pos, stop - pos);
  bool ended = false;
  if (stop < textEnd && data[stop] != u'\0') {
    ended = true;
    ++stop;
    if (stop < textEnd && data[stop] == u'\n') ++stop;
  } else {
    stop = textEnd;  // at a NUL or the end: nothing further is read
  }
  reader.position = static_cast<int32_t>(stop);
  return ended || !line.empty();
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
