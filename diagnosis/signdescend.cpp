// The ancestor walk of both trees, and the test that picks the more specific of two categories.
// The walk climbs main parents and, when a climb ends, goes on from the further parents met on
// the way (last met first); a category already walked from is never walked again, so a cycle of
// parents in a category file ends the climb as if its entry had no further parent.
#include <vector>

#include "diagnosis/voro.h"

namespace nolu {

void climbparents(const category* table, int16_t start, const std::function<int(int16_t)>& step) {
  static std::vector<uint32_t> walked(SCATE > LCATE ? SCATE : LCATE, 0);
  static uint32_t walk = 0;
  if (++walk == 0) {
    std::fill(walked.begin(), walked.end(), 0);
    walk = 1;
  }
  std::vector<int16_t> stack;
  int16_t current = start;
  walked[current] = walk;
  for (;;) {
    const std::vector<int16_t>& adress = table[current].adress;
    for (size_t k = 1; k < adress.size(); ++k) stack.push_back(adress[k]);
    int16_t p = adress.empty() ? NOPARENT : adress[0];
    int r = CLIMBSTOP;
    if (p != NOPARENT && p != start) r = step(p);
    if (r == CLIMBEND) return;
    if (r == CLIMBON && walked[p] != walk) {
      current = p;
      walked[current] = walk;
      continue;
    }
    do {
      if (stack.empty()) return;
      current = stack.back();
      stack.pop_back();
    } while (walked[current] == walk);
    walked[current] = walk;
  }
}

namespace {
int16_t descend(const category* table, int16_t a, int16_t b) {
  int16_t result = b;
  climbparents(table, a, [&](int16_t p) {
    if (p != b) return CLIMBON;
    result = a;
    return CLIMBEND;
  });
  return result;
}
}  // namespace

int16_t signdescend(int16_t a, int16_t b) {
  return descend(scateg, a, b);
}

int16_t locadescend(int16_t a, int16_t b) {
  if (a == -1) return b;
  if (b == -1) return a;
  return descend(lcateg, a, b);
}

}  // namespace nolu
