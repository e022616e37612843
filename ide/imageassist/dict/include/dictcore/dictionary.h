// The character dictionary: one dot-matrix glyph per entry, the file that
// holds them in the Android form (EF BB BF, then UTF-8) or the PC form (code
// page 936), and the dictionary page's state without its window: the
// dictionary, the extracted list, the dictionary path and the platform flag.
// The page passes which platform radio is chosen; the list box, the radios
// and the preview that show the state are the page's. Toolkit-free; one
// thread at a time per page state.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qk::dict {

// One glyph. The key is (matrix, height, points); the name takes no part in
// equality.
struct DictEntry {
  std::u16string name;
  std::u16string matrix;  // upper-case hexadecimal digits
  std::u16string points;  // "0.0." and the count of white pixels
  std::u16string height;  // decimal
};

// Case-insensitive comparison of whole texts.
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
// Equal keys: matrix, height and points each equal with case ignored.
bool SameKey(const DictEntry& a, const DictEntry& b);
bool SameKey(const DictEntry& a, std::u16string_view matrix, std::u16string_view height, std::u16string_view points);

// The list box's form: name|points|height|matrix.
std::u16string ListForm(const DictEntry& entry);
// The file line without its CR LF: matrix$name$points$height.
std::u16string FileLine(const DictEntry& entry);

// The platform flag: which form the dictionary file is written in.
constexpr int kPlatformAndroid = 0;
constexpr int kPlatformPc = 1;
// Which of the page's two platform radios is selected.
enum class PlatformRadio { None, Android, Pc };

// The lines the reader keeps hold fewer bytes than this before their LF.
constexpr size_t kLineBufferBytes = 1024;

// The entries of a dictionary file's bytes, in file order, and the platform
// flag the bytes say (Android after EF BB BF, else PC). Lines of 6 bytes or
// fewer, of kLineBufferBytes or more, without a "$" or without their LF are
// dropped; every CR is removed; a zero byte ends its line's text.
std::vector<DictEntry> ParseDictionary(std::string_view bytes, int& platform);
// The whole file in the form of `platform`.
std::string EncodeDictionary(const std::vector<DictEntry>& dictionary, int platform);

// Reads a dictionary file without changing it: false when it is missing or
// cannot be read (then `dictionary` is empty and `platform` unchanged).
bool ReadDictionaryFile(const std::string& path, std::vector<DictEntry>& dictionary, int& platform);

// The dictionary page's state.
struct DictionaryPage {
  std::vector<DictEntry> dictionary;  // the current file's entries
  std::vector<DictEntry> extracted;   // the latest extraction, never two equal
  std::string path;                   // the dictionary file
  int platform = kPlatformAndroid;
};

// The flag from the radios: Android or PC when one is selected, else unchanged.
void TakePlatformFromRadios(DictionaryPage& page, PlatformRadio radios);

enum class LoadResult {
  NoPath,       // the path is empty: nothing done
  Loaded,       // read and written back normalised
  Unreadable,   // the file could not be created or read: the dictionary is
                // empty and the file was left as it was
  WriteFailed,  // read, but writing it back failed: the old file stays
};
// Reads the file at the page's path (created empty when missing) into the
// dictionary, sets the flag from its first bytes, then writes it back in the
// radios' form.
LoadResult LoadDictionary(DictionaryPage& page, PlatformRadio radios);
// Writes the whole dictionary to the page's path in the form of the flag
// taken from the radios, replacing the file in one step. True when it was
// written or the path is empty; false keeps the old file.
bool SaveDictionary(DictionaryPage& page, PlatformRadio radios);
// The same to `chosenPath` (the page's save dialog chose it); the page's path
// stays. False when it could not be written.
bool SaveDictionaryAs(DictionaryPage& page, PlatformRadio radios, const std::string& chosenPath);

// Recode the file at `path` as a whole into the Android or the PC form. A
// missing file, one of 2 bytes or fewer and one already in the form are left
// alone (true); false when it could not be read or written (the old file
// stays).
bool ConvertToAndroid(const std::string& path);
bool ConvertToPc(const std::string& path);

// Puts a named entry into the dictionary: an equal entry with another name
// (case ignored) is replaced in place, one with the same name is left, a new
// key is appended. The caller writes the file.
void StoreDictionaryEntry(DictionaryPage& page, DictEntry entry);
// The name of the first dictionary entry with this key; empty when none.
std::u16string FindEntryName(const DictionaryPage& page, std::u16string_view matrix, std::u16string_view height,
                             std::u16string_view points);
// Appends a glyph to the extracted list, named after its dictionary entry,
// unless the list holds an equal one.
void AddExtracted(DictionaryPage& page, std::u16string matrix, std::u16string height, std::u16string points);

// Tests: reads of dictionary files fail (any user may run the tests, so file
// permissions cannot be relied on), or writes of them fail.
void SetDictionaryReadFailsForTests(bool fails);
void SetDictionaryWriteFailsForTests(bool fails);

}  // namespace qk::dict
