// Timings of one NOLU diagnosis at the table limits: 50 selected symptom files of 20000 bytes,
// 70 marked items whose lists give 500 disease entries, from the marks to the ranking.
#include <benchmark/benchmark.h>

#include "bench/diagnosedata.h"

namespace nolu {

namespace {

void BM_DiagnosisAtTheLimits(benchmark::State& state) {
  benchdata::diagnosissetup();
  for (auto _ : state) {
    linenum = collectlines();
    dis2num = splitdiseases(linenum);
    disnum = mergediseases(dis2num, linenum);
    rankdiseases(disnum);
    benchmark::DoNotOptimize(rankorder[0]);
  }
  state.counters["lines"] = linenum;
  state.counters["entries"] = dis2num;
  state.counters["candidates"] = disnum;
}
BENCHMARK(BM_DiagnosisAtTheLimits)->Unit(benchmark::kMillisecond);

void BM_MergeAndRank500Entries(benchmark::State& state) {
  benchdata::diagnosissetup();
  linenum = collectlines();
  dis2num = splitdiseases(linenum);
  for (auto _ : state) {
    disnum = mergediseases(dis2num, linenum);
    rankdiseases(disnum);
    benchmark::DoNotOptimize(rankorder[0]);
  }
}
BENCHMARK(BM_MergeAndRank500Entries)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace nolu
