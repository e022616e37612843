// The XML reading shared by the catalogue loaders: a strict front door to
// pugixml (which on its own accepts several roots, text outside the root and
// forbidden characters), the text content of an element, and the small text
// helpers the queries use.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace catalogue_xml {

// Files larger than this are refused rather than read into memory.
constexpr std::size_t kMaxCatalogueBytes = 64u << 20;

// Reads a whole catalogue file; false when it is missing, unreadable, not a
// regular file or larger than kMaxCatalogueBytes.
bool ReadCatalogueFile(const std::string& path, std::string& bytes);

// Parses `bytes` into `doc`; true only for a well-formed document: UTF-8
// (optionally with its byte-order mark) or UTF-16 with a byte-order mark, no
// character XML forbids, no parse error, exactly one root element and no text
// outside it.
bool ParseDocument(std::string_view bytes, pugi::xml_document& doc);

// The element's text content: all character data and CDATA below it, in
// document order (walked without recursion, so deep nesting is harmless).
std::string TextContent(pugi::xml_node element);

// Every line end ("\n", "\r" or "\r\n") written as "\r\n".
std::string WithCrLf(std::string_view text);

// Equal after folding ASCII A-Z to a-z.
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace catalogue_xml
