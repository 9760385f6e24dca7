// The location match: the longest location-category name that starts what the modifier cut
// left of a disease name; the match is consumed, and a leading 上部 or 下部 that blocks a match is
// dropped for a second try.
#include "console/sjis.h"
#include "diagnosis/voro.h"

namespace nolu {

int16_t findlocacat(int i) {
  disname& d = dis1[i];
  for (;;) {
    std::string text = d.text();
    size_t len = 0;
    int16_t cat = scancategories(text, lcateg, lcatnum, lcnsort, ljump, &len);
    if (cat != -1) {
      d.start += len;
      if (d.text().rfind("部"_sj, 0) == 0) d.start += 2;
      return cat;
    }
    if (text.rfind("上部"_sj, 0) == 0 || text.rfind("下部"_sj, 0) == 0) {
      d.start += 4;
      continue;
    }
    return -1;
  }
}

}  // namespace nolu
