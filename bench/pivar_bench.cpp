// PIVAR's two stages on a 1 MB source text beside iconv -f CP932 -t UTF-8 on the same file in
// the same run: each stage is one pass over bytes with table lookups and should keep up with a
// character-set converter. The counter vs_iconv is the stage's best throughput over iconv's best
// (iconv's time without its start-up).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "console/sjis.h"
#include "symptomconv/stages.h"

namespace {

constexpr size_t SOURCEBYTES = 1 << 20;

// Items as the demo's source texts hold them: kanji item texts, lists of kanji names with
// full-width and half-width katakana, letters to fold, full-width brackets and commas, a list
// over two lines, remarks, and now and then a form the word table rewrites.
std::string sourcetext() {
  const std::string items[] = {
      tosjis("#発熱と右季肋部痛を伴う黄疸（急性胆管炎，総胆管結石，ａ型肝炎）\r\n"),
      tosjis("#急に始まった咳で発熱がある(急性気管支炎,細菌性肺炎,マイコプラズマ肺炎,"
             "インフルエンザ,感冒)\r\n"),
      tosjis("　---- 随伴症状 ----\r\n"),
      tosjis("＃横になると苦しく 座ると楽になる(うっ血性心不全, 心臓喘息,\r\n　ﾈﾌﾛ-ｾﾞ症候群)\r\n"),
      tosjis("#痛みのない黄疸が徐々に強くなる(膵癌,胆管癌，乳頭部癌、 胆嚢癌)\r\n"),
      tosjis("#片目の奥の激痛が毎日同じ時刻に起こる(群発頭痛)\r\n"),
      tosjis("#関節痛と口内炎,陰部潰瘍をくり返す（ベーチェット病）\r\n"),
      tosjis("#手足のしびれや麻痺を伴う(脳出血,脳硬塞,脳腫瘍,慢性硬膜下血腫)\r\n"),
      tosjis("#足のむくみを伴う(欝血性心不全,ネフローゼ症候群,慢性腎不全,肺塞栓症)\r\n"),
      tosjis("#口渇・多飲・多尿がある(糖尿病,高ｶﾙｼｳﾑ血症,尿崩症)\r\n"),
  };
  std::string s = tosjis("一般問診\r\n\t初診時にまず確認する項目です.\r\n");
  for (size_t k = 0; s.size() < SOURCEBYTES; ++k) s += items[k % 10];
  return s;
}

const std::string& source() {
  static const std::string s = sourcetext();
  return s;
}

const std::string& t2() {
  static const std::string s = pivar::stage1bytes(source()).t2;
  return s;
}

double seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Seconds of one iconv run over the file: the best of several, less the best run over an empty
// file (the process start-up).
double iconvrun(const std::string& path) {
  std::string cmd = "iconv -f CP932 -t UTF-8 " + path;
  double best = 1e9;
  for (int k = 0; k < 15; ++k) {
    auto t0 = std::chrono::steady_clock::now();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return 0;
    char buf[65536];
    while (std::fread(buf, 1, sizeof buf, p) > 0) {
    }
    if (pclose(p) != 0) return 0;
    best = std::min(best, seconds(std::chrono::steady_clock::now() - t0));
  }
  return best;
}

// Bytes a second of iconv on the source, measured once per run; 0 when iconv cannot be run.
double iconvrate() {
  static const double rate = [] {
    std::string file = "/tmp/suite-bench-pivar.kwt", empty = "/tmp/suite-bench-empty.kwt";
    std::ofstream(file, std::ios::binary) << source();
    std::ofstream(empty, std::ios::binary) << "";
    double full = iconvrun(file), start = iconvrun(empty);
    std::remove(file.c_str());
    std::remove(empty.c_str());
    double net = full - start;
    return net > 0 ? double(source().size()) / net : 0.0;
  }();
  return rate;
}

// Times each pass; the rate set against iconv's is the best pass, as iconv's is its best run.
template <class F>
void timed(benchmark::State& state, size_t bytes, F pass) {
  double best = 1e9;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    pass();
    best = std::min(best, seconds(std::chrono::steady_clock::now() - t0));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  double rate = double(bytes) / best;
  state.counters["best_MB_per_s"] = rate / 1e6;
  if (double ic = iconvrate(); ic > 0) {
    state.counters["iconv_MB_per_s"] = ic / 1e6;
    state.counters["vs_iconv"] = rate / ic;
  }
}

void pivarstage1(benchmark::State& state) {
  const std::string& s = source();
  timed(state, s.size(), [&] {
    // In the pieces the program reads, the output taken out after each.
    pivar::stage1pass pass;
    size_t out = 0;
    for (size_t at = 0; at < s.size(); at += 65536) {
      pass.feed(s.data() + at, std::min<size_t>(65536, s.size() - at));
      out += pass.t1.size() + pass.t2.size();
      pass.t1.clear();
      pass.t2.clear();
    }
    pass.finish();
    benchmark::DoNotOptimize(out);
  });
}

void pivarstage2(benchmark::State& state) {
  const std::string& in = t2();
  timed(state, in.size(), [&] {
    pivar::linebreakpass breaks;
    pivar::itempass items;
    size_t out = 0;
    for (size_t at = 0; at < in.size(); at += 65536) {
      breaks.feed(in.data() + at, std::min<size_t>(65536, in.size() - at));
      items.feed(breaks.out.data(), breaks.out.size());
      breaks.out.clear();
      out += items.out.size();
      items.out.clear();
    }
    breaks.finish();
    items.feed(breaks.out.data(), breaks.out.size());
    items.finish();
    benchmark::DoNotOptimize(out += items.out.size());
  });
}

BENCHMARK(pivarstage1)->Unit(benchmark::kMillisecond);
BENCHMARK(pivarstage2)->Unit(benchmark::kMillisecond);

}  // namespace
