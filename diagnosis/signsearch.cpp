// The dialog that starts the symptom search for a ranked candidate.
#include <string>

#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/resultscreen.h"
#include "diagnosis/search.h"

namespace nolu {

// Reads rank numbers in a loop and opens dissgscreen for the candidate behind each valid one; ESC
// or f.10 leaves.
void signsearch(int ndis) {
  drawkeybar(screencols);
  drawkeylabel(1, "HELP", screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(10, "戻る"_sj, screencols);
  putcentered("何番目の病名について症状を検索しますか？ "_sj, (screenrows - 7) / 2 + 3, 37);
  int x, y;
  // Taken right after the prompt, before the lines below move the cursor: the entry field starts
  // here.
  getcursor(x, y);
  putcentered("ESC key -------> 前の画面に戻る        "_sj, ((screenrows - 7) / 2) * 2 + 5, 37);
  putcenterednext("other key -----> 症状検索を繰り返します"_sj, 37);
  clearfield(x, y);

  std::string digits;
  for (;;) {
    int key = getkey();
    if (key >= '0' && key <= '9') {
      conputc(key);
      digits.push_back(char(key));
      // Up to three digits wait for Return; a fourth drops through and wipes the entry.
      if (digits.size() <= 3) continue;
    } else if (key == KEYRET && !digits.empty()) {
      int n = std::stoi(digits);
      if (n < ndis) {
        int cx, cy;
        getcursor(cx, cy);
        // The prompt screen is kept in buff2 across the search; cursor and colour are set again
        // separately.
        savescreen(buff2);
        dissgscreen(rankorder[n]);
        restorescreen(buff2);
        locate(cx, cy);
        setcolor(32);
      }
    } else if (key == KEYF1) {
      showhelpfile("sign.hlp", helpdir.c_str(), 2);
    } else if (key == KEYF2) {
      quitprogram();
    } else if (key == KEYESC || key == KEYF10) {
      setcolor(37);
      return;
    }
    clearfield(x, y);
    digits.clear();
  }
}

}  // namespace nolu
