#include "catalogue_xml.h"

#include "platform/fileio.h"
#include "platform/text.h"

#include <filesystem>
#include <system_error>

namespace catalogue_xml {

namespace {

// XML 1.0 allows tab, line feed and carriage return as the only characters
// below U+0020.
bool HasForbiddenControl(std::string_view utf8) {
  for (unsigned char c : utf8) {
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
  }
  return false;
}

// UTF-16 after its byte-order mark -> UTF-8; false for an odd byte count or an
// unpaired surrogate.
bool Utf16ToUtf8(std::string_view bytes, bool bigEndian, std::string& out) {
  if (bytes.size() % 2 != 0) return false;
  std::u16string wide;
  wide.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
    wide.push_back(static_cast<char16_t>(bigEndian ? (b0 << 8) | b1 : (b1 << 8) | b0));
  }
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char16_t u = wide[i];
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 >= wide.size() || wide[i + 1] < 0xDC00 || wide[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return false;
    }
  }
  out = WideToUtf8(wide);
  return true;
}

bool IsText(pugi::xml_node n) {
  return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

}  // namespace

bool ReadCatalogueFile(const std::string& path, std::string& bytes) {
  std::error_code ec;
  const std::filesystem::path p(path);
  if (!std::filesystem::is_regular_file(p, ec)) return false;
  const auto size = std::filesystem::file_size(p, ec);
  if (ec || size > kMaxCatalogueBytes) return false;
  if (!qk::ReadWholeFile(path, bytes)) return false;
  // The file may have grown between the size check and the read.
  return bytes.size() <= kMaxCatalogueBytes;
}

bool ParseDocument(std::string_view bytes, pugi::xml_document& doc) {
  std::string converted;
  std::string_view utf8 = bytes;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE) {
    if (!Utf16ToUtf8(bytes.substr(2), false, converted)) return false;
    utf8 = converted;
  } else if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
             static_cast<unsigned char>(bytes[1]) == 0xFF) {
    if (!Utf16ToUtf8(bytes.substr(2), true, converted)) return false;
    utf8 = converted;
  } else if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    utf8 = bytes.substr(3);
  }
  if (!IsValidUtf8(utf8) || HasForbiddenControl(utf8)) return false;

  // As a fragment pugixml keeps text found outside the root, so it can be
  // refused below instead of being dropped silently.
  const pugi::xml_parse_result result =
      doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default | pugi::parse_fragment,
                      pugi::encoding_utf8);
  if (!result) return false;
  int elements = 0;
  for (pugi::xml_node n : doc.children()) {
    if (n.type() == pugi::node_element) ++elements;
    if (IsText(n)) return false;
  }
  return elements == 1;
}

std::string TextContent(pugi::xml_node element) {
  std::string text;
  pugi::xml_node n = element.first_child();
  while (n) {
    if (IsText(n)) text += n.value();
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && n != element && !n.next_sibling()) n = n.parent();
    if (!n || n == element) break;
    n = n.next_sibling();
  }
  return text;
}

std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  std::size_t run = 0;  // start of the text not yet copied
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') continue;
    out.append(text, run, i - run);
    out += "\r\n";
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    run = i + 1;
  }
  out.append(text, run, std::string_view::npos);
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace catalogue_xml
