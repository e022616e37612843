// The utility exports beside the raw library calls they are built on, on the
// same data in the same run: SHA-256 and AES of 64 MiB, jsonparse of a 20 MB
// document, Base64 of 64 MiB.
#include <benchmark/benchmark.h>

#include <cryptopp/aes.h>
#include <cryptopp/base64.h>
#include <cryptopp/files.h>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/modes.h>
#include <cryptopp/sha.h>
#include <rapidjson/document.h>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "exports/base64_coder.h"
#include "q_nimbra_win32.h"

namespace {

constexpr size_t kMiB = 1024 * 1024;

// Freed memory stays with the process and large blocks come from the heap,
// so no run pays page faults that another run was spared: the figures
// compare the work, not the allocator's state.
const bool kSteadyHeap = [] {
  mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
  return true;
}();
constexpr size_t kBulk = 64 * kMiB;

// 64 MiB of printable ASCII, the common case of a script's text.
const std::string& Text() {
  static const std::string text = [] {
    std::string t(kBulk, 'a');
    std::mt19937_64 rng(1);
    for (char& c : t) c = static_cast<char>(' ' + rng() % 95);
    return t;
  }();
  return text;
}

const std::string& TextFile() {
  static const std::string path = [] {
    const std::string p = (std::filesystem::temp_directory_path() / "qn_bench_64m.bin").string();
    std::ofstream(p, std::ios::binary) << Text();
    std::atexit([] { std::filesystem::remove(std::filesystem::temp_directory_path() / "qn_bench_64m.bin"); });
    return p;
  }();
  return path;
}

// About 20 MB of records with strings, integers, doubles, booleans and arrays.
const std::string& JsonText() {
  static const std::string text = [] {
    std::string t = "[";
    std::mt19937 rng(2);
    char buf[256];
    for (int i = 0; t.size() < 20 * 1000 * 1000; ++i) {
      std::snprintf(buf, sizeof buf,
                    "%s{\"id\":%d,\"name\":\"item %d of the catalogue\",\"price\":%d.%02d,"
                    "\"stock\":%u,\"active\":%s,\"tags\":[\"a%d\",\"b%d\",%d],\"owner\":null}",
                    i ? "," : "", i, i, static_cast<int>(rng() % 1000), static_cast<int>(rng() % 100),
                    static_cast<unsigned>(rng()), rng() % 2 ? "true" : "false", i % 17, i % 29,
                    static_cast<int>(rng() % 100000));
      t += buf;
    }
    return t + "]";
  }();
  return text;
}

void Bytes(benchmark::State& state, size_t n) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * n));
}

// ---- SHA-256 ---------------------------------------------------------------

void Sha256Raw(benchmark::State& state) {
  const std::string& t = Text();
  for (auto _ : state) {
    std::string hex;
    CryptoPP::SHA256 hash;
    CryptoPP::StringSource(t, true,
                           new CryptoPP::HashFilter(hash, new CryptoPP::HexEncoder(
                                                              new CryptoPP::StringSink(hex), true)));
    benchmark::DoNotOptimize(hex);
  }
  Bytes(state, kBulk);
}

void Sha256Export(benchmark::State& state) {
  const std::string& t = Text();
  char out[65];
  for (auto _ : state) benchmark::DoNotOptimize(sha256(t.c_str(), out, sizeof out));
  Bytes(state, kBulk);
}

void Sha256FileRaw(benchmark::State& state) {
  const std::string& path = TextFile();
  for (auto _ : state) {
    std::string hex;
    CryptoPP::SHA256 hash;
    CryptoPP::FileSource(path.c_str(), true,
                         new CryptoPP::HashFilter(hash, new CryptoPP::HexEncoder(
                                                            new CryptoPP::StringSink(hex), true)),
                         true);
    benchmark::DoNotOptimize(hex);
  }
  Bytes(state, kBulk);
}

void Sha256FileExport(benchmark::State& state) {
  const std::string& path = TextFile();
  char out[65];
  for (auto _ : state) benchmark::DoNotOptimize(sha256file(path.c_str(), out, sizeof out));
  Bytes(state, kBulk);
}

// ---- AES -----------------------------------------------------------------------

const CryptoPP::byte kKey[16] = {'b', 'e', 'n', 'c', 'h'};
const CryptoPP::byte kIv[16] = {};

void AesRaw(benchmark::State& state) {
  const std::string& t = Text();
  for (auto _ : state) {
    std::string hex;
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption mode(kKey, 16, kIv);
    CryptoPP::StringSource(
        t, true,
        new CryptoPP::StreamTransformationFilter(
            mode, new CryptoPP::HexEncoder(new CryptoPP::StringSink(hex), true)));
    benchmark::DoNotOptimize(hex);
  }
  Bytes(state, kBulk);
}

// The cipher alone, without the hexadecimal text the export gives.
void AesBareRaw(benchmark::State& state) {
  const std::string& t = Text();
  for (auto _ : state) {
    std::string cipher;
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption mode(kKey, 16, kIv);
    CryptoPP::StringSource(t, true,
                           new CryptoPP::StreamTransformationFilter(mode, new CryptoPP::StringSink(cipher)));
    benchmark::DoNotOptimize(cipher);
  }
  Bytes(state, kBulk);
}

