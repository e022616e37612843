// The byte search of closed files (tuned to the data or not) and its
// whole-word test over any bytes, against a naive reference: with letter
// case counting, the hits are exactly
// the positions where the find text's bytes stand (and, with whole word,
// where the reference's word test holds); ignoring case, every hit is the
// find text ignoring case, and every exact occurrence is a hit. The first
// byte picks the options and the tuning, the second the find text's length;
// the rest is the find text, then the data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "editor/find_search.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

int ClassOf(unsigned char b) {
  if (b == '\r' || b == '\n') return 1;
  if (b <= ' ') return 0;
  if (b >= 0x80 || (b >= '0' && b <= '9') || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_') return 2;
  return 3;
}

bool NaiveWholeWord(std::string_view d, size_t p, size_t e) {
  if (p > 0) {
    const int c = ClassOf(static_cast<unsigned char>(d[p]));
    if (c != 2 && c != 3) return false;
    if (ClassOf(static_cast<unsigned char>(d[p - 1])) == c) return false;
  }
  if (e >= d.size()) return true;
  const int c = ClassOf(static_cast<unsigned char>(d[e - 1]));
  if (c != 2 && c != 3) return false;
  return ClassOf(static_cast<unsigned char>(d[e])) != c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int flags = (data[0] & 1 ? kFindMatchCase : 0) | (data[0] & 2 ? kFindWholeWord : 0);
  const size_t n = std::min<size_t>(data[1] % 8 + 1, size - 2);
  const std::string_view what(reinterpret_cast<const char*>(data + 2), n);
  const std::string_view text(reinterpret_cast<const char*>(data + 2 + n), size - 2 - n);
  const CharClassTable& table = DefaultCharClassTable();
  for (int b = 0; b < 256; ++b) Check(table[b] == ClassOf(static_cast<unsigned char>(b)));

  std::vector<FIND_RESULT> hits;
  TextSearcher searcher(what, flags);
  // Tuned to the data itself or not, the hits are the same.
  if (data[0] & 4) searcher.TuneTo(text);
  FindHitsInBytes(text, "f", searcher, 0, true, hits);
  std::vector<size_t> exact;
  for (size_t p = 0; p + what.size() <= text.size(); ++p) {
    if (std::memcmp(text.data() + p, what.data(), what.size()) != 0) continue;
    if ((flags & kFindWholeWord) && !NaiveWholeWord(text, p, p + what.size())) continue;
    exact.push_back(p);
  }
  for (size_t p = 0; p <= text.size(); ++p)
    for (size_t e = p + 1; e <= text.size() && e <= p + 4; ++e)
      Check(IsWholeWordMatch(text, p, e, table) == NaiveWholeWord(text, p, e));

  if (flags & kFindMatchCase) {
    Check(hits.size() == exact.size());
    for (size_t i = 0; i < hits.size(); ++i) Check(static_cast<size_t>(hits[i].start) == exact[i]);
  } else {
    for (const FIND_RESULT& h : hits) {
      Check(h.start >= 0 && h.end > h.start && static_cast<size_t>(h.end) <= text.size());
      Check(EqualsIgnoringCase(text.substr(h.start, h.end - h.start), what));
    }
    // Every exact occurrence is found ignoring case as well.
    size_t found = 0;
    for (size_t p : exact)
      for (const FIND_RESULT& h : hits)
        if (static_cast<size_t>(h.start) == p) {
          ++found;
          break;
        }
    Check(found == exact.size());
  }
  for (const FIND_RESULT& h : hits) {
    // The line text holds the hit's first byte and no line feed before its end.
    const size_t lf = h.lineText.find('\n');
    Check(lf == std::string::npos || lf + 1 == h.lineText.size());
  }
  return 0;
}
