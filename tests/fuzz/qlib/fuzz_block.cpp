// The block reader over any bytes: as a whole block and as a bare payload
// (so the payload reader and the verifier see inputs past the checksums).
// Whatever the verifier accepts must run without harm.
#include <cstdint>
#include <string>

#include "block_payload.h"
#include "fuzz_run.h"
#include "qlib/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::shared_ptr<qlib::Program> program;
  std::u16string error;
  if (size > 0 && qlib::DecodeBlock(data, size, data[size > 7 ? 7 : 0], program, error))
    fuzz::RunBounded(*program);
  if (qlib::DecodeBlockPayload(data, size, program)) fuzz::RunBounded(*program);
  return 0;
}
