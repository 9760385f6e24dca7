// Pass 2: TEMP1 read once, counting for each target the codes it cannot display, and the
// malformed pairs.
#include <array>
#include <vector>

#include "codeconv/codes.h"
#include "codeconv/gantrix.h"

namespace gantrix {

namespace {
constexpr uint8_t bit(counter c) {
  return uint8_t(1 << c);
}
}  // namespace

const countrow countrows[8] = {
    {0xFA40, 0xFC4B, bit(PC98) | bit(EPSON)},  // IBM extension characters
    {0x849F, 0x84BE, bit(PC98)},               // box drawing of JIS row 8
    {0x81B8, 0x81FC, bit(PC98)},               // symbols of JIS row 2 from 0x81B8 on
    {0xED40, 0xEEFC, bit(DOSV)},               // NEC-selected IBM extension characters
    {0x8540, 0x85FC, bit(DOSV) | bit(WIN3)},   // NEC rows 9 and 10: two-byte half-width forms
    {0x8641, 0x869E, bit(DOSV) | bit(WIN3)},   // NEC row 11
    {0x86A2, 0x86ED, bit(DOSV) | bit(WIN3)},   // NEC row 12
    {0x8740, 0x879C, bit(DOSV)},               // NEC special characters (row 13)
};

namespace {

// The counter bits of every code, from the rows above.
struct countmap {
  std::array<uint8_t, 65536> bits{};
  countmap() {
    for (auto r = std::rbegin(countrows); r != std::rend(countrows); ++r)  // first row wins
      for (unsigned c = r->first; c <= r->last; ++c) bits[c] = r->counters;
  }
};
const countmap kCounts;

}  // namespace

uint8_t countbits(uint16_t code) {
  return kCounts.bits[code];
}

size_t countbytes(const uint8_t* p, size_t n, bool final, countset& counts) {
  std::array<int64_t, 256> bymask{};  // codes counted by their counter bits
  int64_t malformed = 0;
  size_t i = pairscan(p, n, [&](unitkind kind, size_t at) {
    if (kind == unitkind::code)
      ++bymask[kCounts.bits[codeof(p[at], p[at + 1])]];
    else if (kind == unitkind::malformed)
      ++malformed;
    return true;
  });
  for (unsigned mask = 1; mask < 256; ++mask)
    for (int c = 0; c < SPECIAL; ++c)
      if (mask & (1u << c)) counts[size_t(c)] += bymask[mask];
  counts[SPECIAL] += malformed;
  return final ? n : i;  // a last lone lead byte counts nowhere
}

void countpass() {
  std::vector<uint8_t> buf((1 << 20) + 1);
  size_t carry = 0;
  for (;;) {
    size_t got = readblock(temp1stream, buf.data() + carry, buf.size() - carry, temp1path);
    size_t n = carry + got;
    size_t used = countbytes(buf.data(), n, got == 0, undispcounts);
    if (got == 0) break;
    carry = n - used;
    if (carry) buf[0] = buf[used];
  }
  std::rewind(temp1stream);
}

}  // namespace gantrix
