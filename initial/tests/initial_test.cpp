// initial, the settings program NOLU starts: ini.dir read and written as NOLU reads it.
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

TEST_F(InitialTest, ALeftArrowOverwritesInPlaceAndReturnDropsTheRest) {
  help("HELP");
  headlesstest::Run r = run("A B C \\ LEFT LEFT LEFT \\ RET ESC");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(inidir(), record("A\\") + record("HELP\\"));
}

TEST_F(InitialTest, AValueStopsAt79Bytes) {
  help("HELP");
  std::string keys;
  for (int k = 0; k < 90; ++k) keys += "a ";
  headlesstest::Run r = run(keys + "LEFT \\ RET ESC");
  EXPECT_EQ(r.status, 0);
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
  const headlesstest::Frame& done = r.frames[72];  // after Return: the head again, in yellow
  EXPECT_EQ(done.raw(33, 14, 47), typed.substr(0, 47));
  EXPECT_EQ(done.attr(33, 14), 0x0E);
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
