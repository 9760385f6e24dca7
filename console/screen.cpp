// Cursor, colours, erasing, the label bar, centred messages, window scrolling and screen save
// and restore.
#include <cstring>
#include <string>

#include "console/console.h"
#include "platform/vram.h"

namespace {
// Printing, cursor moves and colours go out as ANSI escape sequences, while cell access, scrolling
// and snapshots go through the BIOS and video memory calls. Both locate and getcursor count from
// 1, so a position read can be handed back unchanged. The centring routines share centremargin,
// and savescreen and restorescreen treat a buffer's snapshots as a stack.
const char* const kColourSequences[] = {
    "\x1b[0;1;31;40m", "\x1b[0;1;32;40m", "\x1b[0;1;33;40m", "\x1b[0;1;34;40m", "\x1b[0;1;35;40m",
    "\x1b[0;1;36;40m", "\x1b[0;1;37;40m", "\x1b[0;5;41;30m", "\x1b[0;5;42;30m", "\x1b[0;5;43;30m",
    "\x1b[0;5;44;30m", "\x1b[0;5;45;30m", "\x1b[0;5;46;30m", "\x1b[0;5;47;30m",
};
}  // namespace

void locate(int x, int y) {
  conprintf("\x1b[%d;%dH", y < 1 ? 1 : y, x < 1 ? 1 : x);
}

void getcursor(int& x, int& y) {
  plat::biosgetcursor(x, y);
  ++x;
  ++y;
}

// Colours 31 to 37 pick entries 0 to 6, and 41 to 47 entries 7 to 13; another number prints
// nothing, so the current colour stays.
void setcolor(int colour) {
  if (colour >= 31 && colour <= 37)
    conputs(kColourSequences[colour - 31]);
  else if (colour >= 41 && colour <= 47)
    conputs(kColourSequences[colour - 41 + 7]);
}

void applycolor(int colour) {
  setcolor(colour);
}

void clearscreen() {
  setcolor(37);
  conputs("\x1b[2J");
}

void cleareol() {
  conputs("\x1b[K");
}
void cursorright(int n) {
  conprintf("\x1b[%dC", n < 0 ? 0 : n);
}
void cursorleft(int n) {
  conprintf("\x1b[%dD", n < 0 ? 0 : n);
}
void setbold() {
  conputs("\x1b[1m");
}

void fillbar(int width, int x, int y, int colour) {
  locate(x, y);
  setcolor(colour);
  std::string spaces(width > 1 ? size_t(width - 1) : 0, ' ');
  conputs(spaces);
  // The last cell takes its attribute from the space on its left and is written through the BIOS,
  // because printing in the final column of the bottom row could wrap and scroll the screen.
  cursorleft(1);
  uint8_t ch, attr;
  plat::biosreadcell(ch, attr);
  cursorright(1);
  plat::bioswritecell(' ', attr);
}

void scrollup(int lines, int left, int top, int right, int bottom) {
  plat::biosscrollup(lines, left, top, right, bottom);
}

void scrolldown(int lines, int left, int top, int right, int bottom) {
  plat::biosscrolldown(lines, left, top, right, bottom);
}

void drawkeybar(int width) {
  locate(1, 1);
  setcolor(46);
  conputs(std::string(width > 0 ? size_t(width) : 0, ' '));
}

void drawkeylabel(int n, const char* text, int width) {
  char work[40];
  std::strncpy(work, text, sizeof work - 1);
  work[sizeof work - 1] = '\0';
  setcolor(46);
  // At width 80, w is 7 and m is 1, so labels start at columns 1, 9, 17 and so on, and text is cut
  // to 6 bytes.
  int w = (width - 9) / 10;
  int m = (width - 9 - 10 * w) / 2 + 1;
  locate((n - 1) * (w + 1) + m, 1);
  bool second = false;
  bool nul = false;
  bool cutbefore = false;
  for (int i = 0; i <= w - 2 && i < int(sizeof work); ++i) {
    uint8_t b = uint8_t(work[i]);
    if (b == 0) {
      nul = true;
      break;
    }
    if (second) {
      second = false;
    } else if (sjislead(b)) {
      second = true;
      // A lead byte in the last place that fits would lose its trail byte, so the cut moves one
      // byte earlier.
      if (i == w - 2) cutbefore = true;
    }
  }
  if (!nul && w >= 1) work[cutbefore ? w - 2 : w - 1] = '\0';
  conprintf("%d%s", n, work);
}

int centremargin(int n) {
  return n >= screencols ? 0 : (screencols - n) / 2;
}

void putcentered(const char* s, int row, int colour) {
  setcolor(colour);
  locate(centremargin(int(std::strlen(s))) + 1, row);
  conputs(s);
}

void putcenterednext(const char* s, int colour) {
  conputs("\n");
  setcolor(colour);
  cursorright(centremargin(int(std::strlen(s))));
  conputs(s);
}

void putcenteredlead(const char* s, int extra, int row, int colour) {
  setcolor(colour);
  locate(centremargin(int(std::strlen(s)) + extra) + 1, row);
  conputs(s);
}

// With 80 columns, len 10 and extra 20, the text starts at column 46 and the cursor returns to
// column 26, where the centred whole begins.
void putcenteredtail(const char* s, int extra, int row, int colour) {
  int len = int(std::strlen(s));
  setcolor(colour);
  locate(extra + centremargin(len + extra) + 1, row);
  conputs(s);
  cursorleft(len + extra);
}

void savescreen(ScreenBuffer& buf) {
  const uint8_t* v = plat::vramdata();
  buf.saves.emplace_back(v, v + plat::vrambytes());
}

void restorescreen(ScreenBuffer& buf) {
  if (buf.saves.empty()) return;
  std::vector<uint8_t>& snap = buf.saves.back();
  // A snapshot of another size is dropped without copying, since the copy would not match video
  // memory.
  if (snap.size() == plat::vrambytes()) std::memcpy(plat::vramdata(), snap.data(), snap.size());
  buf.saves.pop_back();
  plat::biosrefresh();
}
