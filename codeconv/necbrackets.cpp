// NEC row 11 from 0x8690: quotation marks and brackets, as ASCII bytes or JIS row 1 codes.
#include "codeconv/codes.h"

namespace gantrix {

namespace {

// 0x8690-0x869E, one entry a code.
const replacement kBrackets[15] = {
    tobytes(0x27),   // 0x8690 '
    tobytes(0x22),   // 0x8691 "
    tocode(0x8165),  // 0x8692 ‘
    tocode(0x8167),  // 0x8693 “
    tocode(0x816B),  // 0x8694 〔
    tocode(0x816C),  // 0x8695 〕
    tocode(0x8171),  // 0x8696 〈
    tocode(0x8172),  // 0x8697 〉
    tocode(0x8173),  // 0x8698 《
    tocode(0x8174),  // 0x8699 》
    tocode(0x8177),  // 0x869A 『
    tocode(0x8178),  // 0x869B 』
    tocode(0x8179),  // 0x869C 【
    tocode(0x817A),  // 0x869D 】
    tobytes(0x2D),   // 0x869E -
};

}  // namespace

replacement necbrackets(uint16_t code) {
  return kBrackets[code - 0x8690];
}

}  // namespace gantrix
