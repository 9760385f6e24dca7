// Timings of BLOMET's build: a category text of 3999 sign names (the most a sign file holds)
// parsed into the tree and turned into the bytes of aisign.bin.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "categorytools/blomet.h"
#include "console/sjis.h"

namespace {

// 3999 distinct Shift-JIS names in lines of three levels, as a converted sign text holds them:
// 57 top-level names with 7 children each and 8 leaves under every child, every leaf written
// twice (under its own child, and in leaf mode under the next child: a second parent).
std::string leafname(int t, int m, int l) {
  return tosjis("症候") + std::to_string(t) + "-" + std::to_string(m) + "-" + std::to_string(l) +
         (l % 3 == 0 ? "$" : "");
}

std::string signtext() {
  const std::string top = tosjis("病態"), mid = tosjis("所見");
  std::string text;
  int names = 0;
  for (int t = 0; names < 3999; ++t) {
    std::string tname = top + std::to_string(t);
    text += "/" + tname + "/\r\n";
    ++names;
    for (int m = 0; m < 7 && names < 3999; ++m) {
      std::string mname = mid + std::to_string(t) + "-" + std::to_string(m);
      ++names;
      for (int l = 0; l < 8 && names < 3999; ++l) {
        text += "//" + mname + "/" + leafname(t, m, l) + "/\r\n";
        if (m > 0) text += "//" + mname + "=" + leafname(t, m - 1, l) + "/\r\n";
        ++names;
      }
    }
  }
  return text;
}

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
  runbuild(state, signtext());
}
void blometflat3999(benchmark::State& state) {
  runbuild(state, flattext());
}

BENCHMARK(blomettree3999)->Unit(benchmark::kMillisecond);
BENCHMARK(blometflat3999)->Unit(benchmark::kMillisecond);

}  // namespace
