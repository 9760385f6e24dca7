// The text-file viewer: display lines, colours carried to line starts, marks, limits, paging.
#include "console/viewer.h"

#include <random>

#include "console/tests/consoletest.h"
#include "platform/ansisys.h"

class ViewerTest : public ConsoleTest {
 protected:
  std::string file;
  void SetUp() override {
    ConsoleTest::SetUp();
    file = dir + "/view.txt";
  }
  // Views data with the given keys (ESC is added to leave); returns the end status or -1.
  int view(const std::string& data, const std::string& keys = "", int mark = -1,
           const std::string& screenfile = "") {
    headlesstest::writefile(file, data);
    start(keys + " ESC", "80x25", screenfile);
    return ends([&] { viewtextfile(file.c_str(), mark); });
  }
  std::string lines(int n, const char* fmt = "line%d\r\n") {
    std::string s;
    char buf[64];
    for (int k = 1; k <= n; ++k) {
      std::snprintf(buf, sizeof buf, fmt, k);
      s += buf;
    }
    return s;
  }
  static std::string trimmed(int y) {
    std::string r = rowutf8(y);
    return r.substr(0, r.find_last_not_of(' ') + 1);
  }
};

TEST_F(ViewerTest, LongLinesWrapAtTheScreenWidth) {
  EXPECT_EQ(view(std::string(100, 'x') + "\r\nend\r\n"), -1);
  EXPECT_EQ(trimmed(2), std::string(80, 'x'));
  EXPECT_EQ(trimmed(3), std::string(20, 'x'));
  EXPECT_EQ(trimmed(4), "end");
}

TEST_F(ViewerTest, DoubleByteCharacterThatWouldStartInColumn80MovesToTheNextLine) {
  view(std::string(79, 'a') + tosjis("漢字") + "\r\n");
  EXPECT_EQ(trimmed(2), std::string(79, 'a'));
  EXPECT_EQ(trimmed(3), "漢字");
}

TEST_F(ViewerTest, TabNearTheEdgeFillsToTheEndOfTheLine) {
  view(std::string(77, 'a') + "\tb\r\n" + "c\td\r\n");
  EXPECT_EQ(cells(78, 2, 3), "   ");
  EXPECT_EQ(trimmed(3), "b");
  EXPECT_EQ(trimmed(4), "c    d");
}

TEST_F(ViewerTest, FormFeedsBreakLines) {
  view("a\x0c\nb\r\n");
  EXPECT_EQ(trimmed(2), "a");
  EXPECT_EQ(trimmed(3), "b");
  view("a\x0c\r\nb\r\n");
  EXPECT_EQ(trimmed(2), "a");
  EXPECT_EQ(trimmed(3), "");
  EXPECT_EQ(trimmed(4), "b");
}

TEST_F(ViewerTest, PagingThirtyLinesOnTwentyFiveRows) {
  view(lines(30), "F5");
  EXPECT_EQ(trimmed(2), "line24");
  EXPECT_EQ(trimmed(8), "line30");
  EXPECT_EQ(trimmed(9), "");
  view(lines(30), "F5 F6");
  EXPECT_EQ(trimmed(2), "line1");
  EXPECT_EQ(trimmed(24), "line23");
  view(lines(30), "F7 F8 F8");
  EXPECT_EQ(trimmed(2), "line3");
  EXPECT_EQ(trimmed(24), "line25");
  view(lines(30), "F8 F8 F9");
  EXPECT_EQ(trimmed(2), "line2");
  EXPECT_EQ(trimmed(24), "line24");
  EXPECT_EQ(at(1, 25), 0xB0);  // the status bar stays
}

TEST_F(ViewerTest, FileEndingInCrLfHasNoEmptyLastLine) {
  view(lines(23), "F5");
  EXPECT_EQ(trimmed(2), "line1");  // nothing beyond: the page stays
  view("abc\r", "");
  EXPECT_EQ(trimmed(2), "abc");
}

TEST_F(ViewerTest, ColourIsCarriedToEveryFollowingLineStart) {
  std::string red = "\x1b[0;1;31;40m", white = "\x1b[0;1;37;40m";
  view("plain\r\n" + red + lines(30, "red%d\r\n") + white + "back\r\n", "F5");
  EXPECT_EQ(trimmed(2), "red23");
  EXPECT_EQ(at(1, 2), 0x0C);
  EXPECT_EQ(at(1, 9), 0x0C);  // red30
  EXPECT_EQ(trimmed(10), "back");
  EXPECT_EQ(at(1, 10), 0x0F);
}