void AesExport(benchmark::State& state) {
  const std::string& t = Text();
  std::vector<char> out(2 * kBulk + 64);
  for (auto _ : state)
    benchmark::DoNotOptimize(aesencrypt(t.c_str(), "bench", out.data(), static_cast<uint32_t>(out.size())));
  Bytes(state, kBulk);
}

void AesFileRaw(benchmark::State& state) {
  const std::string& path = TextFile();
  const std::string dst = path + ".raw.enc";
  for (auto _ : state) {
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption mode(kKey, 16, kIv);
    CryptoPP::FileSource(path.c_str(), true,
                         new CryptoPP::StreamTransformationFilter(
                             mode, new CryptoPP::FileSink(dst.c_str(), true)),
                         true);
  }
  std::filesystem::remove(dst);
  Bytes(state, kBulk);
}

void AesFileExport(benchmark::State& state) {
  const std::string& path = TextFile();
  const std::string dst = path + ".export.enc";
  for (auto _ : state) benchmark::DoNotOptimize(aesencryptfile(path.c_str(), dst.c_str(), "bench"));
  std::filesystem::remove(dst);
  Bytes(state, kBulk);
}

// ---- JSON ----------------------------------------------------------------------

void JsonParseRaw(benchmark::State& state) {
  const std::string& t = JsonText();
  for (auto _ : state) {
    rapidjson::Document d;
    d.Parse(t.c_str());
    benchmark::DoNotOptimize(d.HasParseError());
  }
  Bytes(state, t.size());
}

void JsonParseExport(benchmark::State& state) {
  const std::string& t = JsonText();
  for (auto _ : state) {
    const uint32_t h = jsonparse(t.c_str());
    benchmark::DoNotOptimize(h);
    jsonfree(h);
  }
  Bytes(state, t.size());
}

// ---- Base64 --------------------------------------------------------------------

void Base64EncodeCryptopp(benchmark::State& state) {
  const std::string& t = Text();
  for (auto _ : state) {
    std::string out;
    CryptoPP::StringSource(t, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(out), false));
    benchmark::DoNotOptimize(out);
  }
  Bytes(state, kBulk);
}

// The table-driven coder into a buffer that is already there (a fresh
// 85 MB string per call would measure the page faults instead).
void Base64EncodeCoder(benchmark::State& state) {
  const std::string& t = Text();
  std::vector<char> out(qn::Base64EncodedLength(t.size()), 1);
  for (auto _ : state) {
    qn::Base64EncodeTo(t.data(), t.size(), out.data());
    benchmark::DoNotOptimize(out.data());
  }
  Bytes(state, kBulk);
}

void Base64EncodeExport(benchmark::State& state) {
  const std::string& t = Text();
  std::vector<char> out(kBulk / 3 * 4 + 64);
  for (auto _ : state)
    benchmark::DoNotOptimize(base64encode(t.c_str(), out.data(), static_cast<uint32_t>(out.size())));
  Bytes(state, kBulk);
}

const std::string& Encoded() {
  static const std::string e = qn::Base64Encode(Text());
  return e;
}

void Base64DecodeCryptopp(benchmark::State& state) {
  const std::string& e = Encoded();
  for (auto _ : state) {
    std::string out;
    CryptoPP::StringSource(e, true, new CryptoPP::Base64Decoder(new CryptoPP::StringSink(out)));
    benchmark::DoNotOptimize(out);
  }
  Bytes(state, kBulk);  // the 64 MiB of data that comes out
}

void Base64DecodeCoder(benchmark::State& state) {
  const std::string& e = Encoded();
  std::vector<uint8_t> out(qn::Base64Decoder::Room(e.size()), 1);
  for (auto _ : state) {
    qn::Base64Decoder decoder;
    benchmark::DoNotOptimize(decoder.PutTo(e.data(), e.size(), out.data()));
  }
  Bytes(state, kBulk);  // the 64 MiB of data that comes out
}

void Base64DecodeExport(benchmark::State& state) {
  const std::string& e = Encoded();
  std::vector<char> out(kBulk + 64);
  for (auto _ : state)
    benchmark::DoNotOptimize(base64decode(e.c_str(), out.data(), static_cast<uint32_t>(out.size())));
  Bytes(state, kBulk);  // the 64 MiB of data that comes out
}

}  // namespace

#define QN_BENCH(f) BENCHMARK(f)->Unit(benchmark::kMillisecond)->MinTime(1.0)
QN_BENCH(Sha256Raw);
QN_BENCH(Sha256Export);
QN_BENCH(Sha256FileRaw);
QN_BENCH(Sha256FileExport);
QN_BENCH(AesRaw);
QN_BENCH(AesBareRaw);
QN_BENCH(AesExport);
QN_BENCH(AesFileRaw);
QN_BENCH(AesFileExport);
QN_BENCH(JsonParseRaw);
QN_BENCH(JsonParseExport);
QN_BENCH(Base64EncodeCryptopp);
QN_BENCH(Base64EncodeCoder);
QN_BENCH(Base64EncodeExport);
QN_BENCH(Base64DecodeCryptopp);
QN_BENCH(Base64DecodeCoder);
QN_BENCH(Base64DecodeExport);

BENCHMARK_MAIN();
