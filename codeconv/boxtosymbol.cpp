// The box drawing of JIS row 8, which 98 MS-DOS lacks, as four plain symbols.
#include "codeconv/codes.h"

namespace gantrix {

namespace {

constexpr uint16_t H = 0x815C;  // ― a horizontal piece
constexpr uint16_t V = 0x8162;  // ｜ a vertical piece
constexpr uint16_t C = 0x8145;  // ・ a corner
constexpr uint16_t X = 0x817B;  // ＋ a crossing

// 0x849F-0x84BE, one result a code.
const uint16_t kBoxSymbol[32] = {
    H, V, C, C, C, C, V, H,  // 0x849F-0x84A6 ─ │ ┌ ┐ ┘ └ ├ ┬
    V, H, X, H, V, C, C, C,  // 0x84A7-0x84AE ┤ ┴ ┼ ━ ┃ ┏ ┓ ┛
    C, V, H, V, H, X, V, H,  // 0x84AF-0x84B6 ┗ ┣ ┳ ┫ ┻ ╋ ┠ ┯
    V, H, X, V, H, V, H, X,  // 0x84B7-0x84BE ┨ ┷ ┿ ┝ ┰ ┥ ┸ ╂
};

}  // namespace

replacement boxtosymbol(uint16_t code) {
  return tocode(kBoxSymbol[code - 0x849F]);
}

}  // namespace gantrix
