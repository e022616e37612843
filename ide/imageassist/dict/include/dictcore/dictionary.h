// The character dictionary: one dot-matrix glyph per entry, the file that
// holds them in the Android form (EF BB BF, then UTF-8) or the PC form (code
// page 936), and the dictionary page's state without its window: the
// dictionary, the extracted list, the dictionary path and the platform flag.
// The page passes which platform radio is chosen; the list box, the radios
// and the preview that show the state are the page's. Toolkit-free; one
// thread at a time per page state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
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

// One entry's four texts seen in place: an entry of a Dictionary or a
// DictEntry. It stays valid while what it views is unchanged.
class DictEntryView {
 public:
  DictEntryView(std::u16string_view name, std::u16string_view matrix, std::u16string_view points,
                std::u16string_view height)
      : name_(name), matrix_(matrix), points_(points), height_(height) {}
  DictEntryView(const DictEntry& e) : DictEntryView(e.name, e.matrix, e.points, e.height) {}  // NOLINT: implicit

  std::u16string_view name() const { return name_; }
  std::u16string_view matrix() const { return matrix_; }
  std::u16string_view points() const { return points_; }
  std::u16string_view height() const { return height_; }
  // A copy that owns its texts.
  DictEntry ToEntry() const;

 private:
  std::u16string_view name_, matrix_, points_, height_;
};

// The entries of a dictionary file, held as one text with the places of each
// entry's fields, so that a large file loads without an allocation per entry.
// Changing an entry writes its new texts after the others; views of entries
// stay valid until the dictionary changes.
class Dictionary {
 public:
  Dictionary() = default;
  Dictionary(std::initializer_list<DictEntry> entries);  // NOLINT: implicit, as a vector's list

  size_t size() const { return records_.size(); }
  bool empty() const { return records_.empty(); }
  DictEntryView operator[](size_t i) const;

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = DictEntryView;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = DictEntryView;
    const_iterator(const Dictionary* d, size_t i) : d_(d), i_(i) {}
    DictEntryView operator*() const { return (*d_)[i_]; }
    const_iterator& operator++() { ++i_; return *this; }
    bool operator==(const const_iterator& o) const { return i_ == o.i_; }
    bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

   private:
    const Dictionary* d_;
    size_t i_;
  };
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, records_.size()}; }

  // Appends an entry (it may be one of this dictionary's own).
  void push_back(DictEntryView entry);
  // Gives entry `i` new texts (they may be this dictionary's own).
  void Replace(size_t i, DictEntryView entry);
  // Removes entry `i`; the entries after it move up.
  void erase(size_t i);
  void clear();

 private:
  friend class DictionaryReader;
  // Where each field's text stands: matrix, name, points, height.
  struct Record {
    uint32_t begin[4];
    uint32_t size[4];
  };
  // Text units left uninitialised until written, so that the reader writes
  // each unit once.
  struct Unit {
    char16_t c;
    Unit() {}  // NOLINT: no initialisation
    Unit(char16_t u) : c(u) {}  // NOLINT: implicit
  };
  Record Write(DictEntryView entry);
  std::u16string_view Field(const Record& r, int field) const {
    return {reinterpret_cast<const char16_t*>(text_.data()) + r.begin[field], r.size[field]};
  }

  std::vector<Unit> text_;
  std::vector<Record> records_;
};

// Case-insensitive comparison of whole texts.
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
// Equal keys: matrix, height and points each equal with case ignored.
bool SameKey(DictEntryView a, DictEntryView b);
bool SameKey(DictEntryView a, std::u16string_view matrix, std::u16string_view height, std::u16string_view points);

// The list box's form: name|points|height|matrix.
std::u16string ListForm(DictEntryView entry);
// The file line without its CR LF: matrix$name$points$height.
std::u16string FileLine(DictEntryView entry);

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
Dictionary ParseDictionary(std::string_view bytes, int& platform);
// The whole file in the form of `platform`.
std::string EncodeDictionary(const Dictionary& dictionary, int platform);

// Reads a dictionary file without changing it: false when it is missing or
// cannot be read (then `dictionary` is empty and `platform` unchanged).
bool ReadDictionaryFile(const std::string& path, Dictionary& dictionary, int& platform);

// The dictionary page's state.
struct DictionaryPage {
  Dictionary dictionary;              // the current file's entries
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
