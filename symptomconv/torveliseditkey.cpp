// TORVELIS's editing loop: one key at a time on the current field, the value tested whenever a
// field is entered, ended by Return or left with ESC.
#include <algorithm>

#include "console/console.h"
#include "platform/dosfs.h"
#include "symptomconv/torvelis.h"

namespace torvelis {

namespace {

void showerror(const field& fd, const char* text) {
  locate(fd.x, fd.y);
  setcolor(31);
  conputs(text);
  cleareol();
  setcolor(37);
}

void typed(field& fd, int key) {
  if (column == 0) fd.visible = 0;  // the old rest of the value leaves the screen
  if (size_t(column) < fd.value.size())
    fd.value[size_t(column)] = char(key);
  else
    fd.value.push_back(char(key));
  ++column;
  fd.visible = std::max(fd.visible, size_t(column));
  drawfield(fd, column, 37);
  modified = 1;
}

void ended(field& fd) {
  fd.value.resize(std::min(fd.value.size(), size_t(column)));
  fd.visible = fd.value.size();
  // The value as it now stands, and nothing of what lay to its right.
  drawfield(fd, 0, 33);
  commit = 1;
  modified = 0;
  if (current == FIELDS - 1 && !plat::dosexists(fd.value + "cintro.hlp")) {
    showerror(fd, "指定位置にCINTRO.HLPがありません"_sj);
    commit = 0;
    modified = 1;
    column = 0;
  }
}

}  // namespace

bool editkey(int key) {
  field& fd = fields[size_t(current)];
  if (key > 0 && key < 0x80 && fitscolumn(key, column)) {
    typed(fd, key);
  } else if (key == KEYRET) {
    ended(fd);
  } else if (key == KEYDOWN && current < FIELDS - 1 && !modified) {
    ++current;
    commit = 1;
  } else if (key == KEYUP && current > 0 && !modified) {
    --current;
    commit = 1;
  } else if (key == KEYLEFT && column > 0) {
    --column;  // nothing is erased: typing on overwrites in place
    drawfield(fd, column, 37);
  } else if (key == KEYESC && !modified) {
    commit = 1;
    quit = 1;
  }
  if (commit) {
    commit = 0;
    column = 0;
    const field& entered = fields[size_t(current)];
    if (!endsinbackslash(entered.value)) {
      showerror(entered, "入力エラー"_sj);
      quit = 0;
    }
    if (quit) return true;
  }
  return false;
}

void editfields() {
  for (;;) {
    const field& fd = fields[size_t(current)];
    locate(fd.x + column - windowstart(fd, column), fd.y);
    if (editkey(getkey())) return;
  }
}

}  // namespace torvelis
