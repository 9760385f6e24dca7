// The TESKORIN program run headless: the command line and the usage screen, the question before
// an existing category file is replaced, the error screen, the review screen with its viewers and
// the deletion of the work files, the hand-over to BLOMET, and hostile input.
#include "categorytools/teskorin.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "categorytools/blomet.h"
#include "categorytools/tests/blomettest.h"
#include "console/tests/consoletest.h"
#include "console/tests/programtest.h"

namespace fs = std::filesystem;
using Session = headlesstest::Run;

namespace {

// The five names stand in the order in which ESC on the review screen deletes them. The deletion
// test takes its screen rows and its missing file from these positions, so a change of order must
// be made there too.
const char* const kWorkFiles[] = {"TEMP.T1", "TEMP.T2", "TEMP.T22", "TEMP.T3", "TEMP.T44"};

// Fixture for whole runs of the program. Sources lie in the scratch directory, work files and the
// converted text go to the directory named by the third argument, and the category file appears in
// the current directory, where BLOMET runs.
class TeskorinRun : public ProgramTest {
 protected:
  TeskorinRun() : ProgramTest("teskorin") {}
  // The work directory is the current directory of every run, with a work directory w.
  void SetUp() override {
    ProgramTest::SetUp();
    // A failed assertion in the base SetUp only returns from that function, so the failure must be
    // asked for before its directory is used.
    if (!HasFatalFailure()) mkdir("w");
  }
  // The work directory as a test starts with it again.
  void fresh() {
    // Tests with several cases call this so that counts of directory entries start from a known
    // state, with w as the single entry.
    cleardir();
    mkdir("w");
  }

  Session teskorin(const std::vector<std::string>& args, const std::string& keys,
                   const std::string& program = "teskorin") {
    Options opt;
    // A fixed zone keeps the date in the question about an existing file the same on every
    // machine.
    opt.env["TZ"] = "UTC";
    return run(program, args, keys, opt);
  }
  // Row y of a frame from column x, trailing blanks removed.
  static std::string rowfrom(const Frame& f, int x, int y) { return cells(f, x, y, 81 - x); }
};

// --- Command line and usage screen ---

TEST_F(TeskorinRun, UsageScreenForMissingArgumentsAndOtherKinds) {
  // A kind must be one single letter: "SL", "ss" and an empty argument are refused like "x". The
  // first three cases have too few arguments.
  const std::vector<std::vector<std::string>> cases = {{},
                                                       {"src.txt"},
                                                       {"src.txt", "S"},
                                                       {"src.txt", "x", "."},
                                                       {"src.txt", "SL", "."},
                                                       {"src.txt", "", "."},
                                                       {"src.txt", "ss", "."}};
  put("src.txt", "/A/\r\n");
  for (const auto& args : cases) {
    std::string label;
    for (auto& a : args) label += "[" + a + "]";
    SCOPED_TRACE(label);
    Session r = teskorin(args, "RET");
    ASSERT_EQ(r.status, 1);
    ASSERT_FALSE(r.frames.empty());
    const Frame& f = r.frames[0];
    EXPECT_EQ(rowfrom(f, 24, 12), "次の書式に従って入力してください.");
    // The lines of different length start in column 7 because they are centred at 68 or 67 bytes:
    // (80 - 68) / 2 + 1 and (80 - 67) / 2 + 1, cut to whole numbers, both give 7.
    EXPECT_EQ(rowfrom(f, 7, 13), "TESKORIN.EXE  引数１  引数２  引数３");
    EXPECT_EQ(rowfrom(f, 7, 14),
              "引数１:オリジナルファイルのパス名を含むファイル名  例:A:\\SCATEG.KWT");
    EXPECT_EQ(rowfrom(f, 7, 15), "引数２:S or L (S:症状ｶﾃｺﾞﾘｰ,L:部位ｶﾃｺﾞﾘｰ)          例:S");
    EXPECT_EQ(rowfrom(f, 7, 16), "引数３:テンポラリーファイルのパス名                例:B:\\");
    EXPECT_EQ(rowfrom(f, 30, 17), "再度実行してください.");
    EXPECT_EQ(f.attr(30, 17), 0xC0);
    // The two entries are src.txt and w, so the refused command line created nothing.
    EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()), 2);
    EXPECT_TRUE(fs::is_empty(path("w")));
  }
}

