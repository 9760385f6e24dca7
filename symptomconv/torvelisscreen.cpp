// TORVELIS's screen: the title bar, the three lines of instructions and the four fields.
#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "symptomconv/torvelis.h"

namespace torvelis {

namespace {

// A value as it may be shown: no byte of one read from a damaged file may act on the console.
std::string shown(const std::string& v) {
  std::string s = v;
  blankcontrols(s);
  return s;
}

// Columns a value may use on its row: never the last one, so a long value scrolls within its
// row instead of wrapping over the next field.
int room(const field& fd) {
  return std::max(1, screencols - fd.x);
}

}  // namespace

int windowstart(const field& fd, int col) {
  return col >= room(fd) ? col - room(fd) + 1 : 0;
}

void drawfield(const field& fd, int col, int colour) {
  int from = windowstart(fd, col);
  size_t end = std::min(fd.visible, fd.value.size());
  std::string part = size_t(from) < end ? fd.value.substr(size_t(from), end - size_t(from)) : "";
  part = sjiscut(part, size_t(room(fd)));
  locate(fd.x, fd.y);
  applycolor(colour);
  conputs(shown(part));
  cleareol();
  setcolor(37);
}

void drawsettingsscreen() {
  fillbar(screencols, 1, 1, 45);
  putcentered("ドライブ＆ディレクトリの初期設定"_sj, 1, 45);
  int row = screenrows / 3;
  putcentered("変更のない場合や終了する場合はＥＳＣキーを押して下さい."_sj, row, 37);
  putcentered("入力例の様に必ずドライブ名で始めて\\で終わり,リターンキーを押して下さい."_sj,
              row + 2, 37);
  putcentered("例：d:\\ , c:\\nolu\\ , c:\\nolu\\hlp\\"_sj, row + 4, 37);
  for (int k = 0; k < FIELDS; ++k) {
    field& fd = fields[size_t(k)];
    locate(1, row + 6 + k);
    setcolor(37);
    conputs(sjisliteral(fd.label, std::strlen(fd.label)));
    getcursor(fd.x, fd.y);
    fd.visible = fd.value.size();
    drawfield(fd, 0, 37);
  }
}

}  // namespace torvelis
