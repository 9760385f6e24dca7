// Step 1, first half: the disease list of every marked item of the selected files, one line each.
#include <new>

#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolufiles.h"

namespace nolu {

bool findlist(const std::string& text, size_t pos, size_t& open, size_t& close) {
  // "#", "(" and ")" are below 40h, never trail bytes: a byte scan finds them.
  size_t next = text.find('#', pos + 1);
  if (next == std::string::npos) next = text.size();
  open = text.find('(', pos + 1);
  if (open == std::string::npos || open >= next) return false;
  close = text.find(')', open + 1);
  return close != std::string::npos && close < next;
}

std::string itemdiseaselist(const std::string& text, size_t pos) {
  size_t open, close;
  if (pos >= text.size() || !findlist(text, pos, open, close)) return std::string();
  return text.substr(open + 1, close - open - 1);
}

int16_t collectlines() {
  negnum = 0;
  int16_t i = 0;
  for (int16_t j = 0; j < maxselsign; ++j) {
    int16_t count = readsymptomitems(rsignno[j]);
    if (count < 0) continue;  // reported by the reader; the file gives no lines
    for (int k = 0; k < count && k < MAXLINE; ++k) {
      uint8_t mark = itemmark[j][k];
      if (mark != MARKYES && mark != MARKNO) continue;
      if (i >= SELLIN) fatalmessage("getline[i].string:SELLIN over flow");
      linerecord& line = getline[i];
      try {
        line.string = itemdiseaselist(pno, itempos[j][k]);
      } catch (const std::bad_alloc&) {
        fatalnomemory("getline[i].string");
      }
      if (mark == MARKYES) {
        line.mark = 1;
      } else {
        line.mark = -1;
        ++negnum;
      }
      ++i;
    }
    releasesymptomfile();
  }
  return i;
}

}  // namespace nolu
