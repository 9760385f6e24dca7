// The category list of the results screen, below the ranking.
#include "console/console.h"
#include "diagnosis/resultscreen.h"
#include "diagnosis/voro.h"

namespace nolu {

// Draws one page of category rows from list row toprow on, in 40-column cells filled left to
// right, each coloured by its score's share of the affirmative lines.
void showaidiax(int count, int nlines, int nneg, int toprow) {
  int k = screencols / 40;
  int margin = (screencols % 40) / 2 + 1;
  // An 80 by 25 screen gives 2 columns of 9 rows, 18 entries.
  int page = (k * (screenrows - 7)) / 2;
  int header = (screenrows - 7) / 2 + 4;
  int s = k * toprow;
  int e = s + page < count ? s + page : count;

  fillbar(screencols, 1, header, 46);
  putcenteredlead("部位・病態カテゴリーによる総合診断(否定項目は考慮せず)  項目選択数="_sj, 3,
                  header, 46);
  conprintf("%d", nlines - nneg);

  for (int i = s; i < e; ++i) {
    locate((i % k) * 40 + margin, (i - s) / k + header + 1);
    setcolor(37);
    conprintf("%2d)", i);
    // Score 2 with 4 lines, 1 negative: 2/3, shown as 66.
    double percent = aipercent(i, nlines - nneg);
    probcolor(percent);
    conprintf("%3d:", int(percent));
    conprintf("%s", ailabel(i).c_str());
    cleareol();
  }
}

}  // namespace nolu
