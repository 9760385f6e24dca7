// A small program on the console library for the tests: Japanese text in colours, the key
// codes it reads, and a help file shown with the viewer on f.1.
#include <new>
#include <string>

#include "console/console.h"

int main(int argc, char** argv) {
  std::string helpdir = argc > 1 ? argv[1] : "";
  initconsole(argv[0]);
  clearscreen();
  drawkeybar(screencols);
  drawkeylabel(1, "HELP", screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  fillbar(screencols, 1, screenrows, 46);
  putcentered("コンソール試験"_sj, screenrows, 46);
  locate(5, 3);
  setcolor(33);
  conputs("日本語の表示 ★○①─αβ READY"_sj);
  locate(1, 5);
  setcolor(37);
  int row = 5;
  while (true) {
    int key = getkey();
    if (key == KEYF2) quitprogram();
    if (key == 'M') {
      // What an exhausted heap throws where nothing catches it: the program must end through
      // its fatal screen.
      throw std::bad_alloc();
    }
    if (key == KEYF1) {
      showhelpfile("demo.hlp", helpdir.c_str(), 1);
      continue;
    }
    locate(1, row);
    setcolor(37);
    conprintf("KEY %d   ", key);
    if (++row >= screenrows - 1) row = 5;
  }
}
