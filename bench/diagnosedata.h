// The data of a diagnosis at the table limits, shared by the benchmarks: 50 selected symptom
// files of 20000 bytes, 70 marked items whose lists give 500 disease entries.
#pragma once
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "console/sjis.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolufiles.h"

namespace nolu::benchdata {

// A distinct name of entry n: two kana and a common ending, so that the keys share long tails;
// every fifth entry repeats an earlier name and every tenth is a general name of many others.
inline std::string entryname(int n) {
  static const char* const endings[] = {"肺炎", "肝炎", "胃炎", "腎炎", "腸炎"};
  if (n % 10 == 9) return tosjis(endings[n % 5]);
  int base = n % 5 == 4 ? n / 2 : n;
  std::string kana = tosjis("あ");
  std::string s;
  for (int v : {base / 40, base % 40}) {
    std::string c = kana;
    c[1] = char(uint8_t(c[1]) + v);
    s += c;
  }
  return s + tosjis(endings[base % 5]);
}

// The files written once, selected and marked; returns the directory that holds them.
inline std::string diagnosissetup() {
  static bool done = false;
  std::string dir = (std::filesystem::temp_directory_path() / "nolu-diagnose-bench").string();
  if (done) return dir;
  done = true;
  std::filesystem::create_directories(dir);
  std::memset(itemmark, 0, sizeof itemmark);
  maxselsign = 0;
  int entry = 0, line = 0;
  for (int f = 0; f < SELFIL; ++f) {
    int marked = f < 20 ? 2 : 1;  // 70 lines in all
    std::string text = tosjis("症状ファイル") + std::to_string(f) + "\r\n";
    for (int k = 0; k < 150; ++k) {
      std::string list;
      if (k < marked) {
        int count = line < 10 ? 8 : 7;  // 500 entries in all
        for (int e = 0; e < count; ++e) list += (e ? "," : "") + entryname(entry++);
        ++line;
      } else {
        list = tosjis("感冒,気管支炎");
      }
      text += "#" + tosjis("発熱と咳が続く") + std::to_string(k) + "(" + list + ")\r\n";
    }
    text.resize(MAXFILSIZE, ' ');
    std::string name = dir + "/F" + std::to_string(f) + ".QD";
    std::ofstream(name, std::ios::binary) << text;
    filname[f] = name;
    int slot = selectslot(f);
    for (int k = 0; k < marked; ++k) itemmark[slot][k] = MARKYES;
  }
  return dir;
}

}  // namespace nolu::benchdata
