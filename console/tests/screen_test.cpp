// Cursor, colours, the label bar, centring, fillbar and screen save/restore on the cells.
#include "console/tests/consoletest.h"

TEST_F(ConsoleTest, ColourCodesGiveTheirCgaAttributes) {
  start();
  const struct {
    int colour;
    uint8_t attr;
  } cases[] = {{31, 0x0C}, {32, 0x0A}, {33, 0x0E}, {34, 0x09}, {35, 0x0D}, {36, 0x0B}, {37, 0x0F},
               {41, 0xC0}, {42, 0xA0}, {43, 0xE0}, {44, 0x90}, {45, 0xD0}, {46, 0xB0}, {47, 0xF0}};
  for (auto& c : cases) {
    locate(1, 3);
    setcolor(c.colour);
    conputs("X");
    EXPECT_EQ(at(1, 3), c.attr) << c.colour;
  }
  // Codes outside the table print nothing: the colour stays.
  setcolor(38);
  setcolor(40);
  locate(2, 3);
  conputs("Y");
  // F0 is what 47, the last code of the table, left behind. 38 and 40 lie in the gap between the
  // bright codes (31 to 37) and the bands (41 to 47).
  EXPECT_EQ(at(2, 3), 0xF0);
}

TEST_F(ConsoleTest, LocateClampsAndCursorMovesNeverGoNegative) {
  start();
  locate(10, 10);
  locate(0, -5);
  EXPECT_EQ(cursorx(), 1);
  EXPECT_EQ(cursory(), 1);
  locate(5, 2);
  // A negative count is ignored, not turned into a move the other way: x stays 5, then 5 + 3 gives
  // 8, and 100 to the left stops at 1.
  cursorright(-3);
  EXPECT_EQ(cursorx(), 5);
  cursorright(3);
  EXPECT_EQ(cursorx(), 8);
  cursorleft(100);
  EXPECT_EQ(cursorx(), 1);
}

TEST_F(ConsoleTest, KeyLabelsAreCutToTheirSlot) {
  start();
  // Label n starts at column 8(n - 1) + 1, so 5 stands at 33 and 10 at 73. At most six bytes of
  // text follow the number. In "ABCDE前" the last character would need bytes 6 and 7, so it is
  // dropped whole and two blanks remain.
  const struct {
    int n;
    const char* text;
    int column;
    const char* shown;  // UTF-8 of what stands from the column
  } cases[] = {
      {1, "ABCDEFG", 1, "1ABCDEF "}, {1, "ABCDE前", 1, "1ABCDE  "}, {1, "前項次項", 1, "1前項次 "},
      {10, "戻る", 73, "10戻る"},    {2, "終了", 9, "2終了"},       {5, "T1save", 33, "5T1save"},
  };
  for (auto& c : cases) {
    // Three cases share slot 1, so the bar is redrawn to keep one label's leftovers out of the
    // next check.
    drawkeybar(screencols);
    drawkeylabel(c.n, tosjis(c.text).c_str(), screencols);
    std::string want = tosjis(c.shown);
    EXPECT_EQ(cells(c.column, 1, int(want.size())), want) << c.text;
    EXPECT_EQ(at(c.column, 1), 0xB0);
  }
}

TEST_F(ConsoleTest, CentringMarginsFollowTheTextWidth) {
  start();
  // (80 - 10) / 2 = 35 blank cells, so the text starts at column 36.
  putcentered("0123456789", 5, 37);
  EXPECT_EQ(cells(36, 5, 10), "0123456789");
  EXPECT_EQ(ch(35, 5), ' ');
  std::string wide(81, 'w');
  putcentered(wide.c_str(), 7, 37);
  EXPECT_EQ(ch(1, 7), 'w');
  EXPECT_EQ(ch(1, 8), 'w');  // wider than the screen: starts at column 1 and wraps
  std::string twenty(20, 't');
  // The block is the 20 cells kept free plus the text, 40 in all, so it spans columns 21 to 60.
  // The text takes the second half, and the cursor goes back to 21, ready for the first half.
  putcenteredtail(twenty.c_str(), 20, 10, 37);
  EXPECT_EQ(cells(41, 10, 20), twenty);
  EXPECT_EQ(cursorx(), 21);
  EXPECT_EQ(cursory(), 10);
  locate(1, 12);
  conputs("abc");
  putcenterednext("xy", 41);
  EXPECT_EQ(cells(40, 13, 2), "xy");
  EXPECT_EQ(at(40, 13), 0xC0);
}

TEST_F(ConsoleTest, FillbarOnTheBottomRowDoesNotScroll) {
  start();
  locate(1, 2);
  conputs("top line");
  // Filling the last cell must not wrap the cursor: a line feed on row 25 would scroll "top line"
  // off row 2.
  fillbar(80, 1, 25, 46);
  for (int x = 1; x <= 80; ++x) ASSERT_EQ(at(x, 25), 0xB0) << x;
  EXPECT_EQ(cells(1, 2, 8), "top line");
  EXPECT_EQ(cursorx(), 80);
  EXPECT_EQ(cursory(), 25);
}

TEST_F(ConsoleTest, ClearscreenErasesInNormalColour) {
  start();
  setcolor(41);
  conputs("junk");
  clearscreen();
  EXPECT_EQ(ch(1, 1), ' ');
  EXPECT_EQ(at(1, 1), 0x0F);
  EXPECT_EQ(cursorx(), 1);
  EXPECT_EQ(cursory(), 1);
}

TEST_F(ConsoleTest, NestedSavesIntoOneBufferNeverOverwriteEachOther) {
  start();
  locate(1, 3);
  conputs("first");
  savescreen(buff2);
  clearscreen();
  conputs("second");
  // The second save stacks on the first, and the restores below take them back newest first.
  savescreen(buff2);
  clearscreen();
  restorescreen(buff2);
  EXPECT_EQ(cells(1, 1, 6), "second");
  restorescreen(buff2);
  EXPECT_EQ(cells(1, 3, 5), "first");
  EXPECT_EQ(ch(1, 1), ' ');
}

TEST_F(ConsoleTest, ScrollWindowsBlankWithBrightWhite) {
  start();
  for (int y = 2; y <= 4; ++y) {
    locate(1, y);
    conprintf("line%d", y);
  }
  // The window's corners count from 0, unlike locate: rows 1 to 3 and columns 0 to 79 here are
  // rows 2 to 4 and columns 1 to 80 there.
  scrollup(1, 0, 1, 79, 3);  // rows 2 to 4
  EXPECT_EQ(cells(1, 2, 5), "line3");
  EXPECT_EQ(cells(1, 3, 5), "line4");
  EXPECT_EQ(ch(1, 4), ' ');
  EXPECT_EQ(at(1, 4), 0x0F);
  scrolldown(1, 0, 1, 79, 3);
  EXPECT_EQ(ch(1, 2), ' ');
  EXPECT_EQ(cells(1, 3, 5), "line3");
}
