// Normalisation of the disease entries into dis1: the eponym guard and the suffix code, which
// bring a disease name into the form of the category names.
#include <string>

#include "console.h"
#include "diagtables.h"
#include "voro.h"

std::vector<disname> dis1;

bool endsbychar(const std::string& s, const std::string& ending) {
  if (ending.size() > s.size()) return false;
  size_t at = s.size() - ending.size();
  return s.compare(at, ending.size(), ending) == 0 && sjisboundary(s, at);
}

std::string normalisename(const std::string& name) {
  std::string s = name;
  // A name that holds 橋本病 must not lose it to the 病 rule: it ends at its first 橋本病.
  size_t eponym = sjisfind(s, "橋本病"_sj);
  if (eponym != std::string::npos) s = s.substr(0, eponym) + "_橋本病"_sj;
  static const char* const rules[][2] = {
      {"症"_sj, ""},     {"病"_sj, "d"},    {"症候群"_sj, "sy"},
      {"腫瘍"_sj, "tu"}, {"肉腫"_sj, "sa"}, {"腺腫"_sj, "ae"},
  };
  for (auto& rule : rules) {
    std::string ending = rule[0];
    if (endsbychar(s, ending)) {
      s = s.substr(0, s.size() - ending.size()) + rule[1];
      break;
    }
  }
  return s;
}

void normdisname(int n) {
  dis1.assign(n, disname{});
  for (int i = 0; i < n; ++i) {
    if (i >= DISEASE) fatalmessage("DISEASE over flow");
    dis1[i].name = normalisename(dis2[i].str);
  }
}
