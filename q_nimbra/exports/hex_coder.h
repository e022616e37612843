// Hexadecimal text of bytes (upper-case digits, no separators) and back, coded
// by table. Decoding reads upper- and lower-case digits, skips every other
// character and drops a trailing lone digit, as the dependency's decoder does.
#pragma once

#include <string>
#include <string_view>

namespace qn {

void HexEncodeAppend(std::string_view bytes, std::string& out);
// Writes the 2 * bytes.size() digits at out.
void HexEncodeTo(std::string_view bytes, char* out);
void HexEncodeTo(std::string_view bytes, char16_t* out);
std::string HexEncode(std::string_view bytes);
std::string HexDecode(std::string_view text);

}  // namespace qn
