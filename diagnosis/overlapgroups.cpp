// Grouping: the entries that share a sign group and a location group are pooled behind the
// first of them, and a pool is kept only when it draws on at least two different lines.
#include <utility>
#include <vector>

#include "console/console.h"
#include "diagnosis/voro.h"

namespace nolu {

std::vector<seprecord> sep;

void resetsep() {
  sep.clear();
}

namespace {
void append(std::vector<int16_t>& lap, int16_t word) {
  if (int(lap.size()) >= OVERLAP) fatalmessage("lap:OVERLAP over flow");
  lap.push_back(word);
}
}  // namespace

int overlapgroups(int sepnum, std::vector<int16_t>& lap) {
  std::vector<char> consumed(sepnum, 0);
  std::vector<std::pair<int16_t, int16_t>> groupsel;
  lap.clear();
  for (int t = 0; t < sepnum; ++t) {
    if (consumed[t]) continue;
    for (int16_t g : sep[t].signcatgroupno) {
      for (int16_t l : sep[t].locacatgroupno) {
        if (int(groupsel.size()) >= TOTALGROUP) fatalmessage("groupsel:TOTALGROUP over flow");
        bool seen = false;
        for (auto& pair : groupsel)
          if (pair.first == g && pair.second == l) seen = true;
        if (seen) continue;
        groupsel.emplace_back(g, l);
        size_t mark = lap.size();
        append(lap, GROUPHEAD);
        append(lap, g);
        append(lap, l);
        append(lap, MEMBERSTART);
        append(lap, int16_t(t));
        bool otherline = false;
        for (int u = t + 1; u < sepnum; ++u) {
          if (consumed[u]) continue;
          if (!listholds(sep[u].signcatgroupno, g) || !listholds(sep[u].locacatgroupno, l))
            continue;
          append(lap, int16_t(u));
          if (sep[u].signcatgroupno.size() == 1 && sep[u].locacatgroupno.size() == 1)
            consumed[u] = 1;
          if (sep[u].lineno != sep[t].lineno) otherline = true;
        }
        if (otherline)
          append(lap, LISTEND);
        else
          lap.resize(mark);
      }
    }
  }
  return int(lap.size());
}

}  // namespace nolu
