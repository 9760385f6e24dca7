// NEC-selected IBM extension kanji to the IBM extension codes of the same kanji.
#include "codeconv/codes.h"

namespace gantrix {

namespace {

// 0xED40-0xEEEC: the IBM rows hold the same kanji in the same order, shifted where the trail
// byte 0x7F is skipped on one side and not the other.
const offsetrow kNecToIbm[8] = {
    {0xED40, 0xED62, +0x0D1C},  // to 0xFA5C-0xFA7E
    {0xED63, 0xED7E, +0x0D1D},  // to 0xFA80-0xFA9B
    {0xED80, 0xEDE0, +0x0D1C},  // to 0xFA9C-0xFAFC
    {0xEDE1, 0xEDFC, +0x0D5F},  // to 0xFB40-0xFB5B
    {0xEE40, 0xEE62, +0x0D1C},  // to 0xFB5C-0xFB7E
    {0xEE63, 0xEE7E, +0x0D1D},  // to 0xFB80-0xFB9B
    {0xEE80, 0xEEE0, +0x0D1C},  // to 0xFB9C-0xFBFC
    {0xEEE1, 0xEEEC, +0x0D5F},  // to 0xFC40-0xFC4B
};

}  // namespace

replacement necseltoibm(uint16_t code) {
  return byoffset(kNecToIbm, code);
}

}  // namespace gantrix
