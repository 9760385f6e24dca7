// The conversion for IBM DOS/V: the codes of NEC PC-98 machines (NEC-selected IBM extensions,
// NEC row 13, the two-byte half-width forms of rows 9 to 12) made codes DOS/V displays.
#include <iterator>

#include "codeconv/codes.h"
#include "codeconv/gantrix.h"

namespace gantrix {

namespace {

// 0xEEEF-0xEEF8 ⅰ-ⅹ to 0xFA40-0xFA49; 0xEEF9-0xEEFC ￢ ￤ ＇ ＂ to 0xFA54-0xFA57; 0x8754-0x875D
// Ⅰ-Ⅹ to 0xFA4A-0xFA53.
const offsetrow kNecToIbmSymbols[3] = {
    {0xEEEF, 0xEEF8, +0x0B51},
    {0xEEF9, 0xEEFC, +0x0B5B},
    {0x8754, 0x875D, +0x72F6},
};

replacement necsymbols(uint16_t code) {
  return byoffset(kNecToIbmSymbols, code);
}

// 0x8740-0x8753 ①-⑳ as the digits and a closing parenthesis: 1) to 20).
replacement neccircled(uint16_t code) {
  uint8_t trail = uint8_t(code & 0xFF);
  if (trail <= 0x48) return tobytes(uint8_t(trail - 0x0F), 0x29);
  if (trail == 0x53) return tobytes(0x32, 0x30, 0x29);
  return tobytes(0x31, uint8_t(trail - 0x19), 0x29);
}

const convrow kDosvRows[] = {
    {0xED40, 0xEEEC, necseltoibm},   // NEC-selected IBM extension kanji
    {0xEEEF, 0xEEFC, necsymbols},    // NEC-selected ⅰ-ⅹ ￢ ￤ ＇ ＂
    {0x8540, 0x86ED, necrows9to12},  // two-byte half-width forms and box pieces
    {0x8754, 0x875D, necsymbols},    // NEC Ⅰ-Ⅹ
    {0x8740, 0x8753, neccircled},    // ①-⑳
    {0x875F, 0x879C, necrow13},      // units, era names, signs
};

}  // namespace

const convtarget dosvtarget{"IBM DOS/V", kDosvRows, std::size(kDosvRows)};

void convertdosv() {
  runconversion(dosvtarget);
}

}  // namespace gantrix
