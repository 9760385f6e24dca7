// initial, the settings program NOLU starts: ini.dir read and written as NOLU reads it, the keys
// of its field editor, its bars, and a value scrolled within a narrow field.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/sjis.h"
#include "console/tests/programtest.h"

namespace initial {

namespace {

class InitialTest : public ProgramTest {
 protected:
  InitialTest() : ProgramTest("initial") {}
  Run run(const std::string& keys) { return ProgramTest::run("initial", {}, keys); }
  std::string inidir() { return read("ini.dir"); }
  void help(const std::string& dir) { put(dir + "/intro.hlp", "x"); }
};

TEST_F(InitialTest, WithoutIniDirTheDefaultsAreWritten) {
  headlesstest::Run r = run("ESC");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.frames[0].contains("初期設定ファイルini.dirがないので作成します."));
  EXPECT_EQ(inidir(), record("SYMPTOM\\") + record("HELP\\"));
}

TEST_F(InitialTest, EscAtOnceWritesTheSameValuesBack) {
  // A third record is dropped.
  put("ini.dir", record("A\\B\\") + record("H\\") + record("C"));
  headlesstest::Run r = run("ESC");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(inidir(), record("A\\B\\") + record("H\\"));
}

TEST_F(InitialTest, EscWritesNothingWhileARecordFailsItsCheck) {
  struct Case {
    const char* what;
    std::string file;
    int row;  // of the field that takes the cursor and the message
  } cases[] = {
      {"help directory without its backslash", record("A\\") + record("HELP"), 15},
      {"record without a NUL", record("A\\") + std::string(80, 'h'), 15},
      {"80 bytes ending in a backslash", std::string(79, 'r') + "\\" + record("H\\"), 14},
      {"both fail: the first takes the cursor", record("A") + record("B"), 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("ini.dir", c.file);
    headlesstest::Run r = run("ESC");
    EXPECT_EQ(r.status, 3);  // still waiting for a key
    EXPECT_EQ(inidir(), c.file);
    const headlesstest::Frame& f = r.last();
    EXPECT_EQ(f.cy, c.row);
    std::string message = "入力エラー"_sj;
    EXPECT_EQ(f.raw(f.cx, f.cy, int(message.size())), message);
  }
  // Once the value is mended, ESC writes.
  help("H");
  put("ini.dir", record("A\\") + record("HELP"));
  headlesstest::Run r = run("ESC H \\ RET ESC");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(inidir(), record("A\\") + record("H\\"));
}

TEST_F(InitialTest, ValuesAreTypedEndedAndChecked) {
  help("H");
  // "abc" lacks its "\": refused, ESC too; then "X\"; the help directory "NO\" has no
  // intro.hlp; then "H\".
  headlesstest::Run r = run("\"abc\" RET ESC X \\ RET DOWN N O \\ RET ESC H \\ RET ESC");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.frames[5].contains("入力エラー"));
  bool nohelp = false;
  for (auto& f : r.frames) nohelp |= f.contains("指定位置にINTRO.HLPがありません");
  EXPECT_TRUE(nohelp);
  EXPECT_EQ(inidir(), record("X\\") + record("H\\"));
}

TEST_F(InitialTest, ALeftArrowMovesTheCursorAndTypingInsertsThere) {
  // Return keeps the whole value, what lies right of the cursor too.
  help("HELP");
  headlesstest::Run r = run("A B C \\ LEFT LEFT LEFT \\ RET ESC");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(inidir(), record("A\\BC\\") + record("HELP\\"));
}

TEST_F(InitialTest, AValueStopsAt79Bytes) {
  help("HELP");
  std::string a90 = keys("a", 90);
  headlesstest::Run r = run(a90 + "BS \\ RET ESC");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(inidir(), record(std::string(78, 'a') + "\\") + record("HELP\\"));
  // A full value takes nothing more, wherever the cursor stands.
  r = run(a90 + "LEFT \\ RET ESC");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(inidir(), record(std::string(78, 'a') + "\\") + record("HELP\\"));
}

TEST_F(InitialTest, ALongValueScrollsInItsRowAndNeverWrapsIntoTheNext) {
  help("HELP");
  std::string typed;
  for (int k = 0; k < 70; ++k) typed += char('a' + k % 26);
  std::string keys;
  for (char c : typed) keys += std::string(1, c) + " ";
  headlesstest::Run r = run(keys + "\\ RET ESC");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(inidir(), record(typed + "\\") + record("HELP\\"));
  const headlesstest::Frame& f = r.frames[70];  // after the 70th byte
  EXPECT_TRUE(f.row(15).find("ヘルプファイル") != std::string::npos) << f.row(15);
  EXPECT_EQ(f.byte(80, 14), ' ');
  EXPECT_EQ(f.raw(33, 14, 46), typed.substr(24, 46));  // the tail, ending before the cursor
  EXPECT_EQ(f.cx, 79);
  EXPECT_EQ(f.cy, 14);
  // After Return the value rests in yellow with its closing "\" in view, and the cursor is on
  // the next field.
  const headlesstest::Frame& done = r.frames[72];
  EXPECT_EQ(done.raw(33, 14, 47), (typed + "\\").substr(24, 47));
  EXPECT_EQ(done.attr(33, 14), 0x0E);
  EXPECT_EQ(done.byte(80, 14), ' ');
  EXPECT_EQ(done.cx, 33);
  EXPECT_EQ(done.cy, 15);
}

// Every key of the editor, on the first field "AB\" (help directories H and Q hold intro.hlp).
TEST_F(InitialTest, EachEditingKeyActsOnTheValue) {
  help("H");
  help("Q");
  struct Case {
    const char* what;
    std::string keys;
    std::string first;  // the first value written ("" when ini.dir stays as it was)
    std::string second = "H\\";
    std::string file = record("AB\\") + record("H\\");
  } cases[] = {
      {"a character at the start of a field just entered starts a new value", "Z \\ RET ESC",
       "Z\\"},
      {"after an editing key a character is inserted", "HOME Z RET ESC", "ZAB\\"},
      {"Home and End", "END x \\ HOME y RET ESC", "yAB\\x\\"},
      {"Right", "RIGHT Z RET ESC", "AZB\\"},
      {"Left", "END LEFT LEFT Z RET ESC", "AZB\\"},
      {"Backspace deletes before the cursor", "END LEFT BS RET ESC", "A\\"},
      {"Delete deletes under the cursor", "RIGHT DEL RET ESC", "A\\"},
      {"Backspace at the start and Delete at the end do nothing", "BS END DEL RIGHT RET ESC",
       "AB\\"},
      {"Left at the start and Right at the end do nothing", "LEFT END RIGHT Z \\ RET ESC",
       "AB\\Z\\"},
      {"Ctrl+H moves as Left, whose code it has", "END C-h C-h Z RET ESC", "AZB\\"},
      {"Ctrl+L moves as Right", "C-l Z RET ESC", "AZB\\"},
      {"keypad Home and Delete without NumLock", "END 00:47 Z 00:53 RET ESC", "ZB\\"},
      {"keypad digits and point with NumLock are typed", "END 37:47 2E:53 \\ RET ESC", "AB\\7.\\"},
      {"Left moves over a double-byte character", "END LEFT LEFT x RET ESC", "症x状\\", "H\\",
       record("症状\\") + record("H\\")},
      {"Backspace deletes a double-byte character whole", "END BS BS \\ RET ESC", "症\\", "H\\",
       record("症状\\") + record("H\\")},
      {"Return moves to the next field", "RET Q \\ RET ESC", "AB\\", "Q\\"},
      {"Return on the last field goes back to the first", "DOWN RET Z \\ RET ESC", "Z\\"},
      {"Up and Down end a changed value as Return does", "END Z \\ DOWN Q \\ UP ESC", "AB\\Z\\",
       "Q\\"},
      {"ESC keeps a value being typed", "END Z \\ ESC", "AB\\Z\\"},
      {"ESC keeps a help directory being typed", "DOWN Q \\ ESC", "AB\\", "Q\\"},
      {"ESC on a value being typed without its \\ writes nothing", "END Z ESC", ""},
      {"ESC on a help directory without intro.hlp writes nothing", "DOWN N \\ ESC", ""},
      {"Up refuses a help directory without intro.hlp", "DOWN N \\ UP ESC", ""},
      {"Down refuses a value without its \\", "END Z RET DOWN ESC", ""},
      {"a value that fails on entering holds the cursor", "DOWN UP ESC", "", "H\\",
       record("AB\\") + record("H")},
      {"f.2 leaves without writing", "END Z \\ RET F2", ""},
      {"Ctrl+B leaves as f.2 does", "END Z \\ C-b", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put("ini.dir", c.file);
    headlesstest::Run r = run(c.keys);
    bool written = !c.first.empty();
    bool left = c.keys.find("F2") != std::string::npos || c.keys.find("C-b") != std::string::npos;
    EXPECT_EQ(r.status, written || left ? 0 : 3);
    EXPECT_EQ(inidir(), written ? record(c.first) + record(c.second) : c.file);
  }
}

TEST_F(InitialTest, F2WithoutIniDirCreatesNone) {
  headlesstest::Run r = run("Z \\ RET F2");
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(exists("ini.dir"));
}

TEST_F(InitialTest, TheKeyBarLabelsF2AndTheStatusBarNamesTheScreen) {
  for (const char* size : {"80x25", "40x12"}) {
    SCOPED_TRACE(size);
    Options opt;
    opt.size = size;
    headlesstest::Run r = ProgramTest::run("initial", {}, "ESC", opt);
    const Frame& f = r.frames[0];
    int x, y;
    ASSERT_TRUE(locate(f, std::string(size) == "80x25" ? "2中止" : "2中", x, y));
    EXPECT_EQ(y, 1);
    EXPECT_EQ(f.attr(1, 1), attrof(46));
    int rows = std::string(size) == "80x25" ? 25 : 12;
    EXPECT_TRUE(f.row(rows).find("ＮＯＬＵ ディレクトリの初期設定") != std::string::npos)
        << f.row(rows);
    EXPECT_EQ(f.attr(1, rows), attrof(46));
  }
}

// At 40 columns a field holds 7 columns: a longer value shows its tail at rest, and the cursor's
// part while it is edited; the last column stays blank.
TEST_F(InitialTest, AtFortyColumnsALongValueShowsItsClosingBackslash) {
  help("HELP");
  put("ini.dir", record("SYMPTOM\\") + record("c:\\nolu\\hlp\\"));
  Options opt;
  opt.size = "40x12";
  headlesstest::Run r = ProgramTest::run("initial", {}, "END RET END HOME RIGHT DEL BS", opt);
  ASSERT_GE(r.frames.size(), 8u);
  struct Want {
    const char* row10;
    const char* row11;
    int cx, cy;
  } want[] = {
      {"SYMPTOM", "lu\\hlp\\", 33, 10},  // at the start the cursor is at the head
      {"MPTOM\\", "lu\\hlp\\", 39, 10},  // End: the tail, the cursor after it
      {"YMPTOM\\", "c:\\nolu", 33, 11},  // Return: the first value at rest, its tail shown
      {"YMPTOM\\", "u\\hlp\\", 39, 11},
      {"YMPTOM\\", "c:\\nolu", 33, 11},
      {"YMPTOM\\", "c:\\nolu", 34, 11},
      {"YMPTOM\\", "c\\nolu\\", 34, 11},  // Delete: the rest moves up
      {"YMPTOM\\", "\\nolu\\h", 33, 11},  // Backspace
  };
  for (size_t k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const Frame& f = r.frames[k];
    EXPECT_EQ(cells(f, 33, 10, 8), want[k].row10);
    EXPECT_EQ(cells(f, 33, 11, 8), want[k].row11);
    EXPECT_EQ(f.cx, want[k].cx);
    EXPECT_EQ(f.cy, want[k].cy);
    EXPECT_EQ(f.byte(40, 10), ' ');
    EXPECT_EQ(f.byte(40, 11), ' ');
  }
  EXPECT_EQ(r.frames[2].attr(33, 10), attrof(33));
}

TEST_F(InitialTest, AnErrorTakesTheFieldAndAnEditingKeyBringsTheValueBack) {
  put("ini.dir", record("AB") + record("HELP\\"));
  headlesstest::Run r = run("RET END");
  const Frame& error = r.frames[1];
  EXPECT_EQ(cells(error, 33, 14, 20), "入力エラー");
  EXPECT_EQ(error.attr(33, 14), attrof(31));
  EXPECT_EQ(error.cx, 33);
  const Frame& back = r.frames[2];
  EXPECT_EQ(cells(back, 33, 14, 20), "AB");
  EXPECT_EQ(back.cx, 35);
}

TEST_F(InitialTest, ASaveThatCannotBeWrittenLeavesTheOldIniDir) {
  const std::string old = record("A\\") + record("H\\");
  put("ini.dir", old);
  mkdir("ini.tmp");  // where the new file would be written first
  headlesstest::Run r = run("ESC SPACE SPACE");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(
      shows(r, "ini.dir:このファイルが指定ディレクトリに無いかもしくはオープンできません."));
  EXPECT_TRUE(shows(r, "初期設定をini.dirにセーブできませんでした."));
  EXPECT_EQ(inidir(), old);
}

TEST_F(InitialTest, ARefusedValueIsNotLeftByTheArrowsNorWritten) {
  help("HELP");
  // "abc" is refused; Down and ESC must not carry it into ini.dir; then "X\".
  headlesstest::Run r = run("\"abc\" RET DOWN ESC X \\ RET ESC");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(inidir(), record("X\\") + record("HELP\\"));
}

}  // namespace

}  // namespace initial
