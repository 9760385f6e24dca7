// The results report on the printer: the ranking with stars and, when there was an affirmative
// line, the category results with the entries behind them.
#include <string>

#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/resultscreen.h"
#include "diagnosis/voro.h"

namespace nolu {

const char* starsof(double percent) {
  if (percent >= 80) return "★★★★★"_sj;
  if (percent >= 60) return "★★★"_sj;
  if (percent >= 40) return "★"_sj;
  return "";
}

void printstars(double percent) {
  prnputs(starsof(percent));
}

void printresults(int ndis, int count, int nlines, int nneg) {
  openprinter();
  if (!printerstream) return;
  prnputs(("\n\n=====確率(%)順"_sj + std::string(64, '=') + "\n項目選択数="_sj).c_str());
  prnprintf("%d\n\n", nlines);
  for (int i = 0; i < ndis; ++i) {
    int d = rankorder[i];
    double percent = rankpercent(d);
    prnprintf("%2d)", i);
    prnprintf("%5.1f%%:", roundtenth(percent));
    prnprintf("%s", dis[d].name.c_str());
    printstars(percent);
    prnputc('\n');
  }
  prnputs("\n\n\n");
  if (nlines == nneg) {
    prnclose();
    return;
  }
  prnputs(
      ("\n=====確率(%)順=====ＡＩ診断"_sj + std::string(51, '=') + "\n肯定項目選択数="_sj).c_str());
  prnprintf("%d\n\n", nlines - nneg);
  for (int k = 0; k < count; ++k) {
    double percent = aipercent(k, nlines - nneg);
    prnprintf("\n%2d)", k);
    prnprintf("%5.1f%%:", roundtenth(percent));
    prnprintf("%s", ailabel(k).c_str());
    printstars(percent);
    prnputs("\n診断に関係した選択病名＝"_sj);
    for (int16_t x : aidiax[k].dis2no) {
      if (x < 0 || x >= dis2num) continue;  // an entry of another diagnosis
      prnprintf(" %s:", dis2[x].str.c_str());
      prnputs("項目"_sj);
      prnprintf("%d ,", dis2[x].lineno);
    }
    prnputc('\n');
  }
  prnclose();
}

}  // namespace nolu
