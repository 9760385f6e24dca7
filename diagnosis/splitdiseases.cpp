// Step 1, second half: every selected line cut at its commas into disease entries.
#include <new>

#include "console/console.h"
#include "diagnosis/diagtables.h"

namespace nolu {

namespace {
void addentry(const std::string& piece, int16_t mark, int16_t line) {
  if (dis2num >= DISEASE) fatalmessage("dis[j]:DISEASE over flow");
  entryrecord& e = dis2[dis2num];
  try {
    e.str = piece;
  } catch (const std::bad_alloc&) {
    fatalnomemory("dis2[j].str");
  }
  e.mark = mark;
  e.lineno = line;
  ++dis2num;
}
}  // namespace

int16_t splitdiseases(int16_t nlines) {
  dis2num = 0;
  for (int16_t j = 0; j < nlines; ++j) {
    const std::string& s = getline[j].string;
    int16_t mark = getline[j].mark;
    // "," is never a trail byte, so a plain byte scan finds it.
    if (s.find(',') == std::string::npos) {
      addentry(s, mark, j);
      continue;
    }
    // Cut as a token scan does: runs of commas and commas at either end give no entry.
    size_t pos = 0;
    while (pos < s.size()) {
      size_t start = s.find_first_not_of(',', pos);
      if (start == std::string::npos) break;
      size_t end = s.find(',', start);
      if (end == std::string::npos) end = s.size();
      addentry(s.substr(start, end - start), mark, j);
      pos = end;
    }
  }
  for (int16_t j = 0; j < nlines; ++j) getline[j].string = std::string();
  return dis2num;
}

}  // namespace nolu
