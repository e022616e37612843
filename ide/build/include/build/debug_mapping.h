// The block shared between the environment and a debugged program, the names
// of the shared objects, and the helpers both sides use on it.
//
// The environment creates "FMapdebuger<pid>" (this block), the events
// "LibEdebuger<pid>" (a command is ready) and "WinEdebuger<pid>" (the program
// stopped), with its own process id, and starts the program with the single
// argument "debuger<pid>". The order of writes and signals is the whole
// synchronisation: fields first, then the event.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qlib/qlib.h"

namespace qk::build {

constexpr int kDebugMaxBreakpoints = 256;
constexpr int32_t DEBUG_CMD_STEP = 1;      // run one statement and stop (F8)
constexpr int32_t DEBUG_CMD_CONTINUE = 2;  // run to the next breakpoint (F7)

struct DEBUG_MAPPING {
  uint32_t hwndIde;          // the environment's receiver of prints (its process id here)
  int32_t command;           // DEBUG_CMD_STEP or DEBUG_CMD_CONTINUE; 0 until the first step
  int32_t breakpointCount;   // valid entries in breakpoints, 0 to 256
  MyBreakPointInfo breakpoints[kDebugMaxBreakpoints];  // paths lower-cased, lines from 1
  MyBreakPointInfo pausedAt;  // where the program stopped, path in its own case
  int32_t reserved;          // -1, set at creation
  uint32_t variablesText;    // address of the variables text in the program
  int32_t variablesBytes;    // its length in bytes; 0 or less: no variables
};
static_assert(sizeof(DEBUG_MAPPING) == 134692, "the debugger block is 134692 bytes");
static_assert(offsetof(DEBUG_MAPPING, hwndIde) == 0);
static_assert(offsetof(DEBUG_MAPPING, command) == 4);
static_assert(offsetof(DEBUG_MAPPING, breakpointCount) == 8);
static_assert(offsetof(DEBUG_MAPPING, breakpoints) == 12);
static_assert(offsetof(DEBUG_MAPPING, pausedAt) == 134156);
static_assert(offsetof(DEBUG_MAPPING, reserved) == 134680);
static_assert(offsetof(DEBUG_MAPPING, variablesText) == 134684);
static_assert(offsetof(DEBUG_MAPPING, variablesBytes) == 134688);

// "FMapdebuger<pid>", "LibEdebuger<pid>", "WinEdebuger<pid>", "debuger<pid>".
std::string DebugMappingName(int environmentPid);
std::string CommandEventName(int environmentPid);
std::string StopEventName(int environmentPid);
std::string DebuggerCommandLine(int environmentPid);

// A new block's fixed fields: the receiver at offset 0 and -1 at offset 134680.
void InitDebugMapping(DEBUG_MAPPING& block, uint32_t receiver);

// The largest variables or print text the environment takes from a program.
constexpr size_t kMaxDebugTextBytes = 16u << 20;
// A byte count from the program made safe to read: at most the cap, even.
size_t SafeDebugTextBytes(int64_t bytes);

// A path lower-cased the way breakpoint keys are (paths compared without
// regard to case, as the system does).
std::u16string LowerCasePath(std::u16string_view path);

// The breakpoint test of a debugged program: is (lower-cased path, line) in
// the block's table? The count is clamped to the table, and records are read
// no further than their end.
bool HasBreakpoint(const DEBUG_MAPPING& block, std::u16string_view lowerPath, int line);

// A printed text as output lines: trimmed at both ends; each part before a line
// feed is a line (a carriage return before it stays), the rest trimmed again;
// what is left is the last line, also when empty.
std::vector<std::u16string> SplitPrintText(std::u16string_view text);

}  // namespace qk::build
