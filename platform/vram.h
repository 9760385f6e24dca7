// The virtual DOS/V text screen: cells of one character byte and one attribute byte,
// the cursor, and the BIOS video operations that work on the cells directly.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// One whole text screen as video memory holds it: row after row, character byte then attribute.
struct ScreenImage {
  int cols = 80;
  int rows = 25;
  std::vector<uint8_t> cells;  // cols * rows * 2 bytes
  int cx = 0;                  // cursor, 0-based
  int cy = 0;
  uint8_t ch(int x, int y) const { return cells[(size_t(y) * cols + x) * 2]; }
  uint8_t attr(int x, int y) const { return cells[(size_t(y) * cols + x) * 2 + 1]; }
};

// Sets up a blank screen of the given size (blank cells, attribute 07, cursor home).
void vraminit(int cols, int rows);
ScreenImage& screen();
size_t vrambytes();
uint8_t* vramdata();

// BIOS int 10h services on the cells; coordinates are 0-based.
void biosgetcursor(int& x, int& y);
void biosreadcell(uint8_t& ch, uint8_t& attr);  // function 08h: at the cursor
void bioswritecell(uint8_t ch, uint8_t attr);   // function 09h: cursor stays
void biosscrollup(int lines, int left, int top, int right, int bottom);    // function 06h
void biosscrolldown(int lines, int left, int top, int right, int bottom);  // function 07h
// Function FFh: the cells have changed under the presenter's feet.
void biosrefresh();

}  // namespace plat