TEST(TeskorinPaths, WorkDirectoryGetsOneBackslash) {
  const std::string hyo = tosjis("表");  // its second byte is 5Ch
  // The kanji ends in byte 5Ch, so looking at the last byte alone would take it for a closing
  // backslash. It must get a real one, and a directory that already has one must not get a second.
  const std::pair<std::string, std::string> cases[] = {{"B:", "B:\\"},
                                                       {"B:\\", "B:\\"},
                                                       {"work", "work\\"},
                                                       {"a\\b\\", "a\\b\\"},
                                                       {"C:\\" + hyo, "C:\\" + hyo + "\\"},
                                                       {"C:\\" + hyo + "\\", "C:\\" + hyo + "\\"}};
  for (const auto& [arg, dir] : cases) {
    SCOPED_TRACE(arg);
    teskorin::setpaths("src.txt", 0, arg.c_str());
    EXPECT_EQ(teskorin::tem1.path, dir + "TEMP.T1");
    EXPECT_EQ(teskorin::tem44.path, dir + "TEMP.T44");
    EXPECT_EQ(teskorin::conv.path, dir + "scateg.txt");
    teskorin::setpaths("src.txt", 1, arg.c_str());
    EXPECT_EQ(teskorin::conv.path, dir + "lcateg.txt");
    EXPECT_EQ(teskorin::origi.path, "src.txt");
  }
  // setpaths fills variables shared by the whole test program; the reset keeps these paths out of
  // later tests.
  teskorin::resetteskorin();
}

TEST_F(TeskorinRun, LowerCaseKindsAndEachKindsFiles) {
  struct kc {
    const char* kind;
    const char* text;
    const char* file;
  };
  for (const kc& c : {kc{"s", "scateg.txt", "aisign.bin"}, kc{"l", "lcateg.txt", "ailoca.bin"},
                      kc{"S", "scateg.txt", "aisign.bin"}, kc{"L", "lcateg.txt", "ailoca.bin"}}) {
    SCOPED_TRACE(c.kind);
    fresh();
    put("src.txt", "/A/B/\r\n");
    // F10 hands over with the keep flag 1, so BLOMET leaves the converted text in place to be read
    // below.
    Session r = teskorin({"src.txt", c.kind, "w"}, "F10");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(read(std::string("w/") + c.text), "/A/B/\r\n");
    EXPECT_TRUE(exists(c.file));
    // The three entries are src.txt, w and the category file: BLOMET writes into the current
    // directory, not into w.
    EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()), 3);
  }
}

// --- One whole run, from the source bytes to every file ---

const std::string RED = "\x1b[0;1;40;31m", WHITE = "\x1b[0;1;40;37m";
const std::string IBM3 = "\xFA\x4C";  // Ⅲ, IBM code
const std::string NECSLASH = "\x85\x4E", NECHASH = "\x85\x42";

// The category file BLOMET builds from a sign text, built in process.
std::string signfile(const std::string& text) {
  // The path given here matters for messages; the kind is passed directly and not chosen from the
  // path.
  std::vector<uint8_t> bytes = blomettest::buildfile(blomet::signkind, text, nullptr, "scateg.txt");
  return std::string(bytes.begin(), bytes.end());
}

