// Timings of NOLU's file and item screens at their limits: the listing of a symptom-file tree of
// 99 directories and 500 entries, and the layout and first draw of a 20000-byte symptom file of
// 199 items.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/console.h"
#include "console/sjis.h"
#include "diagnosis/nolufiles.h"
#include "platform/session.h"

namespace nolu {

namespace {

namespace fs = std::filesystem;

std::string benchdir() {
  return (fs::temp_directory_path() / "nolu-tree-bench").string();
}

// The DOS form of a host path: "\" separators; a leading "\" is the host root.
std::string dospath(const std::string& host) {
  std::string d = host;
  for (char& c : d)
    if (c == '/') c = '\\';
  return d;
}

void headlessconsole() {
  static bool done = false;
  if (done) return;
  done = true;
  std::string keys = benchdir() + "/keys";
  fs::create_directories(benchdir());
  std::ofstream(keys) << "";
  plat::sessionstart("", {.keyfile = keys});
  initconsole();
}

// The root, 98 subdirectories (99 directories, the root included) and 500 entries: the 98
// subdirectories and their 98 back entries, and 304 symptom files.
std::string maketree() {
  std::string root = benchdir() + "/tree";
  if (fs::exists(root)) return root;
  int files = 0;
  for (int d = 1; d <= 98; ++d) {
    std::string sub = root + "/D" + std::to_string(d);
    fs::create_directories(sub);
    int here = d <= 10 ? 4 : 3;  // 10 * 4 + 88 * 3 = 304
    for (int k = 0; k < here; ++k, ++files)
      std::ofstream(sub + "/S" + std::to_string(files) + ".QD") << "#a(X)\r\n";
  }
  return root;
}

void BM_ListingAtTheTableLimits(benchmark::State& state) {
  headlessconsole();
  std::string root = dospath(maketree()) + "\\";
  for (auto _ : state) {
    resetfilelist();
    curdir = root;
    int16_t n = fileget();
    if (n != FIL || dirnum != DIR - 1) state.SkipWithError("the tree is not at the limits");
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ListingAtTheTableLimits)->Unit(benchmark::kMillisecond);

// 199 items of two rows each with their disease lists, filled to exactly 20000 bytes.
std::string bigfile() {
  std::string text = tosjis("発熱の問診 症状ファイルの例\r\n");
  for (int k = 1; k <= MAXITEMS; ++k) {
    text += "#" + tosjis("三十八度以上の発熱が") + std::to_string(k) + tosjis("日続き\r\n") +
            tosjis("  悪寒を伴う") + "(" + tosjis("肺炎,ｲﾝﾌﾙｴﾝｻﾞ,急性腎盂腎炎") + ")\r\n";
  }
  if (text.size() > size_t(MAXFILSIZE)) std::abort();
  text.resize(MAXFILSIZE, ' ');
  return text;
}

void selectbigfile() {
  std::string path = benchdir() + "/BIG.QD";
  std::ofstream(path, std::ios::binary) << bigfile();
  filname[0] = dospath(path);
  maxselsign = 0;
  selectslot(0);
}

void BM_LayoutAndFirstDraw(benchmark::State& state) {
  headlessconsole();
  selectbigfile();
  if (readsymptomfile(0) != MAXITEMS) state.SkipWithError("not 199 items");
  for (auto _ : state) {
    layoutitems();
    int top = itemrow[1] < screenrows - 2 ? 0 : 1;
    benchmark::DoNotOptimize(redrawitems(0, top, 2));
  }
  releasesymptomfile();
}
BENCHMARK(BM_LayoutAndFirstDraw)->Unit(benchmark::kMicrosecond);

void BM_ReadLayoutAndFirstDraw(benchmark::State& state) {
  headlessconsole();
  selectbigfile();
  for (auto _ : state) {
    int16_t n = readsymptomfile(0);
    layoutitems();
    benchmark::DoNotOptimize(redrawitems(0, 0, 2));
    releasesymptomfile();
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_ReadLayoutAndFirstDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace nolu
