// Timings of the presenter: a whole screen of mixed Japanese and ASCII text in colour turned
// into terminal bytes, as after a resize or at start-up.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/cp932.h"
#include "platform/render.h"

namespace {

// A screen as the suite fills it: words of kanji, kana, half-width kana, symbols drawn narrow
// and ASCII, each word in its own colour.
plat::ScreenImage mixedscreen(int cols, int rows) {
  const char* words[] = {"診断結果", "ｼﾝﾀﾞﾝ",    "file.QD", "★○①", "頭痛・発熱",
                         "37.5",     "ひらがな", "ITEM-12", "─┼─", "咳嗽"};
  const uint8_t attrs[] = {0x0F, 0x0E, 0x0B, 0x0C, 0x30, 0xE0, 0x07, 0x0A, 0x1F, 0x4F};
  plat::ScreenImage s;
  s.cols = cols;
  s.rows = rows;
  s.cells.assign(size_t(cols) * rows * 2, 0);
  size_t w = 0;
  for (int y = 0; y < rows; ++y) {
    int x = 0;
    while (x < cols) {
      std::string sj;
      plat::utf8tosjis(words[w % std::size(words)], sj);
      uint8_t attr = attrs[(w + size_t(y)) % std::size(attrs)];
      ++w;
      sj += ' ';
      if (x + int(sj.size()) > cols) sj.assign(size_t(cols - x), ' ');
      for (char c : sj) {
        s.cells[(size_t(y) * cols + x) * 2] = uint8_t(c);
        s.cells[(size_t(y) * cols + x) * 2 + 1] = attr;
        ++x;
      }
    }
  }
  return s;
}

void fullredraw(benchmark::State& state) {
  plat::ScreenImage now = mixedscreen(int(state.range(0)), int(state.range(1)));
  plat::ScreenImage none;
  none.cells.clear();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string out = plat::renderupdate(none, now);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["out_bytes"] = double(bytes);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

BENCHMARK(fullredraw)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMicrosecond);

}  // namespace
