// The payload of a compiled block without its header, for the fuzz target
// that feeds the payload reader and the verifier directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace qlib {

struct Program;

// Reads and verifies a payload; false when it is malformed or fails the checks.
bool DecodeBlockPayload(const uint8_t* data, size_t size, std::shared_ptr<Program>& program);

}  // namespace qlib
