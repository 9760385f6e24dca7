// Step 4: the candidates ordered by probability with an exchange sort.
#include <utility>

#include "diagnosis/diagtables.h"

namespace nolu {

void rankdiseases(int16_t n) {
  if (n <= 0) {
    rankorder[0] = 0;
    return;
  }
  // Single precision keeps every two fractions with denominators up to 70 apart and gives
  // equal fractions equal values, so the comparisons are those of the exact fractions.
  float p[DISEASE];
  int16_t order[DISEASE];
  for (int16_t i = 0; i < n; ++i) {
    p[i] = float(double(dis[i].score) / double(dis[i].denom));
    order[i] = i;
  }
  for (int16_t i = 0; i < n; ++i) {
    for (int16_t j = int16_t(i + 1); j < n; ++j) {
      if (p[j] > p[i]) {
        std::swap(p[i], p[j]);
        std::swap(order[i], order[j]);
      }
    }
  }
  for (int16_t i = 0; i < n; ++i) rankorder[i] = order[i];
}

}  // namespace nolu
