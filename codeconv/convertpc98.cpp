// The conversion for 98 MS-DOS: IBM extension characters to the same characters at NEC's codes,
// the box drawing of JIS row 8 to four symbols, and symbols of JIS row 2 that 98 MS-DOS lacks.
#include <iterator>

#include "codeconv/codes.h"
#include "codeconv/gantrix.h"

namespace gantrix {

namespace {

// 0xFA40-0xFA49 ⅰ-ⅹ to 0xEEEF-0xEEF8; 0xFA4A-0xFA53 Ⅰ-Ⅹ to 0x8754-0x875D; 0xFA54-0xFA57
// ￢ ￤ ＇ ＂ to 0xEEF9-0xEEFC.
const offsetrow kIbmToNecSymbols[3] = {
    {0xFA40, 0xFA49, -0x0B51},
    {0xFA4A, 0xFA53, -0x72F6},
    {0xFA54, 0xFA57, -0x0B5B},
};

// 0xFA58-0xFA5B ㈱ № ℡ ∵ to NEC row 13.
const uint16_t kIbmToNecRow13[4] = {0x878A, 0x8782, 0x8784, 0x879A};

replacement ibmsymbols(uint16_t code) {
  if (code >= 0xFA58) return tocode(kIbmToNecRow13[code - 0xFA58]);
  return byoffset(kIbmToNecSymbols, code);
}

const convrow kPc98Rows[] = {
    {0xFA5C, 0xFC4B, ibmtonecsel},  // IBM extension kanji
    {0xFA40, 0xFA5B, ibmsymbols},   // IBM extension ⅰ-ⅹ Ⅰ-Ⅹ and symbols
    {0x849F, 0x84BE, boxtosymbol},  // box drawing of JIS row 8
    {0x81B8, 0x81FC, row2symbol},   // symbols of JIS row 2
};

}  // namespace

const convtarget pc98target{"98 MS-DOS", kPc98Rows, std::size(kPc98Rows)};

void convertpc98() {
  runconversion(pc98target);
}

}  // namespace gantrix
