// initial's screen: the key bar, the instructions, the two fields and the status bar; a value
// longer than its field scrolls within it.
#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "initial/initial.h"

namespace initial {

namespace {

// A value as it may be shown: no byte of one read from a damaged file may act on the console.
std::string shown(const std::string& v) {
  std::string s = v;
  blankcontrols(s);
  return s;
}

// A window start moved on to a character's first byte, so that no half character shows.
size_t onboundary(const std::string& v, size_t at) {
  while (at < v.size() && !sjisboundary(v, at)) ++at;
  return at;
}

}  // namespace

int room(const field& fd) {
  return std::max(1, screencols - fd.x);
}

size_t editwindow(const std::string& v, size_t from, size_t col, int width) {
  size_t w = size_t(width);
  if (col < from) from = col;
  if (col - from >= w) from = col - w + 1;
  // No blank cells on the right while bytes are hidden on the left (after a deletion).
  size_t most = v.size() + 1 > w ? v.size() + 1 - w : 0;
  return onboundary(v, std::min(from, most));
}

size_t restwindow(const std::string& v, int width) {
  return onboundary(v, v.size() > size_t(width) ? v.size() - size_t(width) : 0);
}

void drawfield(int k) {
  const field& fd = fields[k];
  bool editing = k == current;
  size_t from = editing ? first : restwindow(fd.value, room(fd));
  std::string part = sjiscut(fd.value.substr(std::min(from, fd.value.size())), size_t(room(fd)));
  locate(fd.x, fd.y);
  applycolor(editing ? 37 : fd.colour);
  conputs(shown(part));
  cleareol();
  setcolor(37);
}

void showerror(const field& fd, const char* text) {
  locate(fd.x, fd.y);
  setcolor(31);
  conputs(text);
  cleareol();
  setcolor(37);
}

void drawsettingsscreen() {
  drawkeybar(screencols);
  drawkeylabel(2, "中止"_sj, screencols);
  fillbar(screencols, 1, screenrows, 46);
  putcentered("ＮＯＬＵ ディレクトリの初期設定"_sj, screenrows, 46);
  int r = screenrows / 3;
  putcentered("変更のない場合や終了する場合はＥＳＣキーを押して下さい."_sj, r, 37);
  putcentered("入力例の様に必ず\\で終わり,リターンキーを押して下さい."_sj, r + 2, 37);
  putcentered("例：SYMPTOM\\ , c:\\nolu\\qd\\ , HELP\\"_sj, r + 4, 37);
  for (int k = 0; k < FIELDS; ++k) {
    field& fd = fields[k];
    locate(1, r + 6 + k);
    setcolor(37);
    conputs(sjisliteral(fd.label, std::strlen(fd.label)));
    getcursor(fd.x, fd.y);
  }
  for (int k = 0; k < FIELDS; ++k) drawfield(k);
}

}  // namespace initial