TEST_F(TeskorinRun, EveryWorkFileTheConvertedFileAndThePrintout) {
  // One source with the special cases of all stages: wide "#" and "/", blanks, tab, form feed and
  // byte A0 to remove, surplus "/", a line without its last "/", comments, and a "*" that ends the
  // text.
  const std::string source = tosjis(
                                 "＃見本の分類＃\r\n"
                                 "／炎症／　Ｂ型肝炎\t/\r\n"
                                 "//胃炎///\r\n"
                                 "//腸炎\r\n"
                                 "/頭痛症/ #頭の痛み#\r\n"
                                 "/頭痛/\r\n"
                                 "/ｂｅｈｃｅｔ病\f/ベーチェット病/\r\n") +
                             NECSLASH + tosjis("欝血") + NECSLASH + IBM3 + tosjis("型/") +
                             "\xA0\r\n" + NECHASH + "NEC comment" + NECHASH + "\r\n" +
                             tosjis("/腫瘍/肉腫/\r\n*/読まれない/\r\n");
  // After the first pass the separators are plain and the blanks are gone, even inside the
  // comment. The comments themselves and the surplus "/" remain for the second pass, and nothing
  // from the "*" onwards is left.
  const std::string t1 =
      tosjis(
          "#見本の分類#\r\n/炎症/Ｂ型肝炎/\r\n//胃炎///\r\n//腸炎\r\n/頭痛症/#頭の痛み#\r\n"
          "/頭痛/\r\n/ｂｅｈｃｅｔ病/ベーチェット病/\r\n/欝血/") +
      IBM3 + tosjis("型/\r\n#NECcomment#\r\n/腫瘍/肉腫/\r\n");
  // The expected text is cut where the missing "/" is added, so that TEMP.T2 and TEMP.T22 can
  // share both halves and differ only in the marks around that "/".
  const std::string t2head = tosjis("/炎症/Ｂ型肝炎/\r\n//胃炎/\r\n//腸炎");
  // A comment is cut together with its line end. The line after "#頭の痛み#" therefore joins the line
  // before it, which gives the "//" between the two names.
  const std::string t2tail =
      tosjis("\r\n/頭痛症//頭痛/\r\n/ｂｅｈｃｅｔ病/ベーチェット病/\r\n/欝血/") + IBM3 +
      tosjis("型/\r\n/腫瘍/肉腫/\r\n");
  // The third text has wide letters narrowed and put in capitals, and katakana in half width. The
  // disease names are still written out; their short forms come in the last stage.
  const std::string t3 = tosjis(
                             "/炎症/B型肝炎/\r\n//胃炎/\r\n//腸炎/\r\n/頭痛症//頭痛/\r\n"
                             "/BEHCET病/ﾍﾞ-ﾁｪｯﾄ病/\r\n/欝血/") +
                         IBM3 + tosjis("型/\r\n/腫瘍/肉腫/\r\n");
  // The last stage shortens names: a closing 症 becomes "$", a closing 病 becomes "d", 腫瘍 becomes
  // "tu" and 肉腫 "sa", and the IBM numeral becomes a plain 3.
  const std::string conv = tosjis(
      "/炎$/B型肝炎/\r\n//胃炎/\r\n//腸炎/\r\n/頭痛$//頭痛/\r\n/BEHCETd/ﾍﾞ-ﾁｪｯﾄd/\r\n"
      "/うっ血/3型/\r\n/tu/sa/\r\n");
  // The printer copy omits "$". So the name with the marker and the later one without it count as
  // the same, and the second is marked red as a repeat.
  const std::string t44 = tosjis("/炎/B型肝炎/\r\n//胃炎/\r\n//腸炎/\r\n/頭痛//") + RED +
                          tosjis("頭痛") + WHITE +
                          tosjis("/\r\n/BEHCETd/ﾍﾞ-ﾁｪｯﾄd/\r\n/うっ血/3型/\r\n/tu/sa/\r\n");

  put("src.txt", source);
  // ESC on the error screen, f.10 out of the viewer of TEMP.T22, f.10 on the review screen.
  Session r = run("teskorin", {"src.txt", "S", "w"}, "ESC F10 F10", true);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read("src.txt"), source);
  EXPECT_EQ(read("w/TEMP.T1"), t1);
  EXPECT_EQ(read("w/TEMP.T2"), t2head + "/" + t2tail);
  EXPECT_EQ(read("w/TEMP.T22"), t2head + RED + "/" + WHITE + t2tail);
  EXPECT_EQ(read("w/TEMP.T3"), t3);
  EXPECT_EQ(read("w/TEMP.T44"), t44);
  EXPECT_EQ(read("w/scateg.txt"), conv);
  // The category file must equal one built in process from the expected text, which checks the
  // hand-over without a second byte table.
  EXPECT_EQ(read("aisign.bin"), signfile(conv));
  // The repeated name is listed once with its wide "/". The total of 11 counts it once too: twelve
  // names were read and one was a repeat.
  EXPECT_EQ(r.printer,
            headlesstest::printed("\n\n重複カテゴリー名\n\n頭痛／\n\n登録カテゴリー数=11\n"));
  // The first three frames are the waits on the error screen, in the viewer and on the review
  // screen; the checks below use the first and the third.
  ASSERT_GE(r.frames.size(), 3u);
  EXPECT_NE(r.frames[0].row(8).find("1箇所のエラー"), std::string::npos);
  EXPECT_NE(r.frames[2].row(12).find("登録ｶﾃｺﾞﾘｰ数(重複なし)=11"), std::string::npos);
}

// --- The existing category file ---

