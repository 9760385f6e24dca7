// The item screen of the automatic search: one item that names the searched candidate, shown at
// the top of its file with the matched name, marked with Return or Space or passed over.
#include <string>

#include "console/console.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/search.h"

namespace nolu {

int16_t autoshowitem(int fno, int k, const std::string& token) {
  int16_t n = readsymptomfile(fno);
  if (n < 0) return 0;
  if (n < k + 1 || k + 1 > MAXITEMS) {  // the file has changed since the search read it
    releasesymptomfile();
    return 0;
  }
  int slot = signno[fno];
  layoutitems();
  redrawitems(slot, k + 1, 2);
  rowbase = 0;
  gotoitem(k + 1, k + 1);
  itemtext(slot, k + 1);
  printitemtext(47);
  int x, y;
  getcursor(x, y);
  std::string label = " 《"_sj + screentext(token) + "》自動検索 "_sj;
  setcolor(42);
  conputs(fitscreen(label, x, y, screenrows - 1, false));
  locate(curx, cury);
  int16_t changed = autoitemselect(fno, k);
  releasesymptomfile();
  return changed;
}

int16_t autoitemselect(int fno, int k) {
  drawkeybar(screencols);
  drawkeylabel(1, "HELP", screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(9, "origF", screencols);
  drawkeylabel(10, "次進"_sj, screencols);
  fillbar(screencols, 1, screenrows, 42);
  putcentered("自動診断・項目選択"_sj, screenrows, 42);
  int slot = signno[fno];
  uint8_t& mark = itemmark[slot][k];
  int16_t result = 0;
  auto redraw = [&](int colour) {
    gotoitem(k + 1, k + 1);
    printitemtext(colour);
  };
  // A second press of the same key takes the mark back.
  auto toggle = [&](uint8_t set, int colour) {
    bool off = mark == set;
    mark = off ? MARKNONE : set;
    redraw(off ? 47 : colour);
    result = off ? 0 : 1;
  };
  for (;;) {
    locate(curx, cury);
    int key = getkey();
    if (key == KEYESC || key == KEYF10) break;
    switch (key) {
      case KEYRET:
        toggle(MARKYES, 33);
        break;
      case KEYSPACE:
        toggle(MARKNO, 34);
        break;
      case KEYF9: {
        viewsavedfile(filname[fno].c_str(), -1, buff2);
        break;
      }
      case KEYF1:
        showhelpfile("nodef.hlp", helpdir.c_str(), 2);
        break;
      case KEYF2:
        quitprogram();
      default:
        break;
    }
  }
  if (mark == MARKNONE) mark = MARKSEEN;
  return result;
}

}  // namespace nolu
