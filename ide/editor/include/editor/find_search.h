// The searches of find and replace as pure code: the byte search with its
// options (letter case, whole word), the byte classes of the whole-word test,
// the walk that lists the searchable files of a project and the searches of
// closed files. Positions are byte offsets into UTF-8 text; the hits go into
// a list of FIND_RESULT that the caller owns (the main frame's, in the
// program).
#pragma once

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "frame/findresult.h"

// Search options, as the editing component's search messages take them.
constexpr int kFindWholeWord = 2;
constexpr int kFindMatchCase = 4;

// The class of every byte value for the whole-word test: 0 blank, 1 line end
// (13 and 10), 2 word (letters, digits, "_" and every byte of 128 or more),
// 3 punctuation (127 included). The editing component classes bytes the same
// way, so open and closed files agree on what a word is.
using CharClassTable = std::array<unsigned char, 256>;
CharClassTable BuildCharClassTable();
// The table built once.
const CharClassTable& DefaultCharClassTable();

// Whether the hit [p, e) of `data` is a whole word: it starts at the data's
// start or with a word or punctuation byte whose class differs from the byte
// before it, and IsWholeWordEnd holds at e.
bool IsWholeWordMatch(std::string_view data, size_t p, size_t e, const CharClassTable& classes);
// Whether e ends a word: the end of the data, or a word or punctuation byte
// at e - 1 followed by a byte of another class.
bool IsWholeWordEnd(std::string_view data, size_t e, const CharClassTable& classes);

// Two texts equal letter for letter, ignoring case in every script that has
// one (each code point folded to its lower-case form).
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// A match: bytes [start, end); start is -1 when nothing was found.
struct TextMatch {
  long long start = -1;
  long long end = -1;
  bool found() const { return start >= 0; }
};

// One find text prepared for many searches. Without kFindMatchCase letters
// compare ignoring case (a match may then differ in byte length from the
// find text); with kFindWholeWord a match must be a whole word.
class TextSearcher {
 public:
  TextSearcher(std::string_view what, int flags, const CharClassTable& classes = DefaultCharClassTable());

  // The first match that starts at or after `from` and ends at or before
  // `to` (clamped to the text); none for an empty find text.
  TextMatch Next(std::string_view text, size_t from, size_t to = std::string_view::npos) const;
  // The end of a match that starts exactly at p and ends by `to`, or npos.
  size_t MatchAt(std::string_view text, size_t p, size_t to) const;
  bool empty() const { return what_.empty(); }
  int flags() const { return flags_; }
  // Looks first for the find text's byte that is rarest in `sample` (a
  // text like those to be searched); the matches found stay the same.
  void TuneTo(std::string_view sample);

 private:
  size_t MatchCaselessAt(std::string_view text, size_t p, size_t to) const;

  std::string what_;
  int flags_;
  const CharClassTable& classes_;
  bool caseless_;
  // The find text folded, one code point each; when it is all ASCII, its
  // bytes lower-cased.
  std::vector<char32_t> folded_;
  bool asciiText_ = false;
  std::string lowered_;
  // Bytes a match can begin with.
  std::array<bool, 256> first_{};
  // Where the search looks first when every match has the find text's
  // length (letter case counts, or the find text is ASCII): the place of its
  // rarest byte, and that byte in both letter cases.
  // By `counts` of a sample when given, else by how often bytes stand in
  // source text at large.
  void ChooseAnchor(const std::string& bytes, const std::array<size_t, 256>* counts = nullptr);
  size_t anchor_ = 0;
  char anchorLower_ = 0, anchorUpper_ = 0;
};

// The bytes of a closed file as its editor shows them (`text`, a view into
// `buffer`, which the caller may reuse from file to file): the three bytes
// EF BB BF of a UTF-8 mark are left out when the file starts with them, any
// other start is kept. False when the file cannot be read; only regular
// files are read (a device or pipe named like a source is never opened).
bool ReadFileForSearch(const wxString& path, std::string& buffer, std::string_view& text);
// The same into `bytes` (a copy of the text).
bool ReadFileForSearch(const wxString& path, std::string& bytes);

// Every hit of `searcher` in the data of one file, appended in order;
// overlapping hits count (the walk goes on one byte after each hit's
// start). `lineBase` is the number of the first line; with `withLineText`
// each hit carries the whole line that holds it, with its line feed when
// it has one.
void FindHitsInBytes(std::string_view data, const wxString& path, const TextSearcher& searcher, int lineBase,
                     bool withLineText, std::vector<FIND_RESULT>& out);

// Appends the searchable files directly inside `folder` (sub-folders are not
// entered), in the order the file system lists them: names (blanks trimmed)
// ending in ".q" (case counts), ".xml" or ".qwin" (case does not count).
// Only regular files are listed. An empty folder name lists nothing.
void CollectProjectSourceFiles(const wxString& folder, std::vector<wxString>& files);

// The closed-file searches of find next and replace: every hit of `text` in
// each file, lines counted from 1, no line text; both options honoured.
// Unreadable or missing files are skipped. Always true.
bool FindAllInFileOnDisk(const std::vector<wxString>& paths, const wxString& text, int flags,
                         std::vector<FIND_RESULT>& out);
// The same search for the XML texts of a project.
bool FindAllInXmlFileOnDisk(const std::vector<wxString>& paths, const wxString& text, int flags,
                            std::vector<FIND_RESULT>& out);
// The closed-file search of find all: lines counted from 0, each hit with
// the line that holds it as it stands in the file. Always true.
bool FindAllInFileBytes(int flags, const CharClassTable& classes, const std::vector<wxString>& paths,
                        const wxString& text, std::vector<FIND_RESULT>& out);
