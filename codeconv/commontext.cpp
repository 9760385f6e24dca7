// A text of common codes only: no conversion; the output is the text with unified blanks, or
// nothing at all.
#include "codeconv/gantrix.h"
#include "console/console.h"
#include "platform/dosfs.h"

namespace gantrix {

bool commoncodes() {
  return undispcounts[DOSV] == 0 && undispcounts[PC98] == 0 && undispcounts[EPSON] == 0 &&
         undispcounts[WIN3] == 0;
}

void commontext() {
  if (unifyblanks == 1 && blankcount != 0) {
    putcenterednext("0x8140以外の全角空白文字を0x8140に統一変換しました."_sj, 37);
    copytemp1();
    closequietly(temp2stream);
    plat::dosremove(temp2path);
  } else {
    if (unifyblanks == 1) putcenterednext("0x8140以外の全角空白文字を検出しませんでした."_sj, 37);
    closequietly(temp0stream);
    closequietly(temp1stream);
    closequietly(temp2stream);
    dropoutput();
    for (const std::string* path : {&temp0path, &temp1path, &temp2path}) plat::dosremove(*path);
  }
  conputs("\n");
  putcenterednext("共通コードのみでできているテキストです.これ以上の変換は必要有りません."_sj, 33);
}

}  // namespace gantrix