TEST_F(TeskorinRun, ExistingFileQuestionShowsItsDateAndEscKeepsEverything) {
  put("src.txt", "/A/B/\r\n");
  put("aisign.bin", "OLD SIGN");
  ASSERT_TRUE(testsupport::setmtime(path("aisign.bin"), 2021, 3, 4, 5, 6, 9, true));
  // The first three keys are no answer to the question and must leave it standing; ESC then
  // cancels.
  Session r = teskorin({"src.txt", "S", "w"}, "x F10 SPACE ESC");
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.frames.size(), 5u);  // four waits, and the end
  const Frame& f = r.frames[0];
  EXPECT_EQ(rowfrom(f, 13, 8), "このコンバートファイルは既に存在しています: aisign.bin");
  EXPECT_EQ(rowfrom(f, 21, 9), "最終更新日時:2021年3月4日 5時6分8秒");  // seconds in steps of 2
  EXPECT_EQ(rowfrom(f, 23, 11), "更新しますか (Yes/RET , No/ESC key)");
  for (int i = 1; i < 4; ++i) EXPECT_EQ(r.frames[size_t(i)].text, f.text);  // other keys ignored
  EXPECT_EQ(read("aisign.bin"), "OLD SIGN");
  // The three entries are the source, the old category file and w. Together with the empty w this
  // shows that no output was opened before the answer.
  EXPECT_EQ(std::distance(fs::directory_iterator(work), fs::directory_iterator()), 3);
  EXPECT_TRUE(fs::is_empty(path("w")));
}

TEST_F(TeskorinRun, ExistingFileQuestionReturnConverts) {
  put("src.txt", "/A/B/\r\n");
  put("ailoca.bin", "OLD LOCATION");
  put("aisign.bin", "OLD SIGN");  // the other kind's file asks nothing
  // RET answers the question and F10 leaves the review screen.
  Session r = teskorin({"src.txt", "L", "."}, "RET F10");
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(shows(r, "このコンバートファイルは既に存在しています: ailoca.bin"));
  // The old text was twelve bytes, so 24 bytes show that the file was really built anew.
  EXPECT_EQ(read("ailoca.bin").size(), 24u);
  EXPECT_EQ(read("aisign.bin"), "OLD SIGN");

  // Now both category files exist, but a sign run asks about aisign.bin alone.
  r = teskorin({"src.txt", "S", "."}, "RET F10");
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(shows(r, "ailoca.bin"));
}

// --- Error screen and review screen ---

TEST_F(TeskorinRun, ErrorScreenWaitsForEscThenShowsTheCorrections) {
  // Two corrections are due: the first line lacks its last "/", and the blank line gets a "/" of
  // its own.
  put("src.txt", "/A/B\r\n\r\n/C/\r\n");
  // RET and F10 do nothing on the error screen. ESC opens the viewer, the next F10 leaves it, and
  // the last one ends the review.
  Session r = teskorin({"src.txt", "S", "."}, "RET F10 ESC F10 F10");
  EXPECT_EQ(r.status, 0);
  ASSERT_GE(r.frames.size(), 5u);
  const Frame& e = r.frames[0];
  EXPECT_EQ(rowfrom(e, 19, 8), "オリジナルファイルエラーあり:2箇所のエラー");
  EXPECT_EQ(e.attr(19, 8), 0xC0);
  EXPECT_EQ(rowfrom(e, 9, 9), "次に訂正箇所を赤色反転文字で表示します.");
  EXPECT_EQ(rowfrom(e, 9, 10), "訂正が正しくなければ,エディタで訂正後,再度コンバートして下さい.");
  EXPECT_EQ(rowfrom(e, 9, 11), "ESC key で訂正ファイルを表示します.");
  for (int i = 1; i < 3; ++i) EXPECT_EQ(r.frames[size_t(i)].text, e.text);
  // ESC: TEMP.T22 in the viewer, each added "/" in red.
  const Frame& v = r.frames[3];
  EXPECT_EQ(rowfrom(v, 1, 2), "/A/B/");
  // Column 4 is the B from the source and column 5 the added "/", so the colour must change
  // between them and cover just the added byte.
  EXPECT_EQ(v.attr(4, 2), 0x0F);
  EXPECT_EQ(v.attr(5, 2), 0x0C);
  EXPECT_EQ(rowfrom(v, 1, 3), "/");
  EXPECT_EQ(v.attr(1, 3), 0x0C);
  EXPECT_NE(v.row(25).find("TEMP.T22"), std::string::npos);
  // Back from the viewer: the review screen after the progress lines.
  EXPECT_NE(r.frames[4].row(12).find("登録ｶﾃｺﾞﾘｰ数(重複なし)=3"), std::string::npos);
  // The added marks of TEMP.T22 do not reach the converted text; the blank line stays as a lone
  // "/", which adds no name to the count of 3.
  EXPECT_EQ(read("scateg.txt"), "/A/B/\r\n/\r\n/C/\r\n");
}

TEST_F(TeskorinRun, WithoutErrorsNoErrorScreen) {
  put("src.txt", "/A/B/\r\n");
  Session r = teskorin({"src.txt", "S", "."}, "F10");
  EXPECT_EQ(r.status, 0);
  // Without corrections F10 is the first key asked for, so an extra screen would show up as an
  // extra frame.
  ASSERT_EQ(r.frames.size(), 2u);  // the review screen, and BLOMET's end
  EXPECT_FALSE(shows(r, "オリジナルファイルエラーあり"));
}

