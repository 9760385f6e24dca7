// Timings of NOLU's two searches over a symptom-file tree at the table limits: 500 entries of
// the file list (9 subdirectories, their 9 back entries and 482 symptom files of 20000 bytes),
// each beside the time to read the same files as the searches open them, as a ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/benchconsole.h"
#include "console/console.h"
#include "console/sjis.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/search.h"
#include "platform/dosfs.h"

namespace nolu {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string benchdir() {
  return (fs::temp_directory_path() / "nolu-search-bench").string();
}

// The DOS form of a host path: "\" separators; a leading "\" is the host root.
std::string dospath(const std::string& host) {
  std::string d = host;
  for (char& c : d)
    if (c == '/') c = '\\';
  return d;
}

// A symptom file of exactly 20000 bytes: items of a few names each, 肺炎 in every tenth list,
// and names with many common endings ("...炎").
std::string symptomtext(int file) {
  static const char* const names[] = {"気管支炎", "感冒",   "胃炎",          "腸炎",
                                      "肝炎",     "膵炎",   "胆石症",        "腎盂腎炎",
                                      "膀胱炎",   "心筋炎", "インフルエンザ"};
  std::string text = tosjis("症状ファイル ") + std::to_string(file) + "\r\n";
  for (int k = 0;; ++k) {
    std::string item = "#" + tosjis("三十八度以上の発熱と咳が続く") + std::to_string(k) + "(";
    for (int n = 0; n < 4; ++n) item += (n ? "," : "") + tosjis(names[(file + k + 3 * n) % 10]);
    if (k % 10 == 0) item += tosjis(",細菌性肺炎");
    item += ")\r\n";
    if (text.size() + item.size() > size_t(MAXFILSIZE)) break;
    text += item;
  }
  text.resize(MAXFILSIZE, ' ');
  return text;
}

struct Tree {
  std::string root;                   // DOS path, ends in "\"
  std::vector<std::string> dosfiles;  // the symptom files, as DOS paths
  int entries = 0;                    // the file list's entries
};

const Tree& tree() {
  static Tree t;
  if (!t.root.empty()) return t;
  benchconsole();
  std::string host = benchdir() + "/tree";
  fs::remove_all(host);
  int file = 0;
  for (int d = 0; d < 10; ++d) {
    std::string dir = d == 0 ? host : host + "/D" + std::to_string(d);
    fs::create_directories(dir);
    int here = d == 0 ? 41 : 49;  // 41 + 9 * 49 = 482
    for (int k = 0; k < here; ++k, ++file) {
      std::string path = dir + "/S" + std::to_string(file) + ".QD";
      std::ofstream(path, std::ios::binary) << symptomtext(file);
      t.dosfiles.push_back(dospath(path));
    }
  }
  t.root = dospath(host) + "\\";
  curdir = t.root;
  t.entries = fileget();
  return t;
}

// Reads every symptom file of the tree once, whole, as the searches open them: through the
// DOS paths of the platform. Returns the bytes read.
size_t readthetree() {
  static std::vector<char> buf(1 << 16);
  size_t total = 0;
  for (const std::string& path : tree().dosfiles) {
    FILE* f = plat::dosfopen(path, "rb", plat::DOSF_REGULAR);
    if (!f) continue;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) total += n;
    plat::dosfclose(f);
  }
  return total;
}

// The time of readthetree in milliseconds: the best of a few rounds, as the searches below are
// measured hot as well.
double readms() {
  static double best = -1;
  if (best >= 0) return best;
  for (int round = 0; round < 10; ++round) {
    auto start = Clock::now();
    benchmark::DoNotOptimize(readthetree());
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (best < 0 || ms < best) best = ms;
  }
  return best;
}

void report(benchmark::State& state, double totalms) {
  double ms = totalms / double(state.iterations());
  state.counters["read_ms"] = readms();
  state.counters["search_ms"] = ms;
  state.counters["ratio"] = ms / readms();
}

void BM_ReadTheTreeFiles(benchmark::State& state) {
  const Tree& t = tree();
  size_t bytes = 0;
  for (auto _ : state) benchmark::DoNotOptimize(bytes = readthetree());
  state.counters["files"] = double(t.dosfiles.size());
  state.counters["entries"] = t.entries;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_ReadTheTreeFiles)->Unit(benchmark::kMillisecond);

// The symptom search without its screen: the walk and the scan of every disease list.
void BM_SymptomSearchAtTheLimits(benchmark::State& state) {
  const Tree& t = tree();
  readms();
  std::string name = tosjis("肺炎");
  int matches = 0;
  double total = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    rootdir2 = t.root;
    int count = fileget2();
    matches = dissgfileopen(count, name);
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    benchmark::DoNotOptimize(matches);
  }
  if (filname2.size() != t.dosfiles.size()) state.SkipWithError("the walk missed files");
  state.counters["matches"] = matches;
  report(state, total);
}
BENCHMARK(BM_SymptomSearchAtTheLimits)->Unit(benchmark::kMillisecond);

// One pass of the automatic search through all 500 entries for a candidate that ends like many
// names but is named nowhere, so that no item screen stops it.
void BM_AutomaticSearchPassAtTheLimits(benchmark::State& state) {
  const Tree& t = tree();
  readms();
  dis[0].name = tosjis("急性心筋炎");
  dis[1].name = tosjis("感冒");
  rankorder[0] = 0;
  rankorder[1] = 1;
  disnum = 2;
  maxselsign = 0;
  int16_t next = 0;
  double total = 0;
  for (auto _ : state) {
    autodone.clear();
    auto start = Clock::now();
    next = autosearch(0, t.entries);
    total += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  if (next != 1 || maxselsign != 0) state.SkipWithError("the pass stopped at an item");
  report(state, total);
}
BENCHMARK(BM_AutomaticSearchPassAtTheLimits)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace nolu
