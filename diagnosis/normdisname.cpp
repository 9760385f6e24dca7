// Normalisation of the disease entries into dis1: the eponym guard and the suffix code, which
// bring a disease name into the form of the category names.
#include <string>

#include "common/suffixcode.h"
#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/voro.h"

namespace nolu {

std::vector<disname> dis1;

void resetdisnames() {
  dis1.clear();
}

std::string normalisename(const std::string& name) {
  std::string s = name;
  // A name that holds 橋本病 must not lose it to the 病 rule: it ends at its first 橋本病.
  size_t eponym = sjisfind(s, "橋本病"_sj);
  if (eponym != std::string::npos) s = s.substr(0, eponym) + "_橋本病"_sj;
  common::applysuffixcode(s);  // a final 症 is dropped without a mark
  return s;
}

void normdisname(int n) {
  dis1.assign(n, disname{});
  for (int i = 0; i < n; ++i) {
    if (i >= DISEASE) fatalmessage("DISEASE over flow");
    dis1[i].name = normalisename(dis2[i].str);
  }
}

}  // namespace nolu
