// NEC rows 9 to 12: two-byte forms of the half-width characters made single bytes again, and
// the box pieces; the IBM DOS/V and the Windows 3.x conversions share them.
#include <iterator>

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

namespace {

const convrow kNecRows9To12[] = {
    {0x8540, 0x859E, nechalfascii},  // two-byte forms of 0x21-0x7E
    {0x859F, 0x85DD, nechalfkana},   // two-byte forms of 0xA1-0xDF
    {0x85DE, 0x85FC, necextkana},    // katakana the half-width forms lack
    {0x8641, 0x868F, necgraphhalf},  // half-width brackets and line pieces
    {0x8690, 0x869E, necbrackets},   // quotation marks and brackets
    {0x86A2, 0x86ED, necboxhalf},    // box pieces
};
const convtarget kNecRows{"NEC rows 9 to 12", kNecRows9To12, std::size(kNecRows9To12)};

}  // namespace

// 0x8540-0x86ED; 0x8640, 0x869F-0x86A1 and 0x86EE-0x86FC stay.
replacement necrows9to12(uint16_t code) {
  return convertcode(kNecRows, code);
}

}  // namespace gantrix