TEST_F(TeskorinRun, ReviewScreenLayout) {
  put("src.txt", "/A/B/\r\n/A/C/\r\n");
  Session r = teskorin({"src.txt", "S", "."}, "F10");
  ASSERT_FALSE(r.frames.empty());
  const Frame& f = r.frames[0];
  EXPECT_EQ(rowfrom(f, 1, 1),
            "                3origi  4tem1   5tem2   6tem22  7tem3   8tem44  9conv   10次進");
  EXPECT_EQ(rowfrom(f, 21, 8), "ESC key で次のＡＩファイル整理をします.");
  EXPECT_EQ(f.attr(21, 8), 0x0A);
  EXPECT_EQ(rowfrom(f, 12, 9), "f10keyはテンポラリーファイルをすべて保存して次に進みます.");
  EXPECT_EQ(f.attr(12, 9), 0x0A);
  EXPECT_EQ(rowfrom(f, 19, 10), "f4～f8keyはテンポラリーファイルを表示します.");
  EXPECT_EQ(f.attr(19, 10), 0x0F);
  // The source holds four names, but A stands in both lines and is counted once.
  EXPECT_EQ(rowfrom(f, 28, 12), "登録ｶﾃｺﾞﾘｰ数(重複なし)=3");
  // Nine help lines from one column.
  EXPECT_EQ(rowfrom(f, 6, 13), "origiはｵﾘｼﾞﾅﾙﾌｧｲﾙです.");
  EXPECT_EQ(rowfrom(f, 6, 15),
            "tem2はtem1のｺﾒﾝﾄ行ｶｯﾄ,余分な'/'をｶｯﾄ,0x0dの前に'/'がないと追加します.");
  EXPECT_EQ(rowfrom(f, 6, 19), "convは完成ﾌｧｲﾙです.tem3を以下のように変換します.      　　　　　");
  EXPECT_EQ(rowfrom(f, 6, 21), "  肉腫→sa , 腺腫→ae , 欝血→うっ血 , 糜燗→びらん");
  // The help fills rows 13 to 21, so the row below must stay empty.
  EXPECT_EQ(rowfrom(f, 1, 22), "");
}

// Each viewer key shows its file; f.10 in the viewer comes back to the same review screen.
TEST_F(TeskorinRun, ReviewKeysViewEveryFileAndF10KeepsThemAll) {
  put("src.txt", "/A/B/\r\n");
  // The paths are expected as the program builds them from the argument, with a backslash after w.
  const std::vector<std::pair<const char*, std::string>> views = {
      {"F3", "src.txt"},    {"F4", "w\\TEMP.T1"},  {"F5", "w\\TEMP.T2"},   {"F6", "w\\TEMP.T22"},
      {"F7", "w\\TEMP.T3"}, {"F8", "w\\TEMP.T44"}, {"F9", "w\\scateg.txt"}};
  // The first four keys have no function on the review screen and must leave it unchanged.
  std::string keys = "F1 F2 x RET ";
  for (auto& [key, path] : views) keys += std::string(key) + " F10 ";
  Session r = teskorin({"src.txt", "S", "w"}, keys + "F10");
  EXPECT_EQ(r.status, 0);
  // The first screen and four ignored keys give five frames, seven views give two each for the
  // viewer and the return, and the end adds one: 20 in all.
  ASSERT_EQ(r.frames.size(), 5u + 2 * views.size() + 1);
  const Frame& review = r.frames[0];
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(r.frames[size_t(i)].text, review.text);
  for (size_t k = 0; k < views.size(); ++k) {
    SCOPED_TRACE(views[k].first);
    // View k is opened by the key after frame 4 + 2k: the first viewer is frame 5 and the return
    // from it frame 6.
    const Frame& v = r.frames[4 + 2 * k + 1];
    EXPECT_NE(v.row(25).find("ファイル表示画面  " + views[k].second + "  file size="),
              std::string::npos);
    // This short source passes all stages unchanged, so one expected line serves for all seven
    // files.
    EXPECT_EQ(rowfrom(v, 1, 2), "/A/B/");
    EXPECT_EQ(r.frames[4 + 2 * k + 2].text, review.text);
    EXPECT_EQ(r.frames[4 + 2 * k + 2].attrs, review.attrs);
  }
  for (const char* w : kWorkFiles) EXPECT_TRUE(exists(std::string("w/") + w)) << w;
  EXPECT_TRUE(exists("w/scateg.txt"));
  EXPECT_TRUE(exists("aisign.bin"));
}