TEST_F(ViewerTest, MarkedItemIsYellowAndItsLineComesFirst) {
  std::string text = "preamble\r\n";
  for (int k = 0; k < 30; ++k) text += "#item" + std::to_string(k) + "(a,b)\r\n";
  view(text, "", 2);
  EXPECT_EQ(trimmed(2), "#item2(a,b)");
  EXPECT_EQ(at(1, 2), 0x0F);
  EXPECT_EQ(at(2, 2), 0x0E);   // after the "#"
  EXPECT_EQ(at(11, 2), 0x0E);  // the ")"
  EXPECT_EQ(at(2, 3), 0x0F);   // the next item is white again
  view(text, "F7", 2);
  EXPECT_EQ(trimmed(2), "preamble");
  view(text, "", 99);  // beyond the items: plain view from line 1
  EXPECT_EQ(trimmed(2), "preamble");
}

TEST_F(ViewerTest, EmptyFileShowsSizeOne) {
  view("", "F5 F6 F8 F9");
  EXPECT_EQ(trimmed(2), "");
  EXPECT_NE(rowutf8(25).find("file size=1 "), std::string::npos);
}

TEST_F(ViewerTest, LineLimitAccepts3999AndRefusesThe4000th) {
  EXPECT_EQ(view(lines(3999, "%d\r\n"), "PGDN"), -1);
  EXPECT_EQ(view(lines(4000, "%d\r\n"), "SPACE", -1, framefile()), 1);
  auto frames = this->frames();
  ASSERT_FALSE(frames.empty());
  EXPECT_TRUE(frames.front().contains("表示ファイルの行数が定数SCATEをオーバーしました."));
}

TEST_F(ViewerTest, BadEscapeSequencesNeitherOverrunNorHang) {
  std::string longseq = "\x1b[" + std::string(40, '1') + "m";
  EXPECT_EQ(view("a" + longseq + "b\r\nnext\r\n"), -1);
  EXPECT_EQ(view("tail\r\n\x1b[0;1;31"), -1);
  // A sequence with no "m" in its first 29 bytes takes no column and leaves the colour alone.
  EXPECT_EQ(view("x\x1b" + std::string(28, ';') + "abc\r\n" + lines(3)), -1);
  EXPECT_EQ(at(1, 3), 0x0F);
}

TEST_F(ViewerTest, ASequenceCutOffByTheEndLeavesTheStatusBarWhole) {
  // Sent on, it would swallow the status bar's own cursor move.
  EXPECT_EQ(view("tail\r\n\x1b[0;1;40;3"), -1);
  EXPECT_EQ(trimmed(2), "tail");
  EXPECT_EQ(trimmed(3), "");
  for (int x = 1; x <= 80; ++x) ASSERT_EQ(at(x, 25), 0xB0) << x;
}

// Draws bytes with the console on a screen of the given rows (cells marked beforehand) from the
// top-left corner.
class DrawnRows {
 public:
  DrawnRows(int cols, int rows) {
    plat::vraminit(cols, rows);
    plat::ansireset();
    for (size_t i = 0; i < plat::screen().cells.size(); i += 2)
      plat::screen().cells[i] = kUnwritten;
  }
  static void draw(const std::string& bytes) { plat::ansiwrite(bytes.data(), bytes.size()); }
  // A lead byte left waiting for its second byte is drawn by the next output, as the viewer's
  // next cursor move does.
  static void flush() { draw("\x1b[m"); }
  static bool rowwritten(int y) {
    const plat::ScreenImage& s = plat::screen();
    if (y > s.rows) return false;
    for (int x = 0; x < s.cols; ++x)
      if (s.ch(x, y - 1) != kUnwritten) return true;
    return false;
  }
  static int cursorrow() { return plat::screen().cy + 1; }

 private:
  static constexpr uint8_t kUnwritten = 0x01;  // never in the texts below
};

std::string linebytes(const ViewText& t, int k) {
  return t.pno2.substr(t.lineindex[size_t(k) - 1],
                       t.lineindex[size_t(k)] - t.lineindex[size_t(k) - 1]);
}

