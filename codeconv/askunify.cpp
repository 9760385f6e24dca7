// The blank prompt: whether every blank code becomes the standard blank 0x8140.
#include "codeconv/gantrix.h"
#include "console/console.h"

namespace gantrix {

void askunify() {
  conputs("\n");
  putcenterednext("全角空白文字を0x8140に統一変換しますか? Y(RET)/N(ESC)"_sj, 37);
  putcenterednext("YesならYかRETｷｰを NoならNかESCｷｰを押してください.    "_sj, 37);
  putcenterednext("選択してください.                                    "_sj, 37);
  for (;;) {
    int key = getkey();
    if (key == 'Y' || key == 'y' || key == KEYRET) {
      unifyblanks = 1;
      return;
    }
    if (key == 'N' || key == 'n' || key == KEYESC) {
      unifyblanks = 0;
      return;
    }
  }
}

}  // namespace gantrix
