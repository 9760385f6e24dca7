// The sign match: the longest sign-category name that ends the normalised disease name, found
// in the stretch of the name index that the jump table gives for the name's key. The scan of
// that stretch is shared with the location match.
#include <algorithm>

#include "console/sjis.h"
#include "diagnosis/voro.h"

namespace nolu {

int16_t scancategories(const std::string& text, const category* table, int n,
                       const std::vector<int16_t>& sorted, const std::vector<uint16_t>& jump,
                       size_t* matched) {
  if (n <= 0) return -1;
  uint16_t key = categorykey(text);
  int lo = 0, hi = n;
  for (int k = 0; k <= n / 40; ++k) {
    if (jump[k] > key) {
      lo = 40 * k;
    } else if (jump[k] < key) {
      hi = 40 * k;
      break;
    }
  }
  int16_t best = -1;
  size_t bestlen = 0;
  for (int p = std::min(hi, n - 1); p >= lo; --p) {
    int16_t cat = sorted[p];
    const std::string& name = table[cat].name;
    if (text.compare(0, name.size(), name) != 0) continue;
    // Of equally long names the one found first, at the higher sorted position, stays.
    if (best == -1 || name.size() > bestlen) {
      best = cat;
      bestlen = name.size();
    }
  }
  if (matched) *matched = bestlen;
  return best;
}

int16_t findsigncat(int i) {
  std::string reversed = sjisreverse(dis1[i].text());
  return scancategories(reversed, scateg, scatnum, scnsort, sjump, nullptr);
}

}  // namespace nolu
