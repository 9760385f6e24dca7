// The conversion for Windows 3.x: NEC's two-byte forms of half-width characters and box pieces
// (rows 9 to 12) made as in the IBM DOS/V conversion; everything else stays.
#include <iterator>

#include "codeconv/codes.h"
#include "codeconv/gantrix.h"

namespace gantrix {

namespace {

const convrow kWin3Rows[] = {
    {0x8540, 0x859E, nechalfascii},  // two-byte forms of 0x21-0x7E
    {0x859F, 0x85DD, nechalfkana},   // two-byte forms of 0xA1-0xDF
    {0x85DE, 0x85FC, necextkana},    // katakana the half-width forms lack
    {0x8690, 0x869E, necbrackets},   // quotation marks and brackets
    {0x86A2, 0x86ED, necboxhalf},    // box pieces
    {0x8641, 0x868F, necgraphhalf},  // half-width brackets and line pieces
};

}  // namespace

const convtarget win3target{"Windows 3.x", kWin3Rows, std::size(kWin3Rows)};

void convertwin3() {
  runconversion(win3target);
}

}  // namespace gantrix
