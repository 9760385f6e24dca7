// The diagnosis run (steps 1 to 4 with their progress lines) and the key loop of the results
// screen.
#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolu.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/resultscreen.h"
#include "diagnosis/search.h"
#include "diagnosis/voro.h"

namespace nolu {

namespace {
int16_t aicount = 0;  // category results of the last diagnosis
int ranktop = 0;      // scroll positions of the two lists, in rows
int aitop = 0;

// Steps 1 to 4; false when no item is marked (the results screen then opens over the lines).
bool rundiagnosis() {
  clearscreen();
  putcentered("データ処理中"_sj, screenrows / 3, 47);
  linenum = collectlines();
  putcenterednext("step1:選択項目より病名を取り出しています"_sj, 37);
  conflush();
  ranktop = aitop = 0;
  if (linenum == 0) {
    // Nothing of an older diagnosis may stay behind an empty screen for the keys to act on.
    clearentries();
    clearcandidates();
    aicount = 0;
    return false;
  }
  clearentries();
  dis2num = splitdiseases(linenum);
  putcenterednext("step2:ＡＩ診断                          "_sj, 37);
  conflush();
  int count = aidiagnose(dis2num);
  aicount = int16_t(count < 0 ? 0 : count > AIDIAX ? AIDIAX : count);
  putcenterednext("step3:重複病名を検索中                  "_sj, 37);
  conflush();
  clearcandidates();
  disnum = mergediseases(dis2num, linenum);
  putcenterednext("step4:類似病名診断                      "_sj, 37);
  conflush();
  rankdiseases(disnum);
  return true;
}

bool aishown() {
  return linenum != negnum;
}

void drawlists() {
  showranking(disnum, linenum, ranktop);
  if (aishown()) showaidiax(aicount, linenum, negnum, aitop);
}

// The diagnosis and the results screen it opens.
void showdiagnosis() {
  if (rundiagnosis()) {
    clearscreen();
    drawlists();
  }
  resultscreen();
}

// A dialog around which the screen and the cursor are kept.
template <typename F>
void indialog(F dialog) {
  int x, y;
  getcursor(x, y);
  savescreen(buff);
  dialog();
  restorescreen(buff);
  locate(x, y);
}
}  // namespace

void resultkeys() {
  drawkeybar(screencols);
  static const char* const labels[] = {"HELP",    "終了"_sj,   "診断p"_sj,  "項目p"_sj, "pfeed",
                                       "病名"_sj, "関連病"_sj, "再起動"_sj, "自動"_sj,  "症状"_sj};
  for (int n = 1; n <= 10; ++n) drawkeylabel(n, labels[n - 1], screencols);
}

void resultscreen() {
  resultkeys();
  fillbar(screencols, 1, screenrows, 46);
  putcentered("診断病名表示画面"_sj, screenrows, 46);
  putcentered("select !!                         ", ((screenrows - 7) / 2) * 2 + 5, 37);
  putcenterednext("ESC key ---> 次の症状選択を行なう "_sj, 37);
}

void rerunsteps() {
  clearscreen();
  putcentered("データ処理中"_sj, screenrows / 3, 47);
  conflush();
  linenum = collectlines();
  clearentries();
  dis2num = splitdiseases(linenum);
  clearcandidates();
  disnum = mergediseases(dis2num, linenum);
  rankdiseases(disnum);
}

void diagnoseandshow(int entrycount) {
  showdiagnosis();

  int k = screencols / 40;
  int page = (k * (screenrows - 7)) / 2;
  for (;;) {
    switch (getkey()) {
      case KEYF1:
        showhelpfile("vorotype.hlp", helpdir.c_str(), 1);
        break;
      case KEYF2:
        quitprogram();
      case KEYF3:
        printresults(disnum, aicount, linenum, negnum);
        break;
      case KEYF4:
        printselected();
        printresults(disnum, aicount, linenum, negnum);
        break;
      case KEYF5:
        openprinter();
        if (printerstream) {
          prnformfeed();
          prnclose();
        }
        break;
      case KEYF6:
        indialog([] { showfullname(disnum); });
        break;
      case KEYF7:
        indialog([] { relateddis(aicount); });
        break;
      case KEYF8:
        clearselection();
        return;
      case KEYF9:
        autodiagnosis(entrycount);
        showdiagnosis();
        break;
      case KEYF10:
        indialog([] { signsearch(disnum); });
        break;
      case KEYDOWN:
        if (k * ranktop + page < disnum) showranking(disnum, linenum, ++ranktop);
        if (aishown() && k * aitop + page < aicount) showaidiax(aicount, linenum, negnum, ++aitop);
        break;
      case KEYUP:
        if (ranktop > 0) showranking(disnum, linenum, --ranktop);
        if (aishown() && aitop > 0) showaidiax(aicount, linenum, negnum, --aitop);
        break;
      case KEYESC:
        return;
      default:
        break;
    }
  }
}

}  // namespace nolu
