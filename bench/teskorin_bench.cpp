// TESKORIN's three stages on category sources of 1000, 2000 and 3999 names (the most a sign file
// holds), as pure byte passes and through the work files, set against `iconv -f CP932 -t UTF-8`
// on the same source in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "categorytools/teskorin.h"
#include "console/console.h"

namespace {

// A source as a user types it: comment lines, full-width slashes, indentation by blanks and
// TABs, full-width katakana and letters, and the suffix forms; names repeat under a second parent.
std::string source(int names) {
  std::string s = tosjis("＃ 症状カテゴリーの原稿 ＃\r\n");
  int n = 0;
  for (int g = 0; n < names; ++g) {
    std::string gs = std::to_string(g);
    s += tosjis("＃ 第") + gs + tosjis("群の分類 ＃\r\n");
    s += tosjis("／病態") + gs + tosjis("症／\r\n");
    ++n;
    for (int c = 0; c < 9 && n < names; ++c) {
      std::string cs = gs + "-" + std::to_string(c);
      s += tosjis("  ／／カテゴリー") + cs + tosjis("病／\r\n");
      ++n;
      for (int l = 0; l < 5 && n < names; ++l) {
        std::string ls = cs + "-" + std::to_string(l);
        s += tosjis("\t///ｓｙｎｄｒｏｍｅ") + ls + tosjis("症候群/\r\n");
        ++n;
      }
      if (c > 0)
        s += tosjis("  ／／カテゴリー") + cs + tosjis("病=ｓｙｎｄｒｏｍｅ") + cs +
             tosjis("-0症候群／\r\n");
    }
  }
  return s;
}

int stages(const std::string& src) {
  teskorin::linecheck lines = teskorin::checklines(teskorin::cleansource(src));
  teskorin::namesresult names = teskorin::convertnames(teskorin::foldtext(lines.t2));
  benchmark::DoNotOptimize(names.conv.data());
  return names.count;
}

void teskorinstages(benchmark::State& state) {
  const std::string src = source(int(state.range(0)));
  int count = 0;
  for (auto _ : state) count = stages(src);
  state.counters["distinct_names"] = count;
  state.counters["source_bytes"] = double(src.size());
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(teskorinstages)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(3999)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

// Each pass alone, on what the pass before it made of the 3999-name source.
template <class F>
void onepass(benchmark::State& state, const std::string& in, F pass) {
  for (auto _ : state) benchmark::DoNotOptimize(pass(in));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(in.size()));
}
void teskorincleansource(benchmark::State& state) {
  onepass(state, source(3999), teskorin::cleansource);
}
void teskorinchecklines(benchmark::State& state) {
  onepass(state, teskorin::cleansource(source(3999)),
          [](const std::string& t1) { return teskorin::checklines(t1).t2.size(); });
}
void teskorinfoldtext(benchmark::State& state) {
  onepass(state, teskorin::checklines(teskorin::cleansource(source(3999))).t2, teskorin::foldtext);
}
void teskorinconvertnames(benchmark::State& state) {
  onepass(state, teskorin::foldtext(teskorin::checklines(teskorin::cleansource(source(3999))).t2),
          [](const std::string& t3) { return teskorin::convertnames(t3).count; });
}
BENCHMARK(teskorincleansource)->Unit(benchmark::kMicrosecond);
BENCHMARK(teskorinchecklines)->Unit(benchmark::kMicrosecond);
BENCHMARK(teskorinfoldtext)->Unit(benchmark::kMicrosecond);
BENCHMARK(teskorinconvertnames)->Unit(benchmark::kMicrosecond);

// The stages as the program runs them: the source read from its stream, every work file and the
// converted file written, flushed and read back.
class workfiles {
 public:
  explicit workfiles(const std::string& src) {
    for (teskorin::convertfile* f : files) f->stream = std::tmpfile();
    std::fwrite(src.data(), 1, src.size(), teskorin::origi.stream);
  }
  ~workfiles() {
    for (teskorin::convertfile* f : files) std::fclose(f->stream);
    teskorin::resetteskorin();
  }
  int run() {
    for (teskorin::convertfile* f : files) std::rewind(f->stream);
    teskorin::convert1();
    teskorin::convert2();
    return teskorin::convert3();  // no printer: nothing printed
  }

 private:
  teskorin::convertfile* const files[7] = {&teskorin::origi, &teskorin::tem1, &teskorin::tem2,
                                           &teskorin::tem22, &teskorin::tem3, &teskorin::tem44,
                                           &teskorin::conv};
};

void teskorinfiles(benchmark::State& state) {
  const std::string src = source(int(state.range(0)));
  workfiles files(src);
  int count = 0;
  for (auto _ : state) count = files.run();
  state.counters["distinct_names"] = count;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}
BENCHMARK(teskorinfiles)->Arg(3999)->Unit(benchmark::kMicrosecond);

// Seconds for iconv to convert the file, its start included.
double iconvseconds(const std::string& path) {
  auto t0 = std::chrono::steady_clock::now();
  std::string cmd = "iconv -f CP932 -t UTF-8 '" + path + "'";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[65536];
  size_t total = 0, n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) total += n;
  if (pclose(p) != 0 || total == 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double secondssince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Each iteration: the three stages on the 3999-name source, as byte passes and through the work
// files, then iconv on the same bytes, once as one file (what a run of iconv costs, its start
// included) and once on 64 copies of it (iconv's throughput without its start). Of the medians:
// vs_iconv is iconv's time over the stages' time (above 1: the stages are faster), and the
// throughputs in MB/s.
void teskorinvsiconv(benchmark::State& state) {
  const std::string src = source(3999);
  std::string one = "/tmp/suite-bench-teskorin-1.txt", many = "/tmp/suite-bench-teskorin-64.txt";
  {
    FILE* f = std::fopen(one.c_str(), "wb");
    std::fwrite(src.data(), 1, src.size(), f);
    std::fclose(f);
    f = std::fopen(many.c_str(), "wb");
    for (int k = 0; k < 64; ++k) std::fwrite(src.data(), 1, src.size(), f);
    std::fclose(f);
  }
  workfiles files(src);
  std::vector<double> tstages, tfiles, tone, tmany;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    stages(src);
    double t = secondssince(t0);
    t0 = std::chrono::steady_clock::now();
    files.run();
    double tf = secondssince(t0);
    double a = iconvseconds(one), b = iconvseconds(many);
    if (a < 0 || b < 0) {
      state.SkipWithError("iconv -f CP932 -t UTF-8 did not run");
      break;
    }
    tstages.push_back(t);
    tfiles.push_back(tf);
    tone.push_back(a);
    tmany.push_back(b);
    state.SetIterationTime(t);
  }
  std::remove(one.c_str());
  std::remove(many.c_str());
  const double mb = double(src.size()) / 1e6;
  const double mstages = median(tstages), mfiles = median(tfiles), miconv = median(tone);
  const double mstream = (median(tmany) - miconv) / 63;  // the start cancels out
  state.counters["stages_MBps"] = mb / mstages;
  state.counters["files_MBps"] = mb / mfiles;
  state.counters["iconv_MBps"] = mb / miconv;
  state.counters["iconv_stream_MBps"] = mb / mstream;
  state.counters["vs_iconv"] = miconv / mstages;
  state.counters["files_vs_iconv"] = miconv / mfiles;
  state.counters["vs_iconv_stream"] = mstream / mstages;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}
BENCHMARK(teskorinvsiconv)->UseManualTime()->Iterations(21)->Unit(benchmark::kMicrosecond);

}  // namespace
