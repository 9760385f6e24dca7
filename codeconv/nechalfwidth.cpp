// NEC rows 9 and 10: two-byte forms of the half-width characters, made single bytes again.
#include "codeconv/codes.h"

namespace gantrix {

// 0x8540-0x857E hold 0x21-0x5F, 0x8580-0x859E hold 0x60-0x7E.
replacement nechalfascii(uint16_t code) {
  uint8_t trail = uint8_t(code & 0xFF);
  return tobytes(uint8_t(trail <= 0x7E ? trail - 0x1F : trail - 0x20));
}

// 0x859F-0x85DD hold the half-width katakana and punctuation 0xA1-0xDF.
replacement nechalfkana(uint16_t code) {
  return tobytes(uint8_t((code & 0xFF) + 2));
}

}  // namespace gantrix
