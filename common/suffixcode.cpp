// The suffix code of a name and its undoing.
#include "common/suffixcode.h"

#include "console/sjis.h"

namespace common {

namespace {

struct suffixrule {
  const char* ending;  // Shift-JIS
  const char* code;
};

// In the order they are tested; only the first that matches applies.
const suffixrule* suffixrules() {
  static const suffixrule rules[SUFFIXRULES] = {
      {"症"_sj, ""},     {"病"_sj, "d"},    {"症候群"_sj, "sy"},
      {"腫瘍"_sj, "tu"}, {"肉腫"_sj, "sa"}, {"腺腫"_sj, "ae"},
  };
  return rules;
}

}  // namespace

int applysuffixcode(std::string& s) {
  const suffixrule* rules = suffixrules();
  for (int k = 0; k < SUFFIXRULES; ++k) {
    std::string ending = rules[k].ending;
    if (endsbychar(s, ending)) {
      s = s.substr(0, s.size() - ending.size()) + rules[k].code;
      return k;
    }
  }
  return -1;
}

std::string undosuffixcode(const std::string& name, bool marked) {
  if (marked) return name + "症"_sj;
  const suffixrule* rules = suffixrules();
  for (int k = 0; k < SUFFIXRULES; ++k) {
    if (k == SUFFIXSHO) continue;  // its code is nothing: only the mark tells it
    std::string code = rules[k].code;
    if (endsbychar(name, code)) return name.substr(0, name.size() - code.size()) + rules[k].ending;
  }
  return name;
}

}  // namespace common
