// The full-name dialog: the whole name and the percentage of a ranked candidate.
#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/resultscreen.h"

namespace nolu {

// Asks for a rank number, then shows that candidate's whole name and percentage until the user
// dismisses it.
void showfullname(int ndis) {
  fillbar(screencols, 1, 1, 46);
  putcentered("診断病名表示(full name)"_sj, 1, 46);
  fillbar(screencols, 1, screenrows - 2, 37);
  fillbar(screencols, 1, screenrows - 1, 37);
  putcentered("select !!       ", screenrows - 2, 37);
  putcenterednext("ESC key --->戻る"_sj, 37);

  int q = (screenrows - 7) / 2 + 3;
  fillbar(screencols, 1, q, 37);
  putcenteredlead("何番の病名(fullname)を知りたいですか？ "_sj, 3, q, 37);
  int n = numberentry(ndis);
  // A negative n is no rank and must not index rankorder.
  if (n < 0) return;
  int d = rankorder[n];
  fillbar(screencols, 1, q, 37);
  putcenteredtail(dis[d].name.c_str(), 7, q, 37);
  // Rounded first: 6.25 prints as 6.3, where printf alone gives 6.2.
  conprintf("%4.1f:", roundtenth(rankpercent(d)));
  waitescorreturn();
}

}  // namespace nolu
