// The console model of a symptom-file text with every disease list hidden: the layout of the
// items' rows and columns, and the drawing of the text, an item's text and its mark colours on
// the item area (rows 2 to screenrows - 1).
#include <cstring>

#include "console/console.h"
#include "diagnosis/nolufiles.h"

namespace nolu {

int16_t itemcol[MAXLINE];
int16_t itemrow[MAXLINE];
int16_t itemrows[MAXLINE];
char itembuf[ITEMBUF];
int16_t curitem = 1, curx = 1, cury = 2, rowbase = 0;

void resetlayout() {
  for (int16_t& c : itemcol) c = 0;
  for (int16_t& r : itemrow) r = 0;
  for (int16_t& r : itemrows) r = 0;
  std::memset(itembuf, 0, sizeof itembuf);
  curitem = 1;
  curx = 1;
  cury = 2;
  rowbase = 0;
}

namespace {

// A byte of the text on the screen. Control bytes other than CR and LF (and the lone lead
// byte of a broken pair) would act on the console or pair with what follows: a blank stands
// in for them, so the screen keeps the columns the layout counted.
void putbyte(uint8_t b) {
  char c = (b < 0x20 || b == 0x7F || sjislead(b)) ? ' ' : char(b);
  conwrite(&c, 1);
}

// One single-byte character of item text at column x of row y: CR and LF move as they do on the
// console, every other byte takes one column.
void drawsingle(uint8_t b, int& x, int& y) {
  if (b == '\r' || b == '\n') {
    char c = char(b);
    conwrite(&c, 1);
  } else {
    putbyte(b);
  }
  if (b == '\r')
    x = 1;
  else if (b == '\n')
    ++y;
  else
    ++x;
}

// One double-byte character at column x of row y; one that would start in the last column moves
// to the next row. False when no row is left for it.
bool drawdouble(const char* c, int& x, int& y, int bottom) {
  if (x == screencols) {
    if (y == bottom) return false;
    x = 1;
    ++y;
  }
  conwrite(c, 2);
  x += 2;
  return true;
}

int areabottom() {
  return screenrows - 1;
}

}  // namespace

void layoutitems() {
  itemcol[0] = 1;
  itemrow[0] = 0;
  itemrows[0] = 0;
  const char* p = pno.c_str();
  int x = 1, y = 1, k = 0;
  bool inbrackets = false;
  bool opened = true;  // the current item has had its "("
  for (size_t i = 0; p[i] != '\0';) {
    if (x > screencols) {
      x = 1;
      ++y;
    }
    uint8_t b = uint8_t(p[i]);
    int n = sjisunit(p + i);
    if (b == '#') {
      // A "#" always starts an item, also where a list was left open.
      if (k >= 1 && !opened) itemrows[k] = int16_t(y - itemrow[k]);
      ++k;
      if (k >= MAXLINE) fatalmessage("k:MAXLINE over flow");
      itemcol[k] = int16_t(x);
      itemrow[k] = int16_t(y - 1);
      itemrows[k] = 1;
      ++x;
      inbrackets = false;
      opened = false;
    } else if (n == 2) {
      if (!inbrackets) {
        if (x == screencols) {  // a double-byte character is never split
          x = 1;
          ++y;
        }
        x += 2;
      }
    } else if (b == '(') {
      if (!inbrackets && k >= 1 && !opened) {
        itemrows[k] = int16_t(y - itemrow[k]);
        opened = true;
      }
      inbrackets = true;
    } else if (b == ')') {
      inbrackets = false;
    } else if (!inbrackets) {
      if (b == '\r')
        x = 1;
      else if (b == '\n')
        ++y;
      else
        ++x;
    }
    i += size_t(n);
  }
  if (k >= 1 && !opened) itemrows[k] = int16_t(y - itemrow[k]);
}

int16_t drawitems(int slot, int first, int row, int stop) {
  setcolor(37);
  if (first < 0 || first >= MAXLINE || slot < 0 || slot >= SELFIL) return 0;
  size_t start = first == 0 ? 0 : itempos[slot][first - 1];
  if (start > pno.size()) return 0;
  locate(itemcol[first], row);
  const char* p = pno.c_str();
  int x = itemcol[first], y = row;
  int k = first == 0 ? 0 : first - 1;
  int last = k;
  bool inbrackets = false, opened = true;
  size_t i = start;
  const int bottom = areabottom();
  while (p[i] != '\0') {
    if (x > screencols) {
      x = 1;
      ++y;
    }
    if (y > bottom) break;
    uint8_t b = uint8_t(p[i]);
    int n = sjisunit(p + i);
    if (b == '#') {
      if (k + 1 == stop) break;
      if (k >= 1 && !opened) last = k;
      ++k;
      inbrackets = false;
      opened = false;
      if (k < MAXLINE) {
        uint8_t mark = itemmark[slot][k - 1];
        if (mark == MARKYES)
          setcolor(33);
        else if (mark == MARKNO)
          setcolor(34);
      }
      conwrite("#", 1);
      ++x;
    } else if (n == 2) {
      if (!inbrackets && !drawdouble(p + i, x, y, bottom)) break;
    } else if (b == '(') {
      if (!inbrackets) {
        if (k >= 1 && !opened) {
          opened = true;
          last = k;
        }
        setcolor(37);
      }
      inbrackets = true;
    } else if (b == ')') {
      inbrackets = false;
    } else if (!inbrackets) {
      drawsingle(b, x, y);
    }
    i += size_t(n);
  }
  if (p[i] == '\0' && k >= 1 && !opened) last = k;
  return int16_t(last);
}

void gotoitem(int k, int top) {
  if (k < 0) k = 0;
  if (k >= MAXLINE) k = MAXLINE - 1;
  curitem = int16_t(k);
  curx = itemcol[k];
  cury = int16_t(itemrow[k] - itemrow[top] + 2 + (top != 0 ? rowbase : 0));
  locate(curx, cury);
}

void itemtext(int slot, int k) {
  itembuf[0] = '\0';
  if (slot < 0 || slot >= SELFIL || k < 1 || k >= MAXLINE) return;
  size_t pos = itempos[slot][k - 1];
  if (pos >= pno.size()) return;
  // Up to the "(" of the item, or the next item where a list was never opened.
  size_t end = pno.find_first_of("(#", pos + 1);
  if (end == std::string::npos) end = pno.size();
  std::string text = pno.substr(pos, end - pos);
  size_t n = 0;
  while (n < text.size()) {
    size_t u = size_t(sjisunit(text.c_str() + n));
    if (n + u > size_t(ITEMBUF - 1)) break;
    n += u;
  }
  std::memcpy(itembuf, text.data(), n);
  itembuf[n] = '\0';
}

void printitemtext(int colour) {
  setcolor(colour);
  int x, y;
  getcursor(x, y);
  const int bottom = areabottom();
  for (size_t i = 0; itembuf[i] != '\0';) {
    if (x > screencols) {
      x = 1;
      ++y;
    }
    if (y > bottom) break;
    uint8_t b = uint8_t(itembuf[i]);
    int n = sjisunit(itembuf + i);
    if (n == 2) {
      if (!drawdouble(itembuf + i, x, y, bottom)) break;
    } else if (b == ')') {
      // a stray ")" takes no column, as in the layout
    } else {
      drawsingle(b, x, y);
    }
    i += size_t(n);
  }
}

namespace {
int markcolour(int slot, bool highlight) {
  uint8_t mark = itemmark[slot][curitem - 1];
  if (mark == MARKYES) return highlight ? 43 : 33;
  if (mark == MARKNO) return highlight ? 44 : 34;
  return highlight ? 47 : 37;
}

void reprint(int slot, bool highlight) {
  if (slot < 0 || slot >= SELFIL || curitem < 1 || curitem >= MAXLINE) return;
  itemtext(slot, curitem);
  locate(curx, cury);
  printitemtext(markcolour(slot, highlight));
}
}  // namespace

void unhighlightitem(int slot) {
  reprint(slot, false);
}
void highlightitem(int slot) {
  reprint(slot, true);
}

}  // namespace nolu
