// The viewer's load of a 300 KB text in one piece (Japanese lines, colour marks, TABs and long
// lines, within the 3999 display lines a file may have): the size estimate, the file read and
// the cut into display lines, as the viewer does them before its first draw.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "bench/benchconsole.h"
#include "console/console.h"
#include "console/viewer.h"

namespace {
// About 80 bytes a display line: 300 KB stay below the line limit.
std::string sampletext(size_t bytes) {
  std::string white = "\x1b[0;1;40;37m";
  std::string marked = "\x1b[0;1;40;33m" +
                       tosjis("発熱を伴う咳嗽がある肺炎気管支炎インフルエンザ") + white +
                       "\x1b[0;1;40;31m" + tosjis("注") + white + "\tTAB\r\n";
  std::string wrapped = std::string(158, 'x') + "\r\n";
  std::string full =
      tosjis("診断補助プログラムの表示試験行であり全角文字だけで七十八桁を占める行です。末末") +
      "\r\n";
  std::string s;
  while (s.size() < bytes) s += marked + wrapped + full;
  s.resize(bytes);
  return s;
}

std::string readfile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

static void BM_ViewerLoad300K(benchmark::State& state) {
  benchconsole();
  const char* path = "/tmp/suite-bench-view.txt";
  std::ofstream(path, std::ios::binary) << sampletext(300 * 1024);
  ViewText t;
  for (auto _ : state) {
    int32_t estimate = measureviewfile(path);
    std::string data = readfile(path);
    t.pno2.reserve(size_t(estimate) + 3000);
    loadviewtext(data, -1, t);
    benchmark::DoNotOptimize(t.lines);
  }
  state.counters["lines"] = double(t.lines);
  state.SetBytesProcessed(int64_t(state.iterations()) * 300 * 1024);
  std::remove(path);
}
BENCHMARK(BM_ViewerLoad300K)->Unit(benchmark::kMicrosecond);
