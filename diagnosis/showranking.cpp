// The ranking list of the results screen, and the percentages and colour bands both lists share.
#include <cmath>

#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/resultscreen.h"
#include "diagnosis/voro.h"

namespace nolu {

double rankpercent(int d) {
  return double(100 * dis[d].score) / double(dis[d].denom);
}

double aipercent(int k, int affirmative) {
  return affirmative > 0 ? double(100 * aidiax[k].score) / double(affirmative) : 0.0;
}

double roundtenth(double percent) {
  // The percentage is exact whenever its decimal expansion is finite, so a tie at the
  // hundredths is a true tie here; printf alone would round it to even.
  return std::floor(percent * 10.0 + 0.5) / 10.0;
}

std::string ailabel(int k) {
  return aidiax[k].loca + ":" + aidiax[k].sign;
}

int bandcolor(double percent) {
  if (percent >= 80) return 31;
  if (percent >= 60) return 33;
  if (percent >= 40) return 32;
  if (percent >= 20) return 36;
  return 34;
}

void probcolor(double percent) {
  setcolor(bandcolor(percent));
}

void showranking(int ndis, int nlines, int toprow) {
  int k = screencols / 40;
  int margin = (screencols % 40) / 2 + 1;
  int page = (k * (screenrows - 7)) / 2;
  int s = k * toprow;
  int e = s + page < ndis ? s + page : ndis;

  fillbar(screencols, 1, 2, 46);
  putcenteredlead("診断病名(確率順)     項目選択数="_sj, 41, 2, 46);
  conprintf("%d     ", nlines);
  static const struct {
    const char* text;
    int colour;
  } legend[] = {
      {"赤"_sj, 31},    {"≧80＞"_sj, 46}, {"黄"_sj, 33},    {"≧60＞"_sj, 46}, {"緑"_sj, 32},
      {"≧40＞"_sj, 46}, {"水"_sj, 36},    {"≧20＞"_sj, 46}, {"青"_sj, 34},
  };
  for (const auto& part : legend) {
    setcolor(part.colour);
    conputs(part.text);
  }

  for (int i = s; i < e; ++i) {
    int d = rankorder[i];
    locate((i % k) * 40 + margin, (i - s) / k + 3);
    setcolor(37);
    conprintf("%2d)", i);
    double percent = rankpercent(d);
    probcolor(percent);
    conprintf("%3d:", int(percent));
    conprintf("%s", dis[d].name.c_str());
    cleareol();
  }
}

}  // namespace nolu
