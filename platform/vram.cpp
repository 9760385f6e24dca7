// The virtual DOS/V text screen: cells of one character byte and one attribute byte,
// the cursor, and the BIOS video operations that work on the cells directly.
#include "platform/vram.h"

#include <algorithm>

namespace plat {

namespace {
ScreenImage g_screen;

void clampwindow(int& left, int& top, int& right, int& bottom) {
  left = std::clamp(left, 0, g_screen.cols - 1);
  right = std::clamp(right, 0, g_screen.cols - 1);
  top = std::clamp(top, 0, g_screen.rows - 1);
  bottom = std::clamp(bottom, 0, g_screen.rows - 1);
}

void blankrow(int y, int left, int right, uint8_t attr) {
  for (int x = left; x <= right; ++x) {
    size_t i = (size_t(y) * g_screen.cols + x) * 2;
    g_screen.cells[i] = ' ';
    g_screen.cells[i + 1] = attr;
  }
}

void copyrow(int from, int to, int left, int right) {
  for (int x = left; x <= right; ++x) {
    size_t s = (size_t(from) * g_screen.cols + x) * 2;
    size_t d = (size_t(to) * g_screen.cols + x) * 2;
    g_screen.cells[d] = g_screen.cells[s];
    g_screen.cells[d + 1] = g_screen.cells[s + 1];
  }
}
}  // namespace

void vraminit(int cols, int rows) {
  g_screen.cols = cols;
  g_screen.rows = rows;
  g_screen.cells.assign(size_t(cols) * rows * 2, 0);
  for (size_t i = 0; i < g_screen.cells.size(); i += 2) {
    g_screen.cells[i] = ' ';
    g_screen.cells[i + 1] = 0x07;
  }
  g_screen.cx = g_screen.cy = 0;
}

ScreenImage& screen() {
  return g_screen;
}
size_t vrambytes() {
  return g_screen.cells.size();
}
uint8_t* vramdata() {
  return g_screen.cells.data();
}

void biosgetcursor(int& x, int& y) {
  x = g_screen.cx;
  y = g_screen.cy;
}

void biosreadcell(uint8_t& ch, uint8_t& attr) {
  ch = g_screen.ch(g_screen.cx, g_screen.cy);
  attr = g_screen.attr(g_screen.cx, g_screen.cy);
}

void bioswritecell(uint8_t ch, uint8_t attr) {
  size_t i = (size_t(g_screen.cy) * g_screen.cols + g_screen.cx) * 2;
  g_screen.cells[i] = ch;
  g_screen.cells[i + 1] = attr;
}

void biosscrollup(int lines, int left, int top, int right, int bottom) {
  clampwindow(left, top, right, bottom);
  if (left > right || top > bottom) return;
  int height = bottom - top + 1;
  // AL = 0 blanks the whole window, as the BIOS does.
  if (lines <= 0 || lines > height) lines = height;
  for (int y = top; y + lines <= bottom; ++y) copyrow(y + lines, y, left, right);
  for (int y = bottom - lines + 1; y <= bottom; ++y) blankrow(y, left, right, 0x0F);
}

void biosscrolldown(int lines, int left, int top, int right, int bottom) {
  clampwindow(left, top, right, bottom);
  if (left > right || top > bottom) return;
  int height = bottom - top + 1;
  if (lines <= 0 || lines > height) lines = height;
  for (int y = bottom; y - lines >= top; --y) copyrow(y - lines, y, left, right);
  for (int y = top; y < top + lines; ++y) blankrow(y, left, right, 0x0F);
}

void biosrefresh() {
  // The presenter compares the cells with what it drew last: nothing to mark.
}

}  // namespace plat
