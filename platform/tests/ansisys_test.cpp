// The ANSI.SYS interpreter: bytes in, cells and cursor out.
#include "platform/ansisys.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/vram.h"

namespace {
struct Cells {
  Cells(int cols = 10, int rows = 4) {
    plat::vraminit(cols, rows);
    plat::ansireset();
  }
  std::string row(int y) const {
    std::string s;
    for (int x = 0; x < plat::screen().cols; ++x) s.push_back(char(plat::screen().ch(x, y)));
    return s;
  }
};
void out(const std::string& s) {
  plat::ansiwrite(s.data(), s.size());
}
}  // namespace

TEST(AnsiSys, TableOfSequences) {
  const struct {
    const char* in;
    int cx, cy;        // cursor after, 0-based
    const char* row0;  // first row after
    uint8_t attr0;     // attribute of cell 0,0
  } cases[] = {
      {"abc", 3, 0, "abc       ", 0x07},
      {"\x1b[2;3Hx", 3, 1, "          ", 0x07},
      {"\x1b[;5fx", 5, 0, "    x     ", 0x07},
      {"\x1b[99;99H", 9, 3, "          ", 0x07},
      {"abcd\x1b[2D\x1b[Kz", 3, 0, "abz       ", 0x07},
      {"ab\x1b[0Cc", 3, 0, "abc       ", 0x07},
      {"ab\x1b[Cc", 4, 0, "ab c      ", 0x07},
      {"\x1b[0;1;31;40mR", 1, 0, "R         ", 0x0C},
      {"\x1b[0;5;46;30mC", 1, 0, "C         ", 0xB0},
      {"\x1b[1mB", 1, 0, "B         ", 0x0F},
      {"\x1b[33mY\x1b[0m", 1, 0, "Y         ", 0x06},
      {"ab\tc", 9, 0, "ab      c ", 0x07},
      {"abc\bd", 3, 0, "abd       ", 0x07},
      {"abc\rd", 1, 0, "dbc       ", 0x07},
      {"a\x1b]0;title\x07z", 9, 0, "a0;titlez ", 0x07},  // not a CSI: ESC ] dropped, rest shown
      {"a\x1b[?25lz", 2, 0, "az        ", 0x07},         // unknown CSI dropped whole
      {"a\x1b[>0cz", 2, 0, "az        ", 0x07},
  };
  for (auto& c : cases) {
    Cells cells;
    out(c.in);
    EXPECT_EQ(plat::screen().cx, c.cx) << c.in;
    EXPECT_EQ(plat::screen().cy, c.cy) << c.in;
    EXPECT_EQ(cells.row(0).substr(0, 10), std::string(c.row0).substr(0, 10)) << c.in;
    EXPECT_EQ(plat::screen().attr(0, 0), c.attr0) << c.in;
  }
}

TEST(AnsiSys, LastColumnMovesOnAtOnceAndScrollsOnTheLastRow) {
  Cells cells(4, 2);
  out("abcd");
  EXPECT_EQ(plat::screen().cx, 0);
  EXPECT_EQ(plat::screen().cy, 1);
  out("efgh");  // the last cell of the last row scrolls the screen
  EXPECT_EQ(cells.row(0), "efgh");
  EXPECT_EQ(cells.row(1), "    ");
  Cells nowrap(4, 2);
  out("\x1b[=7labcdef");
  EXPECT_EQ(nowrap.row(0), "abcf");
  EXPECT_EQ(plat::screen().cy, 0);
}

TEST(AnsiSys, LeadByteInTheLastColumnMovesTheCharacterToTheNextRow) {
  Cells cells(5, 3);
  out("abcd\x8a\xbf");  // 漢 from column 5
  EXPECT_EQ(cells.row(0), "abcd ");
  EXPECT_EQ(cells.row(1).substr(0, 2), "\x8a\xbf");
  EXPECT_EQ(plat::screen().cx, 2);
  out("\x95");  // a lead byte split across two writes still pairs up
  out("\x5c");
  EXPECT_EQ(cells.row(1).substr(2, 2), "\x95\x5c");
}

TEST(AnsiSys, TextModeTurnsLfIntoCrLf) {
  Cells cells;
  plat::ansitext("ab\ncd", 5);
  EXPECT_EQ(cells.row(1).substr(0, 2), "cd");
  Cells raw;
  out("ab\ncd");
  EXPECT_EQ(raw.row(1).substr(0, 4), "  cd");
}

TEST(AnsiSys, EraseUsesTheCurrentAttribute) {
  Cells cells;
  out("junk\x1b[0;5;41;30m\x1b[2J");
  EXPECT_EQ(cells.row(0), "          ");
  EXPECT_EQ(plat::screen().attr(5, 3), 0xC0);
  EXPECT_EQ(plat::screen().cx, 0);
}

TEST(AnsiSys, OverlongSequenceIsDroppedAfterItsLimit) {
  Cells cells(80, 2);
  std::string s = "\x1b[" + std::string(60, '1') + "mX";
  out(s);
  // The first 30 parameter bytes are swallowed with the sequence; the rest is text.
  EXPECT_EQ(plat::screen().attr(0, 0), 0x07);
  EXPECT_EQ(cells.row(0).find('X'), 31u);
}