TEST_F(ViewerTest, DisplayLinesAreTheRowsTheConsoleDraws) {
  start("", "40x12");
  // Bytes that move the cursor or change how the next byte counts, and any other byte but 01h.
  const std::string tricky = std::string("ab #)\r\n\t\x0c\x08\x07\x1b[[[m;31H=7lJ\x7f\xfd") +
                             std::string("\0\x88\xe0\x9f\xfc\x40\x80", 7);
  std::mt19937 gen(11);
  for (int round = 0; round < 3000; ++round) {
    std::string data;
    size_t n = gen() % 240;
    for (size_t k = 0; k < n; ++k) {
      char c = gen() % 4 ? tricky[gen() % tricky.size()] : char(gen() % 255 + 2);
      data.push_back(c == 0x01 ? 'x' : c);
    }
    ViewText t;
    loadviewtext(data, int(round % 3) - 1, t);
    SCOPED_TRACE(::testing::PrintToString(data));
    // The whole text from the top: line k ends on row k, and the next row stays untouched.
    DrawnRows all(40, t.lines + 2);
    for (int k = 1; k <= t.lines; ++k) {
      all.draw(linebytes(t, k));
      ASSERT_TRUE(all.cursorrow() == k || all.cursorrow() == k + 1) << "line " << k;
      ASSERT_FALSE(all.rowwritten(k + 1)) << "line " << k;
    }
    all.flush();
    ASSERT_FALSE(all.rowwritten(t.lines + 1));
    // Each line alone, as a scroll draws it, keeps to its row.
    for (int k = 1; k <= t.lines; ++k) {
      DrawnRows one(40, 3);
      one.draw(linebytes(t, k));
      one.flush();
      ASSERT_FALSE(one.rowwritten(2) || one.rowwritten(3)) << "line " << k;
    }
  }
}

TEST_F(ViewerTest, BinaryFileIsShownWithoutHarm) {
  std::mt19937 gen(7);
  std::string data;
  for (int k = 0; k < 20000; ++k) data.push_back(char(gen() & 0xFF));
  EXPECT_EQ(view(data, "PGDN PGDN DOWN UP PGUP F7"), -1);
}

TEST_F(ViewerTest, MissingFileGivesTheNoticeAndReturns) {
  start("SPACE");
  std::string missing = dir + "/none.hlp";
  viewtextfile(missing.c_str(), -1);  // returns after the notice
  SUCCEED();
}

TEST_F(ViewerTest, EstimateCountsColouredBreaksAndTabs) {
  std::string red = "\x1b[0;1;31;40m";
  headlesstest::writefile(file, red + "a\nb\tc\n");
  start();
  EXPECT_EQ(measureviewfile(file.c_str()), int32_t(red.size() + 6 + 12 * 2 + 3));
}

TEST_F(ViewerTest, PathsLongerThan79BytesAreViewedWhole) {
  std::string deep = dir + "/" + std::string(70, 'd') + "/" + std::string(40, 'e');
  std::filesystem::create_directories(deep);
  headlesstest::writefile(deep + "/long.hlp", "long path text\r\n");
  start("ESC");
  locate(3, 4);
  showhelpfile("long.hlp", (deep + "/").c_str(), 1);
  EXPECT_EQ(cursorx(), 3);
  EXPECT_EQ(cursory(), 4);
  headlesstest::writefile(file, "x\r\n");
  start("ESC");
  viewtextfile((deep + "/long.hlp").c_str(), -1);
  EXPECT_EQ(trimmed(2), "long path text");
  // The status bar keeps the tail of the path and never wraps into a scroll.
  EXPECT_NE(rowutf8(25).find("long.hlp  file size="), std::string::npos);
  EXPECT_EQ(at(1, 25), 0xB0);
  EXPECT_NE(rowutf8(1).find("5次項"), std::string::npos);  // the label bar did not scroll away
}

TEST_F(ViewerTest, StatusBarNeverReachesTheLastColumn) {
  start();
  for (long size : {1L, 999999L, 1234567L, 123456789L}) {
    std::string sizetext = "  file size=" + std::to_string(size);
    for (int len = 0; len <= 79; ++len) {
      clearscreen();
      conputs("top");
      std::string path = std::string(size_t(len > 4 ? len - 4 : 0), 'p') + "tail";
      path.resize(size_t(len));
      drawviewerstatus(size, path.c_str());
      ASSERT_EQ(cells(1, 1, 3), "top") << "the screen scrolled: size " << size << " path " << len;
      std::string row = rowutf8(25);
      EXPECT_NE(row.find("ファイル表示画面  "), std::string::npos) << row;
      EXPECT_NE(row.find(sizetext + " "), std::string::npos) << row;
      // A path whose whole block ends before the last column is shown whole; a longer one
      // keeps its tail.
      int margin = len + 36 < 80 ? (80 - len - 36) / 2 : 0;
      if (margin + 16 + 2 + len + int(sizetext.size()) <= 79)
        EXPECT_NE(row.find("  " + path + sizetext), std::string::npos) << row;
      else
        EXPECT_NE(row.find("tail" + sizetext), std::string::npos) << row;
      EXPECT_EQ(ch(80, 25), ' ');
      EXPECT_EQ(at(80, 25), 0xB0);
    }
  }
}
