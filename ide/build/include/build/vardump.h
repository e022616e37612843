// The variables dump of a paused script, as the debugger side hands it to the
// variables list: fields, each ended by a two-unit end mark; an array's
// elements bracketed by a second two-unit mark. The local dump (from the
// program on this machine) is UTF-16 with the marks U+00A5 U+00A6 and
// U+00A9 U+00AA; the device dump (from the phone) is bytes with the marks
// A5 A6 and A9 AA, UTF-8 fields, and a header of two fields (file path and
// 1-based line). A zero unit, or the end of the buffer, ends the dump.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One array variable of a dump: its name and elements.
struct VAR_ARRAY {
  std::u16string name;
  std::vector<std::u16string> elements;
};

struct VarDumpRow {
  std::u16string name, type, value;
  bool isArray = false;  // a complete array: its elements are in the arrays
};

struct VarDump {
  std::vector<VarDumpRow> rows;
  std::vector<VAR_ARRAY> arrays;
  bool hasArray = false;  // some complete array was read
  // Device dumps only: the header, and whether both of its fields were complete.
  bool headerComplete = false;
  std::u16string path;
  int line = 0;
};

// The type text of arrays.
extern const std::u16string kVarArrayType;

VarDump ParseLocalDump(std::u16string_view text);
VarDump ParseDeviceDump(std::string_view bytes);

// Integer types for the hexadecimal display: "int" and "整型".
bool IsIntegerVarType(std::u16string_view type);
// Decimal text -> "#" and the 32-bit value in lower-case hexadecimal (-5 gives
// "#fffffffb"); text that does not start with a number counts as 0.
std::u16string DecimalToHexDisplay(std::u16string_view value);
// "#ff" -> "255": the text after its first character read as hexadecimal (0 when
// unreadable), shown as a signed 32-bit decimal.
std::u16string HexDisplayToDecimal(std::u16string_view value);
// Reads a decimal integer as the C library's atoi does: leading blanks, an
// optional sign, digits up to the first other character; 0 when there is none.
// Values beyond 32 bits are held at the nearest limit.
int ReadDecimalInt(std::u16string_view text);
