// Step 3: equal and similar disease names merged into candidates with their scores.
#include <new>
#include <vector>

#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolufiles.h"

namespace nolu {

std::string diseasekey(const std::string& name) {
  static const std::string sho = "症"_sj;
  std::string key = sjisreverse(name);
  if (key.compare(0, sho.size(), sho) == 0) key.erase(0, sho.size());
  return key;
}

int16_t mergediseases(int16_t n, int16_t nlines) {
  std::vector<std::string> key(size_t(n > 0 ? n : 0));
  std::vector<bool> consumed(key.size(), false);
  for (int16_t i = 0; i < n; ++i) key[size_t(i)] = diseasekey(dis2[i].str);

  disnum = 0;
  for (int16_t i = 0; i < n; ++i) {
    const entryrecord& e = dis2[i];
    if (consumed[size_t(i)] || e.str.empty()) continue;
    const std::string& ki = key[size_t(i)];
    int16_t score = e.mark;
    int16_t negs = e.mark == -1 ? 1 : 0;
    int16_t last = -1;
    for (int16_t j = 0; j < n; ++j) {
      const entryrecord& f = dis2[j];
      // An empty entry names nothing: it never counts for a candidate.
      if (j == i || f.str.empty()) continue;
      const std::string& kj = key[size_t(j)];
      bool counts = false;
      if (j > i && kj == ki) {
        consumed[size_t(j)] = true;
        counts = true;
      } else if (kj.size() > ki.size() && kj.compare(0, ki.size(), ki) == 0 && !isexcept(kj, ki)) {
        counts = true;
      }
      // A line counts once: never the candidate's own line, never twice in a row.
      if (counts && f.lineno != e.lineno && f.lineno != last) {
        last = f.lineno;
        score = int16_t(score + f.mark);
        if (f.mark == -1) ++negs;
      }
    }
    if (score > 0) {
      if (disnum >= DISEASE) fatalmessage("dis[n]:DISEASE over flow");
      candidaterecord& c = dis[disnum];
      try {
        c.name = e.str;
      } catch (const std::bad_alloc&) {
        fatalnomemory("dis[n].name");
      }
      c.score = score;
      c.denom = int16_t(negs + (nlines - negnum));
      ++disnum;
    }
  }
  return disnum;
}

}  // namespace nolu
