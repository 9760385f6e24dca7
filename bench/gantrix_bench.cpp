// GANTRIX's passes over a 50 MB mixed Shift-JIS text, file to file as the program runs them
// (the conversions with their screen echo), each set against `iconv -f CP932 -t UTF-8` on the
// same file in the same run: vs_iconv is the pass's throughput over iconv's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/benchconsole.h"
#include "codeconv/gantrix.h"
#include "console/console.h"

namespace {

constexpr size_t kSize = 50u << 20;  // about: the text ends with the last whole line
const char* const kText = "/tmp/suite-bench-gantrix.txt";

// Lines as a PC-98 user types them: mostly kanji and kana with ASCII and full-width digits,
// now and then a NEC special character, a NEC-selected kanji, an IBM extension kanji and a box
// piece. Every code is a CP932 character, so that iconv reads the whole file.
std::string sampletext() {
  const std::string plain =
      tosjis("患者は三日前から発熱と咳嗽があり、本日来院した。体温３８．５度、脈拍９２/分。\r\n");
  const std::string ascii = "Lab: WBC 12000/ul CRP 5.2 mg/dl, chest X-ray normal.\r\n";
  const std::string nec = tosjis("処方：") + "\x87\x40" + tosjis("解熱剤 ５００") + "\x87\x72" +
                          tosjis("、") + "\xED\x40" + "\xFA\x5C" + "\x84\xA1" + tosjis("以上\r\n");
  std::string block;
  for (int i = 0; i < 40; ++i) block += (i % 4 == 3) ? ascii : plain;
  block += nec;
  std::string text;
  text.reserve(kSize + block.size());
  while (text.size() < kSize) text += block;
  text.resize(text.rfind("\r\n", kSize) + 2);  // whole lines: iconv takes every byte
  return text;
}

size_t g_textsize = 0;

const std::string& textfile() {
  static const std::string path = [] {
    std::string text = sampletext();
    g_textsize = text.size();
    std::ofstream(kText, std::ios::binary) << text;
    return std::string(kText);
  }();
  return path;
}

// Seconds for iconv to decode the whole file, its output read through a pipe.
double iconvseconds() {
  static const double seconds = [] {
    textfile();
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
      auto t0 = std::chrono::steady_clock::now();
      FILE* p = popen((std::string("iconv -f CP932 -t UTF-8 ") + kText).c_str(), "r");
      if (!p) return 0.0;
      static char buf[1 << 16];
      while (std::fread(buf, 1, sizeof buf, p) > 0) {
      }
      if (pclose(p) != 0) return 0.0;
      best = std::min(best,
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
  }();
  return seconds;
}

// The streams of one run over the sample: the input, the three work files and the output.
void openfiles(bool unify) {
  using namespace gantrix;
  resetgantrix();
  unifyblanks = unify ? 1 : 0;
  inputpath = textfile();
  outputpath = "/tmp/suite-bench-gantrix.qd";
  temp0path = "/tmp/suite-bench-temp0.tmp";
  temp1path = "/tmp/suite-bench-temp1.tmp";
  temp2path = "/tmp/suite-bench-temp2.tmp";
  inputstream = std::fopen(inputpath.c_str(), "rb");
  outputstream = std::fopen(outputpath.c_str(), "wb+");
  temp0stream = std::fopen(temp0path.c_str(), "wb+");
  temp1stream = std::fopen(temp1path.c_str(), "wb+");
  temp2stream = std::fopen(temp2path.c_str(), "wb+");
}

void closefiles() {
  using namespace gantrix;
  for (FILE** f : {&inputstream, &outputstream, &temp0stream, &temp1stream, &temp2stream}) {
    if (*f) std::fclose(*f);
    *f = nullptr;
  }
  for (const std::string* p : {&outputpath, &temp0path, &temp1path, &temp2path})
    std::remove(p->c_str());
}

// Times pass over the sample; prepared runs pass 1 first when the pass reads TEMP1.
template <class Pass>
void timepass(benchmark::State& state, Pass pass, bool needtemp1) {
  benchconsole();
  double iconv = iconvseconds();
  openfiles(true);
  if (needtemp1) gantrix::blankpass();
  double seconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    pass();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::rewind(gantrix::inputstream);
  }
  closefiles();
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(g_textsize));
  state.counters["iconv_MB_per_s"] = iconv > 0 ? double(g_textsize) / iconv / 1e6 : 0;
  state.counters["vs_iconv"] = iconv > 0 ? iconv / (seconds / double(state.iterations())) : 0;
}

void gantrixblankpass(benchmark::State& state) {
  timepass(
      state,
      [] {
        std::rewind(gantrix::temp0stream);
        std::rewind(gantrix::temp1stream);
        gantrix::blankpass();
      },
      false);
}
void gantrixcountpass(benchmark::State& state) {
  timepass(
      state, [] { gantrix::countpass(); }, true);
}
void gantrixconvertdosv(benchmark::State& state) {
  timepass(
      state, [] { gantrix::convertdosv(); }, true);
}
void gantrixconvertpc98(benchmark::State& state) {
  timepass(
      state, [] { gantrix::convertpc98(); }, true);
}
void gantrixconvertwin3(benchmark::State& state) {
  timepass(
      state, [] { gantrix::convertwin3(); }, true);
}

// iconv alone on the same file, for the record.
void iconvcp932(benchmark::State& state) {
  for (auto _ : state) {
    FILE* p = popen((std::string("iconv -f CP932 -t UTF-8 ") + textfile()).c_str(), "r");
    static char buf[1 << 16];
    while (p && std::fread(buf, 1, sizeof buf, p) > 0) {
    }
    if (p) pclose(p);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(g_textsize));
}

BENCHMARK(iconvcp932)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(gantrixblankpass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(gantrixcountpass)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(gantrixconvertdosv)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(gantrixconvertpc98)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(gantrixconvertwin3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
