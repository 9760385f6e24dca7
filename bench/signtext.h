// The category text of BLOMET's benchmarks: 3999 distinct sign names (the most a sign file
// holds), in lines of three levels as a converted sign text holds them.
#pragma once
#include <string>

#include "console/sjis.h"

namespace blomet::benchdata {

// A leaf name; every third carries the marker "$".
inline std::string leafname(int t, int m, int l) {
  return tosjis("症候") + std::to_string(t) + "-" + std::to_string(m) + "-" + std::to_string(l) +
         (l % 3 == 0 ? "$" : "");
}

// Top-level names with up to 7 children each and up to 8 leaves under every child, every leaf
// written twice (under its own child, and in leaf mode under the next child: a second parent).
// A child is counted with its first leaf, so every name counted is written: exactly 3999.
inline std::string signtext() {
  const std::string top = tosjis("病態"), mid = tosjis("所見");
  std::string text;
  int names = 0;
  for (int t = 0; names < 3999; ++t) {
    text += "/" + top + std::to_string(t) + "/\r\n";
    ++names;
    for (int m = 0; m < 7 && names < 3998; ++m) {
      std::string mname = mid + std::to_string(t) + "-" + std::to_string(m);
      ++names;
      for (int l = 0; l < 8 && names < 3999; ++l) {
        text += "//" + mname + "/" + leafname(t, m, l) + "/\r\n";
        if (m > 0) text += "//" + mname + "=" + leafname(t, m - 1, l) + "/\r\n";
        ++names;
      }
    }
  }
  return text;
}

}  // namespace blomet::benchdata
