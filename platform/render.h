// Cells to terminal bytes: a pure function from the cells last drawn and the cells now held
// to the bytes (cursor positioning, SGR colour, UTF-8 or Shift-JIS text) that bring a real
// terminal up to date.
#pragma once
#include <string>

#include "platform/vram.h"

namespace plat {

struct RenderOptions {
  bool utf8 = true;  // false: the locale's character set is not UTF-8 (Shift-JIS out)
  // The terminal erases in the current colours (terminfo "bce"), so that an erase leaves blanks
  // of a known attribute: blank tails, new lines of a scroll and a cleared screen are then
  // erased rather than written blank by blank. Off, every cell is written.
  bool bce = false;
};

// Bytes that turn a terminal showing prev into one showing now. prev with no cells (or of
// another size) means the terminal holds nothing known: everything is drawn.
std::string renderupdate(const ScreenImage& prev, const ScreenImage& now,
                         const RenderOptions& opt = {});

}  // namespace plat
