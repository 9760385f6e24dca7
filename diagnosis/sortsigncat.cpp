// The name index of both category tables: a 16-bit key per name, the category numbers in
// descending key order by an exchange sort, and every 40th sorted key as the jump table.
#include <utility>
#include <vector>

#include "diagnosis/voro.h"

namespace nolu {

std::vector<int16_t> scnsort, lcnsort;
std::vector<uint16_t> sjump, ljump;

void resetcategoryindex() {
  scnsort.clear();
  lcnsort.clear();
  sjump.clear();
  ljump.clear();
}

uint16_t categorykey(const std::string& held) {
  uint8_t first = held.size() > 0 ? uint8_t(held[0]) : 0;
  uint8_t second = held.size() > 1 ? uint8_t(held[1]) : 0;
  return uint16_t(first << 8 | second);
}

namespace {
// Equal keys never swap: the matching's tie-break among equally long names rests on this order.
void sortindex(std::vector<uint16_t>& key, std::vector<int16_t>& sorted,
               std::vector<uint16_t>& jump) {
  size_t n = key.size();
  sorted.assign(n, 0);
  jump.assign(n / 40 + 1, 0);
  std::vector<int16_t> cat(n);
  for (size_t i = 0; i < n; ++i) cat[i] = int16_t(i);
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (key[j] > key[i]) {
        std::swap(key[i], key[j]);
        std::swap(cat[i], cat[j]);
      }
    }
    sorted[i] = cat[i];
    if (i % 40 == 0) jump[i / 40] = key[i];
  }
}
}  // namespace

void sortsigncat(std::vector<uint16_t>& keys) {
  sortindex(keys, scnsort, sjump);
}
void sortlocacat(std::vector<uint16_t>& keys) {
  sortindex(keys, lcnsort, ljump);
}

}  // namespace nolu
