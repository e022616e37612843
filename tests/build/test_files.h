// Small fixtures shared by the build tests: a fake stub program with its own
// version block, .ico files and reading resources back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resources.h"

namespace qk::buildtest {

// Little-endian number bytes.
std::string Le(uint64_t v, int bytes);

// The default version block, as the stub gets it when it is linked.
std::string DefaultVersionBlock();

// Writes a fake stub program: code bytes followed by a resource table with the
// default version block ("#16"/1/2052). Mode 0755.
void WriteFakeStub(const std::string& path, const std::string& code = "\x7f" "ELF fake stub code");

// An .ico file with the given images (each image's bytes as they stand).
std::string MakeIco(const std::vector<std::string>& images);

std::vector<qk::res::Resource> ResourcesOf(const std::string& path);
const qk::res::Resource* Find(const std::vector<qk::res::Resource>& t, int type, uint32_t id, uint16_t lang = 2052);

}  // namespace qk::buildtest
