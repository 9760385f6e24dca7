// Symbols of JIS row 2 from 0x81B8 that 98 MS-DOS lacks, as NEC row 13 or older JIS characters.
#include "codeconv/codes.h"

namespace gantrix {

namespace {

struct symbolpair {
  uint16_t source, result;
};

// 0x81B8-0x81FC; the codes not listed stay as they are.
const symbolpair kRow2Symbols[19] = {
    {0x81BE, 0x879C},  // ∪ to NEC ∪
    {0x81BF, 0x879B},  // ∩ to NEC ∩
    {0x81C8, 0x83A9},  // ∧ to Λ
    {0x81C9, 0x8275},  // ∨ to Ｖ
    {0x81CA, 0xEEF9},  // ￢ to NEC-selected ￢
    {0x81CB, 0x81A8},  // ⇒ to →
    {0x81DA, 0x8797},  // ∠ to NEC ∠
    {0x81DB, 0x8796},  // ⊥ to NEC ⊥
    {0x81DF, 0x8791},  // ≡ to NEC ≡
    {0x81E0, 0x8790},  // ≒ to NEC ≒
    {0x81E1, 0x8173},  // ≪ to 《
    {0x81E2, 0x8174},  // ≫ to 》
    {0x81E3, 0x8795},  // √ to NEC √
    {0x81E4, 0x8187},  // ∽ to ∞
    {0x81E5, 0x8187},  // ∝ to ∞
    {0x81E6, 0x879A},  // ∵ to NEC ∵
    {0x81E7, 0x8792},  // ∫ to NEC ∫
    {0x81F2, 0x8194},  // ♯ to ＃
    {0x81FC, 0x819B},  // ◯ to ○
};

}  // namespace

replacement row2symbol(uint16_t code) {
  for (const symbolpair& s : kRow2Symbols)
    if (s.source == code) return tocode(s.result);
  return unchanged();
}

}  // namespace gantrix
