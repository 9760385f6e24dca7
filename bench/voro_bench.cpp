// Step 2, the VORO category diagnosis, at the table limits: 4000 sign and 3000 location
// categories in trees of 100, and 500 disease entries on 70 lines that fall into 25 pools.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/categoryfile.h"
#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/voro.h"
#include "platform/session.h"

namespace nolu {

namespace {

std::string sjischar(int lead, int trail) {
  return std::string{char(lead), char(trail)};
}

// Sign names: a hiragana and one of 50 kanji endings (80 categories share each ending, and so
// each key). Location names: one of 50 kanji beginnings and a hiragana.
std::string signname(int k) {
  return sjischar(0x82, 0x9F + k / 50) + sjischar(0x88, 0x9F + k % 50);
}
std::string locaname(int k) {
  return sjischar(0x89, 0x40 + k % 50) + sjischar(0x82, 0x9F + k / 50);
}

// Trees of 100 categories, each its own group: category j of a tree hangs below (j - 1) / 3.
std::string categoryfile(int n, bool sign) {
  std::vector<common::catrecord> table(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    int j = k % 100;
    table[size_t(k)].adress = {int16_t(j == 0 ? NOPARENT : k - j + (j - 1) / 3)};
    table[size_t(k)].group = {int16_t(k / 100)};
    table[size_t(k)].name = sign ? signname(k) : locaname(k);
  }
  std::vector<uint8_t> b = common::categoryfilebytes(table, n, sign);
  return std::string(b.begin(), b.end());
}

void setup() {
  static bool done = false;
  if (done) return;
  done = true;
  std::string dir = (std::filesystem::temp_directory_path() / "nolu-voro-bench").string();
  std::filesystem::create_directories(dir);
  if (chdir(dir.c_str()) != 0) std::abort();
  std::ofstream("aisign.bin", std::ios::binary) << categoryfile(SCATE, true);
  std::ofstream("ailoca.bin", std::ios::binary) << categoryfile(LCATE, false);
  std::ofstream("keys") << "";
  plat::sessionstart("", {.keyfile = dir + "/keys"});
  initconsole();
  // Entries from five sign trees and five location trees; every twentieth finds no sign.
  for (int e = 0; e < DISEASE; ++e) {
    int s = (e % 5) * 100 + (e * 7) % 100, l = (e / 5 % 5) * 100 + (e * 11) % 100;
    dis2[e].str = e % 20 == 19 ? locaname(l) + "X" : locaname(l) + signname(s);
    dis2[e].lineno = int16_t(e * SELLIN / DISEASE);
    dis2[e].mark = 1;
  }
  dis2num = DISEASE;
}

void BM_VoroFirstLoad(benchmark::State& state) {
  setup();
  for (auto _ : state) {
    loadcategories();
    benchmark::DoNotOptimize(scnsort.data());
  }
  catloaded = 1;
  state.counters["sign"] = scatnum;
  state.counters["location"] = lcatnum;
}
BENCHMARK(BM_VoroFirstLoad)->Unit(benchmark::kMillisecond);

void BM_VoroStep2(benchmark::State& state) {
  setup();
  if (!catloaded) loadcategories();
  int count = 0;
  for (auto _ : state) count = aidiagnose(dis2num);
  state.counters["entries"] = dis2num;
  state.counters["results"] = count;
}
BENCHMARK(BM_VoroStep2)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace nolu