TEST_F(TeskorinRun, EscDeletesTheFiveWorkFilesAndBlometTheConvertedFile) {
  put("src.txt", "/A/B/\r\n");
  Session r = teskorin({"src.txt", "S", "w"}, "ESC");
  EXPECT_EQ(r.status, 0);
  // TESKORIN removes the five work files itself. The converted text goes later, when BLOMET has
  // built its file and finds the keep flag 0.
  EXPECT_TRUE(fs::is_empty(path("w")));
  // The same two names give 24 bytes as a location file; the sign file is two bytes longer.
  EXPECT_EQ(read("aisign.bin").size(), 24u + 2);
  EXPECT_EQ(read("src.txt"), "/A/B/\r\n");
}

// A private copy of TESKORIN without BLOMET beside it.
class TeskorinAlone : public TeskorinRun {};

// The console is closed (and the screen cleared) before the start; the message comes after.
TEST_F(TeskorinAlone, MissingBlometIsFatal) {
  put("src.txt", "/A/B/\r\n");
  // ESC leaves the review screen, and RET answers the fatal message that follows when no BLOMET is
  // found.
  Session r = teskorin({"src.txt", "S", "w"}, "ESC RET", ProgramCopy::kept("teskorin"));
  EXPECT_EQ(r.status, 1);
  // The frames are the review screen, the fatal message and the end.
  ASSERT_EQ(r.frames.size(), 3u);
  const Frame& f = r.frames[1];
  EXPECT_EQ(rowfrom(f, 23, 2), "blomet.exe:このファイルがありません.");
  EXPECT_EQ(f.attr(23, 2), 0xC0);
  EXPECT_TRUE(exists("w/scateg.txt"));  // never deleted by TESKORIN
  // The deletion comes before the hand-over, so the work files are gone although the start failed.
  for (const char* w : kWorkFiles) EXPECT_FALSE(exists(std::string("w/") + w)) << w;
  EXPECT_FALSE(exists("aisign.bin"));
}

// --- Hostile input ---

struct samecase {
  const char* label;
  const char* source;  // the argument
  const char* kind;
  const char* file;   // the file it names, below the directory
  const char* alias;  // another name of that file, or null
  bool hard;          // the alias is a hard link, else a symbolic one
};

TEST_F(TeskorinRun, SourceThatIsAnOutputEndsBeforeAnythingIsWritten) {
  // The kind has to fit the converted file of a case: scateg.txt is an output of a sign run and
  // lcateg.txt of a location run. The spelling with ".." and small letters must be found to name
  // TEMP.T3, and links must be followed to the file itself.
  const samecase cases[] = {
      {"TEMP.T1 itself", "w\\TEMP.T1", "S", "w/TEMP.T1", nullptr, false},
      {"the converted file", "w\\scateg.txt", "S", "w/scateg.txt", nullptr, false},
      {"another spelling", "w\\..\\w\\temp.t3", "L", "w/TEMP.T3", nullptr, false},
      {"a hard link", "src.txt", "S", "src.txt", "w/TEMP.T44", true},
      {"a symbolic link", "link.txt", "L", "w/lcateg.txt", "link.txt", false},
  };
  for (const samecase& c : cases) {
    SCOPED_TRACE(c.label);
    fresh();
    put(c.file, "/MY/SOURCE/\r\n");
    if (c.alias && c.hard)
      fs::create_hard_link(path(c.file), path(c.alias));
    else if (c.alias)
      fs::create_symlink(path(c.file), path(c.alias));
    Session r = teskorin({c.source, c.kind, "w"}, "RET");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(shows(r, "オリジナルファイルと同じファイルには出力できません."));
    // An output opened for writing would already have emptied the source, so the unchanged text
    // proves that the check came first.
    EXPECT_EQ(read(c.file), "/MY/SOURCE/\r\n");
    // The file set up by the case is the only one in w; no other output was created before the
    // stop.
    EXPECT_EQ(std::distance(fs::directory_iterator(path("w")), fs::directory_iterator()), 1);
  }
}

