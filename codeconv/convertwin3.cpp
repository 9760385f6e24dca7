// The conversion for Windows 3.x: NEC's two-byte forms of half-width characters and box pieces
// (rows 9 to 12) made as in the IBM DOS/V conversion; everything else stays.
#include <iterator>

#include "codeconv/codes.h"
#include "codeconv/gantrix.h"

namespace gantrix {

namespace {

const convrow kWin3Rows[] = {
    {0x8540, 0x86ED, necrows9to12},  // two-byte half-width forms and box pieces
};

}  // namespace

const convtarget win3target{"Windows 3.x", kWin3Rows, std::size(kWin3Rows)};

void convertwin3() {
  runconversion(win3target);
}

}  // namespace gantrix
