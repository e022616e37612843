#include "dictcore/pagelogic.h"

#include <dlfcn.h>

#include <cstdio>

#include "dictcore/matrix.h"

namespace qk::dict {

namespace {

std::u16string Ascii(const char* text) {
  std::u16string out;
  for (const char* p = text; *p; ++p) out += static_cast<char16_t>(static_cast<unsigned char>(*p));
  return out;
}

}  // namespace

uint32_t RowColour(std::u16string_view colourText) { return ReadHex(colourText) & 0xFFFFFFu; }

std::u16string BuildColourDescription(const std::vector<ColourRow>& rows) {
  std::u16string out;
  for (const ColourRow& row : rows) {
    if (!row.enabled) continue;
    if (!out.empty()) out += u'|';
    out += row.colour;
    out += u'-';
    out += row.tolerance;
  }
  return out;
}

std::u16string RegionText(const ScreenRect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d ", r.left, r.top, r.right, r.bottom);
  char size[48];
  std::snprintf(size, sizeof size, "[%d,%d]", r.right - r.left, r.bottom - r.top);
  return Ascii(text) + u"宽高" + Ascii(size);
}

std::u16string RangeText(const ScreenRect& r) {
  char text[96];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
  return Ascii(text);
}

ScreenRect ToClient(const ScreenRect& r, int originX, int originY) {
  if (r.left == -1 && r.top == -1 && r.right == -1 && r.bottom == -1) return r;
  return {r.left - originX, r.top - originY, r.right - originX, r.bottom - originY};
}

std::optional<double> AcceptSimilarity(std::u16string_view text) {
  static const std::pair<std::u16string_view, double> kAccepted[] = {
      {u"1.0", 1.0}, {u"1", 1.0}, {u"0.9", 0.9}, {u"0.8", 0.8}, {u"0.7", 0.7}, {u"0.6", 0.6}, {u"0.5", 0.5}};
  const std::u16string_view t = TrimBlanks(text);
  for (const auto& [accepted, value] : kAccepted)
    if (t == accepted) return value;
  return std::nullopt;
}

std::u16string TestColourDescription(std::u16string_view description) {
  const std::u16string_view t = TrimBlanks(description);
  return t.empty() ? std::u16string(u"000000-000000") : std::u16string(t);
}

std::u16string_view ListItemMatrix(std::u16string_view item) {
  const size_t bar = item.rfind(u'|');
  return TrimBlanks(bar == std::u16string_view::npos ? item : item.substr(bar + 1));
}

image::RgbPicture MatrixPreview(std::u16string_view matrix) {
  std::vector<bool> bits;
  bits.reserve(matrix.size() * 4);
  for (char16_t c : matrix) {
    // Upper-case digits only: the matrices are written so.
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) continue;
    const int v = HexDigitValue(c);
    for (int b = 3; b >= 0; --b) bits.push_back((v >> b) & 1);
  }
  const int columns = static_cast<int>(bits.size() / kMatrixRows);
  image::RgbPicture out;
  if (columns == 0) return out;
  constexpr int kDot = 8;
  out = image::RgbPicture::Filled(kDot * columns, kDot * kMatrixRows, 0x808080);
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < kMatrixRows; ++r) {
      const bool set = bits[static_cast<size_t>(c) * kMatrixRows + r];
      for (int y = 0; y < kDot; ++y)
        for (int x = 0; x < kDot; ++x) {
          // The grid's white lines lie on the first row and column of each dot.
          const uint32_t colour = (x == 0 || y == 0) ? 0xFFFFFF : set ? 0x000000 : 0x808080;
          out.SetPixel(kDot * c + x, kDot * r + y, colour);
        }
    }
  return out;
}

std::optional<std::u16string> NameListItem(DictionaryPage& page, ShownList shown, size_t index,
                                           const std::u16string& name) {
  DictEntry entry;
  if (shown == ShownList::Dictionary) {
    if (index >= page.dictionary.size()) return std::nullopt;
    entry = page.dictionary[index].ToEntry();
  } else {
    if (index >= page.extracted.size()) return std::nullopt;
    entry = page.extracted[index];
  }
  entry.name = name;
  std::u16string item = ListForm(entry);
  StoreDictionaryEntry(page, std::move(entry));
  return item;
}

DeleteOutcome DeleteListItems(DictionaryPage& page, ShownList shown, const std::vector<size_t>& selected,
                              size_t items) {
  DeleteOutcome out;
  if (selected.empty()) return out;
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    const size_t i = *it;
    // Item i is entry i of the collection: that entry goes, so that list and
    // collection stay in step also when the dictionary holds equal entries.
    if (shown == ShownList::Dictionary) {
      if (i < page.dictionary.size()) {
        page.dictionary.erase(i);
        out.dictionaryChanged = true;
      }
    } else if (i < page.extracted.size()) {
      page.extracted.erase(page.extracted.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // The item after the last selected one, or the new last item when the
  // last selected one was the list's last.
  const size_t last = selected.back(), deleted = selected.size();
  if (items == deleted) return out;
  out.select = static_cast<int>(last + 1 == items ? last - deleted : last - deleted + 1);
  return out;
}

namespace {

// The library for one call: loaded by its full path, unloaded at the end.
class Library {
 public:
  explicit Library(const std::string& path) : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (handle_) dlclose(handle_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  void* Find(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

 private:
  void* handle_;
};

using OcrFunction = int (*)(const char16_t*, const char16_t*, const char16_t*, double, char16_t*, int);
using FindTextFunction = int (*)(const char16_t*, const char16_t*, const char16_t*, const char16_t*, double,
                                 char16_t*, int);

// The buffer's text up to its first zero; its last unit is a zero whatever
// the library wrote.
std::u16string ResultOf(std::vector<char16_t>& buffer) {
  buffer.back() = 0;
  return std::u16string(buffer.data());
}

}  // namespace

std::optional<std::u16string> RunLibraryOcr(const std::string& libraryPath, const RecognitionInputs& in) {
  Library library(libraryPath);
  auto ocr = reinterpret_cast<OcrFunction>(library.Find("ocr"));
  if (!ocr) return std::nullopt;
  std::vector<char16_t> buffer(kRecognitionUnits, 0);
  ocr(in.range.c_str(), in.dictionaryPath.c_str(), in.colours.c_str(), in.similarity, buffer.data(),
      kRecognitionUnits);
  return ResultOf(buffer);
}

std::optional<std::u16string> RunLibraryFindText(const std::string& libraryPath, const RecognitionInputs& in) {
  Library library(libraryPath);
  auto findtext = reinterpret_cast<FindTextFunction>(library.Find("findtext"));
  if (!findtext) return std::nullopt;
  std::vector<char16_t> buffer(kRecognitionUnits, 0);
  findtext(in.range.c_str(), in.dictionaryPath.c_str(), in.text.c_str(), in.colours.c_str(), in.similarity,
           buffer.data(), kRecognitionUnits);
  return ResultOf(buffer);
}

}  // namespace qk::dict