TEST_F(TeskorinRun, FilesThatCannotBeOpened) {
  put("src.txt", "/A/\r\n");
  Session r = teskorin({"src.txt", "S", "nodir"}, "RET");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(shows(r, "nodir\\TEMP.T1 : file cannot open"));
  EXPECT_FALSE(exists("nodir"));

  r = teskorin({"none.txt", "S", "."}, "RET");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(shows(r, "none.txt : file cannot open"));
  r = teskorin({"w", "S", "."}, "RET");  // a directory is no source
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(shows(r, "w : file cannot open"));
  // The source is opened before the work files, so its failure leaves no empty outputs behind.
  EXPECT_FALSE(exists("TEMP.T1"));

  // A work file that is a link or a FIFO is never opened: its target stays, and nothing waits.
  put("precious.txt", "PRECIOUS");
  mkdir("w");
  fs::create_symlink(path("precious.txt"), path("w/TEMP.T22"));
  r = teskorin({"src.txt", "S", "w"}, "RET");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(shows(r, "w\\TEMP.T22 : file cannot open"));
  // Following the link would have emptied its target, a file that has nothing to do with the
  // conversion.
  EXPECT_EQ(read("precious.txt"), "PRECIOUS");
  // TEMP.T22 is opened before TEMP.T3, so the link must go or the next run would stop there again.
  fs::remove(path("w/TEMP.T22"));
  // Opening a FIFO for writing normally waits for a reader, so a program that tried it would hang
  // here.
  ASSERT_EQ(mkfifo(path("w/TEMP.T3").c_str(), 0600), 0);
  r = teskorin({"src.txt", "S", "w"}, "RET");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(shows(r, "w\\TEMP.T3 : file cannot open"));
}

TEST_F(TeskorinRun, PathsOver79BytesAreTakenWhole) {
  std::string workdir = "w";
  while (workdir.size() < 120) workdir += "/directory" + std::to_string(workdir.size());
  std::string source = std::string(90, 's') + ".txt";
  put(source, "/LONG/PATHS/\r\n");
  std::string workdos = workdir;
  // The argument uses backslashes while the test's own file helpers use "/", so both spellings of
  // the same directory are needed.
  for (char& c : workdos)
    if (c == '/') c = '\\';
  mkdir(workdir);
  Session r = teskorin({source, "S", workdos}, "F10");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read(workdir + "/scateg.txt"), "/LONG/PATHS/\r\n");
  for (const char* w : kWorkFiles) EXPECT_TRUE(exists(workdir + "/" + w)) << w;
  // The two names have nine letters together against two in "/A/B/", so the file is 26 + 7 = 33
  // bytes long.
  EXPECT_EQ(read("aisign.bin").size(), 33u);
}

TEST_F(TeskorinRun, DamagedPairsConvertWithoutHarm) {
  // A lead byte before CR takes it as its second byte; one before "/" joins the name; the last
  // one has no second byte.
  put("src.txt", "/A\x81\r\n/B\x82/C/\r\n/D/\x88");
  Session r = teskorin({"src.txt", "S", "."}, "ESC F10 F10");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(read("TEMP.T1"), "/A\x81\r\r\n/B\x82/C/\r\n/D/");
  // The second pass adds a "/" before each of the two CRs of the damaged line, and the last line
  // gets its CR LF.
  EXPECT_EQ(read("scateg.txt"), "/A\x81/\r/\r\n/B\x82/C/\r\n/D/\r\n");
  EXPECT_TRUE(exists("aisign.bin"));
}

TEST_F(TeskorinRun, VeryLongNamesAndLinesReachBlometsLimits) {
  struct lc {
    const char* label;
    std::string source;
    const char* message;
  };
  std::string deep;
  // All names stand in one line and each goes one level deeper, far beyond the depth BLOMET
  // accepts.
  for (int i = 0; i < 5000; ++i) deep += "/N" + std::to_string(i);
  const lc cases[] = {
      {"a name of 100000 bytes", "/" + std::string(100000, 'N') + "/\r\n",
       "scateg[n].name:NAMELEN over flow"},
      {"a line of 5000 names", deep + "/\r\n", "SCATDEEP over flow"},
  };
  for (const lc& c : cases) {
    SCOPED_TRACE(c.label);
    put("src.txt", c.source);
    put("aisign.bin", "OLD SIGN");
    // The first RET answers the question about the old file, F10 passes the review, and the last
    // RET ends BLOMET's fatal message. There is no error screen because both sources end their
    // line with "/".
    Session r = teskorin({"src.txt", "S", "."}, "RET F10 RET");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(shows(r, c.message));
    // TESKORIN passes the long text on unchanged; the limits are applied by BLOMET, which then
    // leaves the old category file alone.
    EXPECT_EQ(read("scateg.txt"), c.source);
    EXPECT_EQ(read("aisign.bin"), "OLD SIGN");
  }
}

// --- In process: the file layer's failures ---

class TeskorinFiles : public InProcessTest {
 protected:
  void TearDown() override {
    // The paths and streams are shared variables, so they are reset after each test before the
    // base class cleans up.
    teskorin::resetteskorin();
    InProcessTest::TearDown();
  }
};

