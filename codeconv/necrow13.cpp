// NEC special characters of row 13 from 0x875F: units, era names, enclosed and mathematical
// signs, as single bytes, JIS codes or IBM extension codes.
#include "codeconv/codes.h"

namespace gantrix {

namespace {

// 0x875F-0x879C, one entry a code (0x877F is no code).
const replacement kRow13[62] = {
    tobytes(0xD0, 0xD8),        // 0x875F ㍉ ﾐﾘ
    tobytes(0xB7, 0xDB),        // 0x8760 ㌔ ｷﾛ
    tobytes(0x63, 0x6D),        // 0x8761 ㌢ cm
    tobytes(0x6D),              // 0x8762 ㍍ m
    tobytes(0x67),              // 0x8763 ㌘ g
    tobytes(0xC4, 0xDD),        // 0x8764 ㌧ ﾄﾝ
    tobytes(0x61),              // 0x8765 ㌃ a
    tobytes(0x68, 0x61),        // 0x8766 ㌶ ha
    tobytes(0x6C),              // 0x8767 ㍑ l
    tobytes(0x57),              // 0x8768 ㍗ W
    tobytes(0x63, 0x61, 0x6C),  // 0x8769 ㌍ cal
    tocode(0x8190),             // 0x876A ㌦ ＄
    tocode(0x8191),             // 0x876B ㌣ ￠
    tocode(0x8193),             // 0x876C ㌫ ％
    tobytes(0x6D, 0x6D, 0x62),  // 0x876D ㍊ mmb
    tobytes(0x70, 0x2E),        // 0x876E ㌻ p.
    tobytes(0x6D, 0x6D),        // 0x876F ㎜ mm
    tobytes(0x63, 0x6D),        // 0x8770 ㎝ cm
    tobytes(0x6B, 0x6D),        // 0x8771 ㎞ km
    tobytes(0x6D, 0x67),        // 0x8772 ㎎ mg
    tobytes(0x6B, 0x67),        // 0x8773 ㎏ kg
    tobytes(0x63, 0x63),        // 0x8774 ㏄ cc
    tobytes(0x6D, 0x5E, 0x32),  // 0x8775 ㎡ m^2
    dropped(),                  // 0x8776 (none)
    dropped(),                  // 0x8777
    dropped(),                  // 0x8778
    dropped(),                  // 0x8779
    dropped(),                  // 0x877A
    dropped(),                  // 0x877B
    dropped(),                  // 0x877C
    dropped(),                  // 0x877D
    tocode(0x95BD),             // 0x877E ㍻ 平
    unchanged(),                // 0x877F (no code)
    tocode(0x818D),             // 0x8780 〝 ″
    tocode(0x8156),             // 0x8781 〟 〃
    tocode(0xFA59),             // 0x8782 № (IBM)
    tobytes(0x4B, 0x4B),        // 0x8783 ㏍ KK
    tocode(0xFA5A),             // 0x8784 ℡ (IBM)
    tocode(0x8FE3),             // 0x8785 ㊤ 上
    tocode(0x9286),             // 0x8786 ㊥ 中
    tocode(0x89BA),             // 0x8787 ㊦ 下
    tocode(0x8DB6),             // 0x8788 ㊧ 左
    tocode(0x8945),             // 0x8789 ㊨ 右
    tocode(0xFA58),             // 0x878A ㈱ (IBM)
    tocode(0x974C),             // 0x878B ㈲ 有
    tocode(0x91E3),             // 0x878C ㈹ 代
    tocode(0x96BE),             // 0x878D ㍾ 明
    tocode(0x91E5),             // 0x878E ㍽ 大
    tocode(0x8FBA),             // 0x878F ㍼ 昭
    tocode(0x81E0),             // 0x8790 ≒ (JIS)
    tocode(0x81DF),             // 0x8791 ≡ (JIS)
    tocode(0x81E7),             // 0x8792 ∫ (JIS)
    tocode(0x81E7),             // 0x8793 ∮ ∫
    tocode(0x83B0),             // 0x8794 ∑ Σ
    tocode(0x81E3),             // 0x8795 √ (JIS)
    tocode(0x81DB),             // 0x8796 ⊥ (JIS)
    tocode(0x81DA),             // 0x8797 ∠ (JIS)
    tocode(0x84A4),             // 0x8798 ∟ └
    tocode(0x83A2),             // 0x8799 ⊿ Δ
    tocode(0xFA5B),             // 0x879A ∵ (IBM)
    tocode(0x81BF),             // 0x879B ∩ (JIS)
    tocode(0x81BE),             // 0x879C ∪ (JIS)
};

}  // namespace

replacement necrow13(uint16_t code) {
  return kRow13[code - 0x875F];
}

}  // namespace gantrix
