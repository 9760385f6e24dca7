// The related-names dialog: the disease entries behind a category result, with their lines.
#include <cstring>

#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/resultscreen.h"
#include "diagnosis/voro.h"

namespace nolu {

void relateddis(int count) {
  setcolor(37);
  for (int row = 1; row <= (screenrows - 7) / 2 + 2; ++row) {
    locate(1, row);
    cleareol();
  }
  fillbar(screencols, 1, 1, 46);
  putcentered("部位・病態カテゴリー総合診断：関連病名表示"_sj, 1, 46);
  fillbar(screencols, 1, screenrows - 2, 37);
  fillbar(screencols, 1, screenrows - 1, 37);
  putcentered("select !!       ", screenrows - 2, 37);
  putcenterednext("ESC key --->戻る"_sj, 37);

  putcenteredlead("何番の関係病名を知りたいですか？ "_sj, 3, 2, 37);
  int n = numberentry(count);
  if (n < 0) return;
  locate(1, 3);
  setcolor(37);
  int sum = 0;
  for (int16_t x : aidiax[n].dis2no) {
    if (x < 0 || x >= dis2num) continue;  // an entry of another diagnosis
    int w = int(dis2[x].str.size()) + 6;
    sum += w;
    if (sum > screencols) {
      conputs("\n");
      sum = w;
    }
    // An entry that fills the row exactly wraps the cursor by itself.
    if (sum == screencols) sum = 0;
    conprintf("%s:", dis2[x].str.c_str());
    conprintf("%3d /", dis2[x].lineno);
  }
  cleareol();
  waitescorreturn();
}

}  // namespace nolu
