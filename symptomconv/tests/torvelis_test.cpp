// TORVELIS run headless: its screen, the rules of each column of a value, Return, moving and
// leaving refused while a value is being typed, the test of the help directory, and the 320-byte
// cini.dir it writes (or leaves as it was when the new one cannot be written).
#include <string>

#include "symptomconv/tests/pivartest.h"

namespace {

using namespace pivartest;

class Torvelis : public ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    install("torvelis");
  }
  Session torvelis(const std::string& keys) { return run("torvelis", keys); }
  std::string defaults() const {
    return record("c:\\nolu\\kwt\\") + record("c:\\nolu\\qd\\") + record("c:\\nolu\\") +
           record("c:\\nolu\\hlp\\");
  }
  // The defaults with field k (0 to 3) holding the value (UTF-8).
  std::string defaultswith(int k, const std::string& value) const {
    std::string file = defaults();
    file.replace(size_t(k) * 80, 80, record(value));
    return file;
  }
  // The value shown in field k (0 to 3) of a frame: from column 34 of row 14 + k.
  static std::string value(const Frame& f, int k) { return cells(f, 34, 14 + k, 46); }
};

TEST_F(Torvelis, WithoutCiniDirTheDefaultsAreShownAndSaved) {
  Session r = torvelis("ESC");
  ASSERT_EQ(r.status, 0);
  const Frame& f = r.frames[0];
  int x, y;
  ASSERT_TRUE(locate(f, "初期設定ファイルcini.dirがないので作成します.", x, y));
  EXPECT_EQ(y, 2);
  EXPECT_EQ(f.attr(x, y), attrof(41));
  ASSERT_TRUE(locate(f, "ドライブ＆ディレクトリの初期設定", x, y));
  EXPECT_EQ(y, 1);
  EXPECT_EQ(f.attr(1, 1), attrof(45));
  EXPECT_EQ(f.attr(80, 1), attrof(45));
  ASSERT_TRUE(locate(f, "変更のない場合や終了する場合はＥＳＣキーを押して下さい.", x, y));
  EXPECT_EQ(y, 8);
  ASSERT_TRUE(locate(f, "例：d:\\ , c:\\nolu\\ , c:\\nolu\\hlp\\", x, y));
  EXPECT_EQ(y, 12);
  EXPECT_EQ(cells(f, 1, 14, 33), " 元の症状ファイル(___.kwt)     ：");
  EXPECT_EQ(cells(f, 1, 17, 33), " ヘルプファイル(___.hlp)       ：");
  EXPECT_EQ(value(f, 0), "c:\\nolu\\kwt\\");
  EXPECT_EQ(value(f, 3), "c:\\nolu\\hlp\\");
  EXPECT_EQ(f.cx, 34);
  EXPECT_EQ(f.cy, 14);
  EXPECT_EQ(read("cini.dir"), defaults());
}

TEST_F(Torvelis, EscRightAfterTheStartWritesTheSameValuesBack) {
  std::string file = record("d:\\kwt\\") + record("d:\\qd\\") + record("d:\\") + record("d:\\h\\");
  put("cini.dir", file);
  Session r = torvelis("ESC");
  ASSERT_EQ(r.status, 0);
  EXPECT_FALSE(r.frames[0].contains("作成します"));
  EXPECT_EQ(value(r.frames[0], 1), "d:\\qd\\");
  EXPECT_EQ(read("cini.dir"), file);
}

TEST_F(Torvelis, ShortLongAndUnterminatedFilesKeepTheRestOfTheDefaults) {
  // One record without a NUL and no more: its first 79 bytes, the rest the defaults.
  put("cini.dir", std::string(80, 'a'));
  Session r = torvelis("DOWN DOWN DOWN ESC");
  ASSERT_EQ(r.status, 0);
  std::string want = defaults();
  want.replace(0, 79, std::string(79, 'a'));
  EXPECT_EQ(read("cini.dir").substr(80), want.substr(80));
  EXPECT_EQ(read("cini.dir").substr(0, 80), record(std::string(79, 'a')));
  // Longer than 320 bytes: the first four records, and a file of 320 bytes again.
  put("cini.dir", defaults() + record("x:\\more\\"));
  r = torvelis("ESC");
  EXPECT_EQ(read("cini.dir"), defaults());
}

TEST_F(Torvelis, ReturnRightAfterMovingEmptiesTheValueAndEscIsRefusedUntilItPasses) {
  Session r = torvelis("DOWN RET ESC d : \\ q d \\ RET ESC");
  ASSERT_EQ(r.status, 0);
  const Frame& emptied = r.frames[2];
  EXPECT_EQ(value(emptied, 1), "入力エラー");
  EXPECT_EQ(colourat(emptied, "入力エラー"), attrof(31));
  EXPECT_EQ(value(r.frames[3], 1), "入力エラー");  // ESC refused: the loop goes on
  EXPECT_EQ(r.frames[3].cy, 15);
  EXPECT_EQ(read("cini.dir"), defaultswith(1, "d:\\qd\\"));
}

