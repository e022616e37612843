// Runs every file given (or every file inside a given folder) through a fuzz
// target once. Lets ctest replay the saved corpus without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static int RunFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return 1;
}

int main(int argc, char** argv) {
  int n = 0;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path p(argv[i]);
    if (std::filesystem::is_directory(p)) {
      for (auto& e : std::filesystem::recursive_directory_iterator(p))
        if (e.is_regular_file()) n += RunFile(e.path());
    } else if (std::filesystem::exists(p)) {
      n += RunFile(p);
    }
  }
  // Always also try the empty input and a few edge bytes.
  const uint8_t edge[] = {0x00, 0xFF, 0xFE, 0xEF, 0xBB, 0xBF, '<', '{'};
  LLVMFuzzerTestOneInput(nullptr, 0);
  for (size_t len = 1; len <= sizeof edge; ++len) LLVMFuzzerTestOneInput(edge, len);
  std::printf("replayed %d corpus files\n", n);
  return 0;
}
