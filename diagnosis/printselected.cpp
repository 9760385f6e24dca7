// The report of the selected items on the printer, numbered as the lines of step 1.
#include <string>

#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/resultscreen.h"

namespace nolu {

namespace {
constexpr size_t ITEMPRINT = 800;  // bytes of one printed item

// The item from its "#" up to and including its ")"; without a list, up to the next "#".
std::string printeditem(const std::string& text, size_t pos) {
  if (pos >= text.size()) return std::string();
  size_t open, close, end;
  if (findlist(text, pos, open, close)) {
    end = close + 1;
  } else {
    end = text.find('#', pos + 1);
    if (end == std::string::npos) end = text.size();
  }
  if (end - pos > ITEMPRINT) end = pos + ITEMPRINT;
  return text.substr(pos, end - pos);
}
}  // namespace

void printselected() {
  openprinter();
  if (!printerstream) return;
  prnputs(("\n\n=====選択項目"_sj + std::string(65, '=') + "\n\n").c_str());
  int n = 0;
  for (int16_t j = 0; j < maxselsign; ++j) {
    int fno = rsignno[j];
    int16_t count = readsymptomitems(fno);
    if (count < 0) continue;
    bool first = true;
    for (int k = 0; k < count && k < MAXLINE; ++k) {
      uint8_t mark = itemmark[j][k];
      if (mark != MARKYES && mark != MARKNO) continue;
      if (first) {
        prnputc('\n');
        prnputs("【ファイル名】＝"_sj);
        prnputs(filname[fno].c_str());
        prnputc('\n');
        first = false;
      }
      prnprintf("%2d)", n);
      ++n;
      if (mark == MARKNO) prnputs("*否定項目*"_sj);
      prnputs(printeditem(pno, itempos[j][k]).c_str());
      prnputc('\n');
    }
    releasesymptomfile();
  }
  prnputc('\n');
  prnclose();
}

}  // namespace nolu