TEST_F(Torvelis, TypingInColumnZeroClearsTheOldRestAndLeftOverwritesInPlace) {
  // d:\ab, two Left, x: d:\xb shown; Return ends the value at the cursor: d:\x, no "\" at its end.
  Session r = torvelis("d : \\ a b LEFT LEFT x RET DOWN ESC");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(value(r.frames[1], 0), "d");  // the old rest left the screen
  EXPECT_EQ(value(r.frames[8], 0), "d:\\xb");
  EXPECT_EQ(r.frames[8].cx, 38);
  const Frame& ended = r.frames[9];
  EXPECT_EQ(value(ended, 0), "入力エラー");
  // The user may move on, and ESC on a passing field saves the failing value as typed.
  EXPECT_EQ(read("cini.dir"), defaultswith(0, "d:\\x"));
}

TEST_F(Torvelis, EachColumnTakesOnlyItsCharacters) {
  // Column 0 a letter, 1 ":", 2 "\", later ones letters, digits, ":" and "\".
  Session r = torvelis("1 : \\ . E 9 : d z : a \\ . x 9 Z : \\ RET ESC");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(read("cini.dir"), defaultswith(0, "E:\\x9Z:\\"));
}

TEST_F(Torvelis, MovingAndLeavingAreRefusedWhileAValueIsTyped) {
  Session r = torvelis("d DOWN UP ESC : \\ RET DOWN ESC");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.frames[2].cy, 14);  // Down refused
  EXPECT_EQ(r.frames[4].cy, 14);  // ESC refused
  EXPECT_EQ(read("cini.dir"), defaultswith(0, "d:\\"));
}

TEST_F(Torvelis, TheHelpDirectoryIsTestedOnReturnOnly) {
  // The default help directory holds no cintro.hlp; moving to it and leaving test no file.
  Session r = torvelis("DOWN DOWN DOWN ESC");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(read("cini.dir"), defaults());
}

TEST_F(Torvelis, AHelpDirectoryWithoutCintroHlpMustBeTypedAgain) {
  mkdir("H");
  put("H/cintro.hlp", "help\r\n");
  // Values must start with a drive: drive C stands for the work directory here.
  headlesstest::Options opt;
  opt.env["DOSCON_DRIVE_C"] = work;
  Session r = run("torvelis", "DOWN DOWN DOWN RET UP ESC c : \\ H \\ RET ESC", opt);
  ASSERT_EQ(r.status, 0);
  const Frame& refused = r.frames[4];
  EXPECT_EQ(value(refused, 3), "指定位置にCINTRO.HLPがありません");
  EXPECT_EQ(colourat(refused, "指定位置にCINTRO.HLPがありません"), attrof(31));
  EXPECT_EQ(r.frames[5].cy, 17);  // Up refused
  EXPECT_EQ(r.frames[6].cy, 17);  // and ESC
  EXPECT_EQ(r.frames[6].cx, 34);  // from column 0 again
  EXPECT_EQ(read("cini.dir"), defaultswith(3, "c:\\H\\"));
}

TEST_F(Torvelis, ValueCharactersPast79BytesAreIgnored) {
  Session r = torvelis("c : \\ " + keys("a", 75) + "\\ b c RET ESC");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(read("cini.dir"), defaultswith(0, "c:\\" + std::string(75, 'a') + "\\"));
}

TEST_F(Torvelis, ALongValueScrollsWithinItsRow) {
  Session r = torvelis("c : \\ " + keys("a", 60) + "\\ RET ESC");
  ASSERT_EQ(r.status, 0);
  ASSERT_GT(r.frames.size(), 60u);
  for (size_t k = 0; k + 1 < r.frames.size(); ++k)  // the last is the cleared end
    EXPECT_EQ(cells(r.frames[k], 1, 15, 33), " 変換症状ファイル(___.qd)      ：") << k;
  EXPECT_EQ(r.frames[63].cx, 79);  // the cursor stays on the row, the value scrolled left
  EXPECT_EQ(read("cini.dir"), defaultswith(0, "c:\\" + std::string(60, 'a') + "\\"));
}

TEST_F(Torvelis, ACiniDirThatCannotBeOpenedOrWrittenIsFatal) {
  mkdir("cini.dir");
  Session r = torvelis("SPACE");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(find(r, "cini.dirこのファイルが指定ディレクトリに無いかもしくはオープンできません."),
            nullptr);
  fs::remove(path("cini.dir"));
  fs::create_symlink(path("nodir/cini.dir"), path("cini.dir"));  // nowhere to be created
  r = torvelis("ESC SPACE SPACE");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(find(r, "cini.dir:このファイルが指定ディレクトリに無いかもしくはオープンできません."),
            nullptr);
  EXPECT_NE(find(r, "初期設定をcini.dirにセーブできませんでした."), nullptr);
}

// A save goes to cini.tmp first: when that cannot be written, cini.dir stays as it was.
TEST_F(Torvelis, ASaveThatCannotBeWrittenLeavesTheOldCiniDir) {
  const std::string old = defaultswith(0, "c:\\a\\");
  put("cini.dir", old);
  mkdir("cini.tmp");
  Session r = torvelis("ESC SPACE SPACE");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(
      shows(r, "cini.dir:このファイルが指定ディレクトリに無いかもしくはオープンできません."));
  EXPECT_TRUE(shows(r, "初期設定をcini.dirにセーブできませんでした."));
  EXPECT_EQ(read("cini.dir"), old);
  fs::remove(path("cini.tmp"));
  r = torvelis("ESC");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read("cini.dir"), old);
  EXPECT_FALSE(exists("cini.tmp"));
}

}  // namespace
