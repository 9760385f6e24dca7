// The blank codes: double-byte codes that display as an empty cell, other than 0x8140.
#include <array>

#include "codeconv/codes.h"

namespace gantrix {

const coderange blankranges[20] = {
    {0x81AD, 0x81B7},  // row 2, after the symbols of 0x81A6-0x81AC
    {0x81C0, 0x81C7},  // row 2, between the set and the logic symbols
    {0x81CF, 0x81D9},  // row 2, after the logic symbols
    {0x81E9, 0x81EF},  // row 2, after the integrals
    {0x81F8, 0x81FB},  // row 2, before the large circle
    {0x8240, 0x824E},  // row 3, before the digits
    {0x8259, 0x825F},  // row 3, between the digits and the capitals
    {0x827A, 0x8280},  // row 3, between capitals and small letters
    {0x829B, 0x829E},  // row 3, after the small letters
    {0x82F2, 0x82FC},  // row 4, after the hiragana
    {0x8397, 0x839E},  // row 5, after the katakana
    {0x83B7, 0x83BE},  // row 6, between capital and small Greek
    {0x83D7, 0x83FC},  // row 6, after the small Greek
    {0x8461, 0x846F},  // row 7, between capital and small Cyrillic
    {0x8492, 0x849E},  // row 7, after the small Cyrillic
    {0x84BF, 0x84FC},  // row 8, after the box drawing
    {0x8776, 0x877D},  // NEC row 13, before the era names
    {0x879D, 0x889E},  // NEC row 13 after 0x879C, rows 14 and 15
    {0x9873, 0x989E},  // row 47, after the level-1 kanji
    {0xEB9F, 0xEC9E},  // rows 86 and 87, after the level-2 kanji
};

const uint16_t blanksingles[7] = {
    0x8640,                  // NEC row 11, first cell
    0x869F, 0x86A0, 0x86A1,  // NEC row 12, before the box pieces
    0x875E,                  // NEC row 13, after the Roman numerals
    0xEEED, 0xEEEE,          // NEC-selected row 92, after its kanji
};

namespace {

// One bit a code, from the two tables above.
struct blankbits {
  std::array<uint64_t, 65536 / 64> bits{};
  blankbits() {
    auto set = [&](unsigned c) {
      if (isvalidcode(uint16_t(c))) bits[c / 64] |= uint64_t(1) << (c % 64);
    };
    for (const coderange& r : blankranges)
      for (unsigned c = r.first; c <= r.last; ++c) set(c);
    for (uint16_t c : blanksingles) set(c);
  }
};
const blankbits kBlanks;

}  // namespace

bool isblankcode(uint16_t code) {
  return (kBlanks.bits[code / 64] >> (code % 64)) & 1;
}

}  // namespace gantrix