TEST_F(TeskorinFiles, FailedWriteIsFatalAndNamesTheFile) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  start("RET");
  // /dev/full opens without error and refuses the data when it is flushed. writebytes flushes
  // after writing, so the failure appears in this call and not at a later close.
  teskorin::convertfile f{"w\\TEMP.T2", std::fopen("/dev/full", "wb")};
  ASSERT_NE(f.stream, nullptr);
  expectfatal([&] { teskorin::writebytes(f, "/A/\r\n"); },
              "w\\TEMP.T2の書き込みエラーが発生しました.");
  std::fclose(f.stream);
}

TEST_F(TeskorinFiles, ReadErrorIsFatalAndNamesTheFile) {
  start("RET");
  // A stream opened for writing cannot be read, which gives a true read error and not just the end
  // of the file.
  teskorin::convertfile f{"w\\TEMP.T3", std::fopen((dir + "/t3").c_str(), "wb")};
  ASSERT_NE(f.stream, nullptr);
  expectfatal([&] { teskorin::readrest(f); }, "w\\TEMP.T3の読み出しエラーが発生しました.");
  std::fclose(f.stream);
}

TEST_F(TeskorinFiles, DeletionLineOfEachOutcome) {
  start();
  put("gone.tmp", "x");
  std::string here = dir + "/gone.tmp", missing = dir + "/missing.tmp";
  teskorin::deleteworkfile(here, 0);
  // The second argument moves the line down: offset 0 gives row 8 and offset 2 gives row 10. A
  // failed deletion is reported on the screen and does not stop the program.
  teskorin::deleteworkfile(missing, 2);
  EXPECT_FALSE(fs::exists(here));
  for (auto [path, text, row, attr] :
       {std::tuple{here, std::string("を削除しました."), 8, 0x0F},
        std::tuple{missing, std::string("を削除できませんでした."), 10, 0xC0}}) {
    std::string line = path + text;
    // Lines are centred by their Shift-JIS length, where a wide character takes two bytes and two
    // columns; the UTF-8 length would give a wrong column.
    int x = (80 - int(tosjis(line).size())) / 2 + 1;
    EXPECT_EQ(toutf8(cells(x, row, int(tosjis(line).size()))), line);
    EXPECT_EQ(at(x, row), attr);
    // The path and the text after it must have the same attribute, so both starting points are
    // checked.
    EXPECT_EQ(at(x + int(path.size()), row), attr);
  }
}

TEST_F(TeskorinFiles, EscOnTheReviewScreenDeletesTheFiveWorkFilesOneLineEach) {
  start("F1 x ESC");
  std::string work = path("w");
  mkdir("w");
  teskorin::setpaths("src.txt", 0, work.c_str());
  for (const char* w : kWorkFiles) put(std::string("w/") + w, "x");
  put("w/scateg.txt", "/A/\r\n");
  fs::remove(work + "/TEMP.T3");  // its line says it could not be deleted
  EXPECT_EQ(teskorin::reviewkeys(), 0);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(kWorkFiles[k]);
    // Position 3 is TEMP.T3, removed above; its line reports the failure, and TEMP.T44 after it
    // must still be deleted.
    bool gone = k != 3;
    std::string line =
        work + "\\" + kWorkFiles[k] + (gone ? "を削除しました." : "を削除できませんでした.");
    int len = int(tosjis(line).size());
    int x = (80 - len) / 2 + 1;
    EXPECT_EQ(toutf8(cells(x, 8 + k, len)), line);
    EXPECT_EQ(at(x, 8 + k), gone ? 0x0F : 0xC0);
    EXPECT_FALSE(fs::exists(work + "/" + kWorkFiles[k]));
  }
  // The five lines fill rows 8 to 12; a sixth deletion would appear in row 13.
  EXPECT_EQ(rowutf8(13), std::string(80, ' '));
  EXPECT_TRUE(fs::exists(work + "/scateg.txt"));
}

TEST_F(TeskorinFiles, F10OnTheReviewScreenKeepsEverything) {
  start("F2 RET F10");
  // The scratch directory itself serves as work directory, so the names can be used without a
  // directory in front.
  teskorin::setpaths("src.txt", 1, dir.c_str());
  for (const char* w : kWorkFiles) put(w, "x");
  // The return value is the keep flag handed to BLOMET: 1 after F10, with F2 and RET ignored
  // before it.
  EXPECT_EQ(teskorin::reviewkeys(), 1);
  for (const char* w : kWorkFiles) EXPECT_TRUE(fs::exists(dir + "/" + w)) << w;
}

}  // namespace
