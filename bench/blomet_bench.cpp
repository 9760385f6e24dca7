// Timings of BLOMET's build: a category text of 3999 sign names (the most a sign file holds)
// parsed into the tree and turned into the bytes of aisign.bin.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/signtext.h"
#include "categorytools/blomet.h"
#include "console/sjis.h"

namespace {

// 3999 top-level names, one per line: every name is new and opens its own group.
std::string flattext() {
  std::string text;
  for (int i = 0; i < 3999; ++i) text += "/" + tosjis("カテゴリー") + std::to_string(i) + "/\r\n";
  return text;
}

void runbuild(benchmark::State& state, const std::string& text) {
  FILE* f = std::tmpfile();
  std::fwrite(text.data(), 1, text.size(), f);
  int n = 0;
  size_t size = 0;
  for (auto _ : state) {
    std::rewind(f);
    n = blomet::buildcategories(blomet::signkind, blomet::scateg, f, "scateg.txt");
    std::vector<uint8_t> bytes =
        common::categoryfilebytes(blomet::scateg, n, blomet::signkind.sign);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  std::fclose(f);
  state.counters["categories"] = double(n);
  state.counters["text_bytes"] = double(text.size());
  state.counters["file_bytes"] = double(size);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void blomettree3999(benchmark::State& state) {
  runbuild(state, blomet::benchdata::signtext());
}
void blometflat3999(benchmark::State& state) {
  runbuild(state, flattext());
}

BENCHMARK(blomettree3999)->Unit(benchmark::kMillisecond);
BENCHMARK(blometflat3999)->Unit(benchmark::kMillisecond);

}  // namespace
