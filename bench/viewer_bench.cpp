// The viewer's load of a 300 KB text (Japanese lines, colour marks, TABs and long lines).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "console.h"
#include "session.h"
#include "viewer.h"

namespace {
void openheadless() {
  static bool done = false;
  if (done) return;
  const char* keys = "/tmp/suite-bench-keys";
  std::ofstream(keys) << "";
  setenv("DOSCON_KEYS", keys, 1);
  setenv("DOSCON_SIZE", "80x25", 1);
  unsetenv("DOSCON_SCREEN");
  plat::sessionstart("");
  initconsole();
  done = true;
}

std::string sampletext(size_t bytes) {
  std::string line1 = tosjis("＃発熱を伴う咳嗽がある(肺炎,気管支炎,インフルエンザ)\r\n");
  std::string line2 = "\x1b[0;1;40;33m" + tosjis("黄色の注釈") + "\x1b[0;1;40;37m\tTAB\r\n";
  std::string line3 = std::string(130, 'x') + "\r\n";
  std::string s;
  while (s.size() < bytes) s += line1 + line2 + line3;
  return s;
}
}  // namespace

static void BM_ViewerLoad300K(benchmark::State& state) {
  openheadless();
  std::string text = sampletext(300 * 1024);
  ViewText t;
  for (auto _ : state) {
    // Over 3999 display lines would end the program: load the first part that fits.
    loadviewtext(text.substr(0, 150 * 1024), -1, t);
    loadviewtext(text.substr(150 * 1024), -1, t);
    benchmark::DoNotOptimize(t.lines);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ViewerLoad300K);
