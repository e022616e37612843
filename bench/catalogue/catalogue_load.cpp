// How long start-up spends on the catalogues: api.xml, win32api.xml and
// control.xml from disk into memory, each alone and all three in a row, plus
// the keyword list the first code view asks for.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "catalogue/api_catalogue.h"
#include "catalogue/control_catalogue.h"

namespace {

const std::string kData = QK_DATA_DIR;

void Check(int ok, benchmark::State& state) {
  if (!ok) state.SkipWithError("catalogue did not load");
}

void BM_LoadApi(benchmark::State& state) {
  for (auto _ : state) Check(LoadApiCatalogue(kData + "/api.xml"), state);
}
BENCHMARK(BM_LoadApi)->Unit(benchmark::kMicrosecond);

void BM_LoadWin32Api(benchmark::State& state) {
  for (auto _ : state) {
    InitApiCatalogue();
    Check(LoadWin32ApiCatalogue(kData + "/win32api.xml"), state);
  }
}
BENCHMARK(BM_LoadWin32Api)->Unit(benchmark::kMicrosecond);

void BM_LoadControl(benchmark::State& state) {
  for (auto _ : state) Check(LoadControlCatalogue(kData + "/control.xml"), state);
}
BENCHMARK(BM_LoadControl)->Unit(benchmark::kMicrosecond);

// What start-up does, in its order.
void BM_LoadAllThree(benchmark::State& state) {
  for (auto _ : state) {
    Check(LoadApiCatalogue(kData + "/api.xml"), state);
    Check(LoadWin32ApiCatalogue(kData + "/win32api.xml"), state);
    Check(LoadControlCatalogue(kData + "/control.xml"), state);
  }
}
BENCHMARK(BM_LoadAllThree)->Unit(benchmark::kMicrosecond);

void BM_KeywordList(benchmark::State& state) {
  Check(LoadApiCatalogue(kData + "/api.xml"), state);
  for (auto _ : state) benchmark::DoNotOptimize(BuildApiKeywordList(0));
}
BENCHMARK(BM_KeywordList)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
