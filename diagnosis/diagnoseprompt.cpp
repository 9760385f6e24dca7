// The diagnose-or-continue prompt shown after the item screen.
#include "console/console.h"
#include "diagnosis/nolufiles.h"

namespace nolu {

// Draws a full-screen question with its key labels, then blocks until a key decides: 1 asks for
// the diagnosis now, 0 goes back to choosing symptoms.
void promptkeys() {
  drawkeybar(screencols);
  drawkeylabel(1, "HELP", screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(10, "診断"_sj, screencols);
}

int diagnoseprompt() {
  clearscreen();
  promptkeys();
  fillbar(screencols, 1, screenrows, 46);
  putcentered("次の症状選択 or 現時点での診断"_sj, screenrows, 46);
  putcentered("select !!                                      ", screenrows / 3, 37);
  putcenterednext("ESC or other key  ----> 次の症状選択を行なう.  "_sj, 37);
  putcenterednext("Return or f.10 key ----> 現時点での診断を行なう"_sj, 37);
  for (;;) {
    int key = getkey();
    if (key == KEYF1) {
      showhelpfile("diag.hlp", helpdir.c_str(), 1);
      // Help answers nothing, so the loop waits for another key.
      continue;
    }
    if (key == KEYF2) quitprogram();
    // ESC, a letter or a digit all give 0.
    return key == KEYRET || key == KEYF10 ? 1 : 0;
  }
}

}  // namespace nolu
