// NOLU run headless over fixture trees: the title screen, the file selection screen with its
// grid, pages, colours and keys, the item screen, the prompt, child programs and bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "console/sjis.h"
#include "diagnosis/tests/nolurun.h"

namespace nolu {

namespace fs = std::filesystem;
using headlesstest::Frame;
using Session = headlesstest::Run;

namespace {

class NoluScreens : public NoluRun {
 protected:
  NoluScreens() : NoluRun("nolu") {}
  // A private copy of nolu, so that the programs found beside it are the test's own.
  static inline std::optional<ProgramCopy> program;
  static void SetUpTestSuite() { program.emplace("nolu"); }
  static void TearDownTestSuite() { program.reset(); }

  void settings(const std::string& root, const std::string& help = "") {
    NoluRun::settings(root, help, "蕁麻疹!麻疹\r\n");
  }
  Session run(const std::string& keys, headlesstest::Options opt = {}) {
    return NoluRun::run(program->path(), {}, keys, opt);
  }
};

TEST_F(NoluScreens, GridColumnsPagesAndLimitsOfTheCursor) {
  settings("T\\");
  for (int k = 0; k < 120; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "T/F%03d.QD", k);
    put(name, "#a(X)\r\n");
  }
  mkdir("T/SUB");
  // Frames: 2 page 1, 3 page 2, 4 page 1 again, then 22 Downs to the last row and one more.
  Session r = run("ESC PGDN PGUP " + keys("DOWN", 23) + "RIGHT " + keys("RIGHT", 4) + "RIGHT");
  ASSERT_EQ(r.status, 3);
  const Frame& p1 = r.frames[1];
  const int columns[5] = {4, 19, 34, 49, 64};
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(cells(p1, columns[c], 3, 15), "F00" + std::to_string(c));
    EXPECT_EQ(p1.byte(columns[c] - 1, 3), ' ');
  }
  // 115 entries a page; the last row of the grid covers the status bar.
  EXPECT_EQ(cells(p1, 4, 25, 15), "F110");
  EXPECT_EQ(cells(p1, 64, 25, 15), "F114");
  EXPECT_EQ(p1.attr(4, 3), attrof(47));
  EXPECT_EQ(p1.attr(19, 3), attrof(37));
  const Frame& p2 = r.frames[2];
  EXPECT_EQ(cells(p2, 4, 3, 15), "F115");
  EXPECT_EQ(cells(p2, 4, 4, 15), "SUB\\");
  EXPECT_EQ(p2.attr(19, 4), attrof(37));  // nothing after the last entry
  EXPECT_EQ(p2.attr(4, 4), attrof(36));
  EXPECT_TRUE(p2.contains("dir=T\\    症状ファイル選択画面"));
  // Down stops on the page's last row; Right stops on the page's last cell.
  const Frame& bottom = r.frames[3 + 22];
  EXPECT_EQ(bottom.cy, 25);
  EXPECT_EQ(r.frames[3 + 23].cy, 25);
  EXPECT_EQ(r.last().cx, 64);
  EXPECT_EQ(r.last().cy, 25);
  EXPECT_EQ(r.last().attr(64, 25), attrof(47));
}

TEST_F(NoluScreens, PageKeysAndTheMovesBackStopAtThePagesFirstCellAndRow) {
  settings("T\\");
  for (int k = 0; k < 120; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "T/F%03d.QD", k);
    put(name, "#a(X)\r\n");
  }
  Session r = run("ESC F6 F5 LEFT UP RIGHT RIGHT DOWN UP LEFT F6 LEFT UP");
  ASSERT_EQ(r.status, 3);
  EXPECT_EQ(cells(r.frames[2], 4, 3, 15), "F115");  // f.6 as PgDn
  EXPECT_EQ(cells(r.frames[3], 4, 3, 15), "F000");  // f.5 as PgUp
  const std::pair<int, int> at[] = {{4, 3}, {4, 3}, {19, 3}, {34, 3}, {34, 4}, {34, 3}, {19, 3}};
  for (size_t k = 0; k < 7; ++k) {
    EXPECT_EQ(r.frames[4 + k].cx, at[k].first) << "key " << k;
    EXPECT_EQ(r.frames[4 + k].cy, at[k].second) << "key " << k;
  }
  // A move draws the old cell in its normal colour and the new one highlighted.
  EXPECT_EQ(r.frames[8].attr(34, 3), attrof(37));
  EXPECT_EQ(r.frames[8].attr(34, 4), attrof(47));
  // On the second page the first cell is that page's: F115.
  EXPECT_EQ(r.last().cx, 4);
  EXPECT_EQ(r.last().cy, 3);
  EXPECT_EQ(r.last().attr(4, 3), attrof(47));
  EXPECT_EQ(cells(r.last(), 4, 3, 15), "F115");
}

TEST_F(NoluScreens, RightStopsOnTheDirectorysLastEntry) {
  settings("T\\");
  put("T/A.QD", "#a(X)\r\n");
  put("T/B.QD", "#a(X)\r\n");
  Session r = run("ESC RIGHT RIGHT DOWN");
  EXPECT_EQ(r.frames[2].cx, 19);
  EXPECT_EQ(r.frames[3].cx, 19);
  EXPECT_EQ(r.frames[3].cy, 3);
}

TEST_F(NoluScreens, ColoursOfEveryStateAndTheBackEntry) {
  settings("T\\");
  put("T/A.QD", "#a(X)\r\n");
  put("T/SUB/B.QD", "#b(X)\r\n");
  // Choose A (item screen, leave, prompt, back); to SUB; enter it; back by ".."; to SUB again;
  // enter; the used back entry.
  Session r = run("ESC RET ESC ESC RIGHT RET RET RIGHT RET");
  ASSERT_EQ(r.status, 3);
  const Frame& back = r.frames[4];  // after the prompt: A chosen, under the cursor
  EXPECT_EQ(back.attr(4, 3), attrof(43));
  EXPECT_EQ(back.attr(19, 3), attrof(36));
  const Frame& onsub = r.frames[5];
  EXPECT_EQ(onsub.attr(4, 3), attrof(33));
  EXPECT_EQ(onsub.attr(19, 3), attrof(46));
  const Frame& insub = r.frames[6];
  EXPECT_EQ(cells(insub, 4, 3, 15), "..");
  EXPECT_EQ(cells(insub, 19, 3, 15), "B");
  EXPECT_EQ(insub.attr(4, 3), attrof(46));
  const Frame& again = r.frames[7];  // back in T: SUB opened
  EXPECT_EQ(again.attr(19, 3), attrof(35));
  EXPECT_EQ(r.frames[8].attr(19, 3), attrof(45));
  EXPECT_EQ(r.last().attr(4, 3), attrof(45));  // the back entry used once
  EXPECT_EQ(cells(r.last(), 4, 3, 15), "..");
}

TEST_F(NoluScreens, ItemLayoutHidesTheListsAndFollowsTheConsole) {
  settings("T\\");
  std::string text = "P\r\n";
  text += "#" + std::string(79, 'a') + "(HIDDENA)\r\n";
  text += "#" + std::string(78, 'b') + tosjis("胸") + "(HIDDENB)\r\n";
  text += "\f#c(" + tosjis("肺炎") + ")\r\n";
  text += "#d(X)tail\r\n";
  put("T/A.QD", text);
  Session r = run("ESC RET");
  ASSERT_EQ(r.status, 3);
  const Frame& f = r.last();
  EXPECT_EQ(cells(f, 1, 2, 80), "P");
  EXPECT_EQ(cells(f, 1, 3, 80), "#" + std::string(79, 'a'));
  EXPECT_EQ(cells(f, 1, 4, 80), "");
  EXPECT_EQ(cells(f, 1, 5, 80), "#" + std::string(78, 'b'));
  EXPECT_EQ(f.byte(80, 5), ' ');
  EXPECT_EQ(f.raw(1, 6, 2), tosjis("胸"));
  EXPECT_EQ(cells(f, 1, 7, 80), "#c");
  EXPECT_EQ(cells(f, 1, 8, 80), "#dtail");
  EXPECT_FALSE(f.contains("HIDDEN"));
  EXPECT_FALSE(f.contains("肺炎"));
  EXPECT_EQ(f.cx, 1);
  EXPECT_EQ(f.cy, 3);
  // The current item is highlighted over its whole text, the next one is not.
  EXPECT_EQ(f.attr(80, 3), attrof(47));
  EXPECT_EQ(f.attr(2, 5), attrof(37));
  EXPECT_TRUE(f.contains("症状項目選択画面"));
}

TEST_F(NoluScreens, MarksToggleSurviveAndAreCleared) {
  settings("T\\");
  put("T/A.QD", "#one(X)\r\n#two(Y)\r\n");
  // Frames: 3 item screen; Return (4), Return (5), Space (6), Down, Return (8); leave; prompt;
  // open again (11); leave; prompt; f.9 (14); open again (15).
  Session r = run("ESC RET RET RET SPACE DOWN RET ESC ESC RET ESC ESC F9 RET");
  ASSERT_EQ(r.status, 3);
  EXPECT_EQ(r.frames[3].attr(2, 2), attrof(33));
  EXPECT_EQ(r.frames[4].attr(2, 2), attrof(47));
  EXPECT_EQ(r.frames[5].attr(2, 2), attrof(34));
  EXPECT_EQ(r.frames[7].attr(2, 3), attrof(33));
  const Frame& reopened = r.frames[10];
  EXPECT_EQ(reopened.attr(2, 2), attrof(44));  // current and negative
  EXPECT_EQ(reopened.attr(2, 3), attrof(33));
  EXPECT_EQ(r.frames[13].attr(4, 3), attrof(47));  // f.9: not chosen any more
  EXPECT_EQ(r.last().attr(2, 2), attrof(47));
  EXPECT_EQ(r.last().attr(2, 3), attrof(37));
}

TEST_F(NoluScreens, RestartForgetsChoicesAndMarks) {
  settings("T\\");
  put("T/A.QD", "#one(X)\r\n");
  mkdir("T/S");
  Session r = run("ESC RET RET ESC ESC RIGHT RET RET F8 RET");
  ASSERT_EQ(r.status, 3);
  EXPECT_EQ(r.frames[8].attr(4, 3), attrof(43));  // before f.8: A chosen, back in T
  EXPECT_EQ(r.frames[9].attr(4, 3), attrof(47));
  EXPECT_EQ(r.frames[9].attr(19, 3), attrof(36));  // S opened before, a directory again
  EXPECT_EQ(r.last().attr(2, 2), attrof(47));      // no mark left
}

TEST_F(NoluScreens, FiftyFilesFitAndTheFiftyFirstIsFatal) {
  settings("T\\");
  for (int k = 0; k < 51; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "T/F%02d.QD", k);
    put(name, "#a(X)\r\n");
  }
  auto choose = [](int k) { return keys("DOWN", k / 5) + keys("RIGHT", k % 5) + "RET "; };
  std::string k = "ESC ";
  for (int f = 0; f < 50; ++f) k += choose(f) + "ESC ESC ";
  k += choose(0) + "ESC ESC ";  // one of the fifty again
  k += choose(50) + "RET";
  Session r = run(k);
  EXPECT_EQ(r.status, 1);
  size_t n = r.frames.size();
  ASSERT_GE(n, 4u);
  EXPECT_TRUE(r.frames[n - 2].contains("rsignno[maxselsign]:SELFIL over flow"));
  // Fifty item screens, and one more for the file chosen again.
  int screens = 0;
  for (const Frame& f : r.frames) screens += f.contains("症状項目選択画面") ? 1 : 0;
  EXPECT_EQ(screens, 51);
}

TEST_F(NoluScreens, TitleNoticesWithoutSettings) {
  put("A.QD", "#a(X)\r\n");
  Session r = run("ESC");
  const Frame& t = r.frames[0];
  EXPECT_TRUE(t.contains("診断補助プログラム ＮＯＬＵ"));
  EXPECT_TRUE(t.contains("初期設定ファイルini.dirがカレントディレクトリに存在しない"));
  EXPECT_TRUE(t.contains("必ずf.10キーを押して初期設定をしてください."));
  EXPECT_TRUE(t.contains("例外設定ファイルexcept1.txtがカレントディレクトリに存在しない"));
  EXPECT_TRUE(t.contains("例：蕁麻疹が麻疹に属すると判断してしまう."));
  EXPECT_EQ(colourat(t, "初期設定ファイルini.dir"), attrof(31));
  EXPECT_EQ(colourat(t, "例外設定ファイル"), attrof(31));
  EXPECT_EQ(colourat(t, "必ずf.10キー"), attrof(37));
  // ESC starts with the current directory as the root.
  EXPECT_EQ(cells(r.last(), 4, 3, 15), "A");
}

TEST_F(NoluScreens, UnopenableExceptionListGetsTheNotice) {
  settings("T\\");
  put("T/A.QD", "#a(X)\r\n");
  fs::remove(fs::path(work) / "except1.txt");
  mkdir("except1.txt");
  Session r = run("RET ESC");
  EXPECT_TRUE(r.frames[0].contains(
      "except1.txt:このファイルが指定ディレクトリに無いかもしくはオープンできません."));
  EXPECT_TRUE(r.frames[1].contains("このままでプログラムは動作しますが"));
  EXPECT_FALSE(
      r.frames[1].contains("例外設定ファイルexcept1.txtがカレントディレクトリに存在しない"));
}

TEST_F(NoluScreens, SettingsProgramMissingThenNoIniDirIsFatal) {
  Session r = run("F10 RET RET");
  EXPECT_EQ(r.status, 1);
  ASSERT_GE(r.frames.size(), 3u);
  EXPECT_TRUE(r.frames[1].contains(
      "initial.exe:このファイルが指定ディレクトリに無いかもしくはオープンできません."));
  EXPECT_TRUE(r.frames[2].contains("初期設定をini.dirよりロードできない"));
}

TEST_F(NoluScreens, SettingsProgramRunsAndIniDirIsReadAgain) {
  put("T/A.QD", "#a(X)\r\n");
  put("U/NEW.QD", "#a(X)\r\n");
  settings("T\\");
  put("ini.new", record("U\\") + record(""));
  script("initial", "cp ini.new ini.dir; echo \"$0\" > initial.ran");
  Session r = run("F10 ESC");
  ASSERT_EQ(r.status, 3);
  EXPECT_TRUE(fs::exists(fs::path(work) / "initial.ran"));
  // The title screen and its cursor come back as they were.
  EXPECT_EQ(r.frames[1].text, r.frames[0].text);
  EXPECT_EQ(r.frames[1].attrs, r.frames[0].attrs);
  EXPECT_EQ(r.frames[1].cx, r.frames[0].cx);
  EXPECT_EQ(r.frames[1].cy, r.frames[0].cy);
  EXPECT_EQ(cells(r.last(), 4, 3, 15), "NEW");
}

TEST_F(NoluScreens, ShellRunsAndTheScreenComesBack) {
  settings("T\\");
  put("T/A.QD", "#a(X)\r\n");
  put("T/B.QD", "#a(X)\r\n");
  script("shell.sh", "echo ran > shell.ran");
  headlesstest::Options opt;
  opt.env["SHELL"] = work + "/shell.sh";
  Session r = run("ESC RIGHT F4 RIGHT", opt);
  ASSERT_EQ(r.status, 3);
  EXPECT_TRUE(fs::exists(fs::path(work) / "shell.ran"));
  EXPECT_EQ(r.frames[3].text, r.frames[2].text);
  EXPECT_EQ(r.frames[3].attrs, r.frames[2].attrs);
  EXPECT_EQ(r.frames[3].cx, 19);
  EXPECT_EQ(r.frames[3].cy, 3);
}

TEST_F(NoluScreens, MissingShellIsReported) {
  settings("T\\");
  put("T/A.QD", "#a(X)\r\n");
  headlesstest::Options opt;
  opt.env["SHELL"] = work + "/no-such-shell";
  Session r = run("ESC F4 RET", opt);
  ASSERT_EQ(r.status, 3);
  EXPECT_TRUE(r.frames[2].contains("command.comがこのドライブのルートディレクトリにありません．"));
  EXPECT_EQ(colourat(r.frames[2], "command.com"), attrof(31));
  EXPECT_EQ(r.last().text, r.frames[1].text);
}

TEST_F(NoluScreens, PivarReplacesNolu) {
  settings("T\\");
  put("T/A.QD", "#a(X)\r\n");
  // The stand-in is no suite program: it checks the headless session was handed over and, as
  // the session's last program, removes its state file.
  script("pivar",
         "echo \"$0\" > pivar.ran; [ -f \"$DOSCON_SESSION\" ] && echo handed > session.seen; "
         "rm -f \"$DOSCON_SESSION\"; exit 7");
  Session r = run("ESC F3");
  EXPECT_EQ(r.status, 7);
  EXPECT_TRUE(fs::exists(fs::path(work) / "pivar.ran"));
  EXPECT_TRUE(fs::exists(fs::path(work) / "session.seen"));
}

TEST_F(NoluScreens, ReplacementOutsideTheSuiteHasNoStateFileToLeaveBehind) {
  settings("T\\");
  put("T/A.QD", "#a(X)\r\n");
  // The stand-in reads the session's state and, as a program outside the suite, leaves it be.
  script("pivar",
         "cat \"$DOSCON_SESSION\" > state.seen; stat -L -c %h \"$DOSCON_SESSION\" > links.seen; "
         "echo \"$DOSCON_SESSION\" > path.seen");
  Session r = run("ESC F3");
  EXPECT_EQ(r.status, 0);
  // Two keys read and two frames written: a replacement of the suite would read on from there.
  std::string state = headlesstest::readfile(work + "/state.seen");
  EXPECT_EQ(state.substr(0, 4), "2 2 ") << state;
  // The state file has no name on disk; a named one would be gone by now.
  EXPECT_EQ(headlesstest::readfile(work + "/links.seen"), "0\n");
  std::string path = headlesstest::readfile(work + "/path.seen");
  ASSERT_FALSE(path.empty());
  path.pop_back();
  if (path.rfind("/proc/self/", 0) != 0) {
    EXPECT_FALSE(fs::exists(path)) << path;
  }
}

TEST_F(NoluScreens, MissingPivarIsReported) {
  settings("T\\");
  put("T/A.QD", "#a(X)\r\n");
  Session r = run("ESC F3 RET");
  ASSERT_EQ(r.status, 3);
  EXPECT_TRUE(r.frames[2].contains(
      "pivar.exe:このファイルが指定ディレクトリに無いかもしくはオープンできません."));
  EXPECT_EQ(r.last().text, r.frames[1].text);
}

TEST_F(NoluScreens, FailedReplacementOpensTheConsoleAgain) {
  settings("T\\");
  put("T/A.QD", "#a(X)\r\n");
  put("pivar", std::string("not a program\n"));  // executable, but exec refuses it
  fs::permissions(fs::path(work) / "pivar", fs::perms::owner_all);
  Session r = run("ESC F3 RET RIGHT");
  ASSERT_EQ(r.status, 3);
  EXPECT_TRUE(r.frames[2].contains("pivar.exe:このファイルが"));
  EXPECT_EQ(r.frames[3].text, r.frames[1].text);
  EXPECT_EQ(r.frames[3].attr(4, 3), attrof(47));
}

TEST_F(NoluScreens, SymptomFileOverTheSizeLimitIsFatal) {
  settings("T\\");
  std::string text = "#a(X)\r\n";
  text.resize(20001, ' ');
  put("T/A.QD", text);
  Session r = run("ESC RET RET");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(find(r, "pno2:MAXFILSIZE over flow"), nullptr);
}

TEST_F(NoluScreens, The200thItemIsFatal) {
  settings("T\\");
  std::string text;
  for (int k = 0; k < 200; ++k) text += "#i(X)\r\n";
  put("T/A.QD", text);
  Session r = run("ESC RET RET");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(find(r, "k:MAXLINE over flow"), nullptr);
}

TEST_F(NoluScreens, UnreadableSymptomFileGivesTheNoticeAndTheScreenGoesOn) {
  settings("T\\");
  mkdir("T/D.QD");
  put("T/E.QD", "");  // no item: back to the selection without a notice
  Session r = run("ESC RET RET RIGHT RET RIGHT");
  ASSERT_EQ(r.status, 3);
  EXPECT_TRUE(r.frames[2].contains(
      "T\\D.QD:このファイルが指定ディレクトリに無いかもしくはオープンできません."));
  EXPECT_TRUE(r.frames[3].contains("症状ファイル選択画面"));
  EXPECT_TRUE(r.frames[5].contains("症状ファイル選択画面"));
  EXPECT_EQ(r.frames[5].cx, 4);  // a fresh screen, the cursor on the first entry
}

TEST_F(NoluScreens, TenLevelsCanBeEnteredAndTheEleventhIsFatal) {
  settings("T\\");
  std::string p = "T";
  for (int k = 1; k <= 11; ++k) p += "/L" + std::to_string(k);
  put(p + "/A.QD", "#a(X)\r\n");
  Session r = run("ESC RET " + keys("RIGHT RET", 9) + "RIGHT RET RET");
  EXPECT_EQ(r.status, 1);
  size_t n = r.frames.size();
  EXPECT_TRUE(r.frames[n - 3].contains("dir=T\\L1\\L2\\L3\\L4\\L5\\L6\\L7\\L8\\L9\\L10\\"));
  EXPECT_TRUE(r.frames[n - 2].contains("dirdepth:dir階層数 over flow"));
}

TEST_F(NoluScreens, LongDirectoryKeepsItsTailOnTheStatusBar) {
  settings("T\\");
  std::string name = "DIRECTORYNAME";
  put("T/" + name + "1/" + name + "2/" + name + "3/" + name + "4/A.QD", "#a(X)\r\n");
  Session r = run("ESC RET RIGHT RET RIGHT RET RIGHT RET");
  ASSERT_EQ(r.status, 3);
  const Frame& f = r.last();
  EXPECT_EQ(cells(f, 19, 3, 15), "A");
  std::string bar = cells(f, 1, 25, 80);
  EXPECT_NE(bar.find("NAME4\\    症状ファイル選択画面"), std::string::npos) << bar;
  EXPECT_EQ(f.attr(80, 25), attrof(46));
  EXPECT_TRUE(f.contains("1HELP"));  // nothing scrolled
}

TEST_F(NoluScreens, WideScreenKeepsTheLastCellOffTheLastColumn) {
  settings("T\\");
  for (int k = 0; k < 6 * 23; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "T/F%03d.QD", k);
    put(name, "");
  }
  headlesstest::Options opt;
  opt.size = "90x25";
  Session r = run("ESC", opt);
  const Frame& f = r.last();
  EXPECT_TRUE(f.contains("1HELP"));
  EXPECT_EQ(cells(f, 77, 25, 14), "F137");
  EXPECT_EQ(cells(f, 2, 3, 15), "F000");
}

TEST_F(NoluScreens, PromptAndTheCurrentDiagnosis) {
  settings("T\\", "H\\");
  put("H/diag.hlp", tosjis("確認画面の説明\r\n"));
  put("T/A.QD", "#a(" + tosjis("肺炎") + ")\r\n");
  for (const char* cat : {"aisign.bin", "ailoca.bin"})
    fs::copy_file(std::string(SUITE_SOURCE_DIR) + "/demo/" + cat, fs::path(work) / cat);
  // f.7 before any file: the screen again. Then choose, mark, leave, help at the prompt,
  // Space back; f.7 now diagnoses at once.
  Session r = run("ESC F7 RET RET ESC F1 ESC SPACE F7 ESC RET ESC RET");
  ASSERT_EQ(r.status, 3);
  EXPECT_TRUE(r.frames[2].contains("症状ファイル選択画面"));
  EXPECT_TRUE(r.frames[6].contains("確認画面の説明"));
  EXPECT_TRUE(r.frames[7].contains("select !!"));
  EXPECT_TRUE(r.frames[7].contains("次の症状選択 or 現時点での診断"));
  EXPECT_TRUE(r.frames[8].contains("症状ファイル選択画面"));
  EXPECT_TRUE(r.frames[9].contains("診断病名表示画面"));
  EXPECT_TRUE(r.frames[9].contains("肺炎"));
  // Return at the prompt diagnoses too.
  EXPECT_TRUE(r.last().contains("診断病名表示画面"));
}

// The item screen on a 40 x 12 screen: an item area of 10 rows (2 to 11).
class ItemScreen : public NoluScreens {
 protected:
  Session open(const std::string& text, const std::string& keys) {
    settings("T\\");
    put("T/A.QD", text);
    headlesstest::Options opt;
    opt.size = "40x12";
    return run("ESC RET " + keys, opt);
  }
  // Cursor row and the text of row 2 after the key (frame n from 1: the item screen opens at 3).
  static std::pair<int, std::string> state(const Session& r, size_t n) {
    const Frame& f = r.frames[n - 1];
    EXPECT_EQ(f.cx, 1) << "frame " << n;
    return {f.cy, cells(f, 1, 2, 40)};
  }
};

TEST_F(ItemScreen, ScrollsUpOneItemAndBackToThePreamble) {
  std::string text = "P1\r\nP2\r\n";
  for (int k = 1; k <= 12; ++k) text += "#item" + std::to_string(k) + "(X)\r\n";
  Session r = open(text, keys("DOWN", 8) + keys("UP", 9));
  ASSERT_EQ(r.status, 3);
  EXPECT_EQ(state(r, 3), std::make_pair(4, std::string("P1")));
  EXPECT_EQ(state(r, 10), std::make_pair(11, std::string("P1")));  // item 8 on the last row
  // Item 9 scrolls the area up one row; it ends on the last row.
  EXPECT_EQ(state(r, 11), std::make_pair(11, std::string("P2")));
  EXPECT_EQ(cells(r.frames[10], 1, 11, 40), "#item9");
  EXPECT_EQ(r.frames[10].attr(2, 11), attrof(47));
  EXPECT_EQ(r.frames[10].attr(2, 10), attrof(37));
  EXPECT_TRUE(r.frames[10].contains("症状項目選択画面"));
  EXPECT_EQ(state(r, 19), std::make_pair(3, std::string("P2")));  // item 1, preamble cut
  // Up on item 1 uncovers the preamble again.
  EXPECT_EQ(state(r, 20), std::make_pair(4, std::string("P1")));
  EXPECT_EQ(cells(r.frames[19], 1, 11, 40), "#item8");
}

TEST_F(ItemScreen, AnItemTallerThanTheAreaIsDrawnFromRow2AndCut) {
  std::string text = "#a(X)\r\n#tall";
  for (int k = 0; k < 14; ++k) text += "\r\nline";
  text += "(X)\r\n#c(X)\r\n#d(X)\r\n";
  Session r = open(text, "DOWN DOWN UP UP PGDN PGDN PGDN PGUP PGUP PGUP");
  ASSERT_EQ(r.status, 3);
  const char* tops[] = {"#a", "#tall", "#c",    "#tall", "#a", "#tall",
                        "#c", "#c",    "#tall", "#a",    "#a"};
  for (size_t k = 0; k < 11; ++k)
    EXPECT_EQ(state(r, 3 + k), std::make_pair(2, std::string(tops[k]))) << "key " << k;
  // The tall item is cut at the last row of the area; the status bar stays.
  const Frame& tall = r.frames[3];
  EXPECT_EQ(cells(tall, 1, 11, 40), "line");
  EXPECT_EQ(tall.attr(1, 11), attrof(47));
  EXPECT_TRUE(tall.contains("症状項目選択画面"));
  EXPECT_TRUE(tall.contains("1HE"));
}

TEST_F(ItemScreen, DownOnAnItemCutAtTheBottomBringsItsRestIntoView) {
  std::string text;
  for (int k = 0; k < 8; ++k) text += "pre" + std::to_string(k) + "\r\n";
  text += "#one\r\nline1\r\nline2\r\nline3\r\nline4(X)\r\n#two(X)\r\n#three(X)\r\n";
  Session r = open(text, "DOWN UP UP");
  ASSERT_EQ(r.status, 3);
  // Item one starts on row 10 and is cut at row 11.
  EXPECT_EQ(state(r, 3), std::make_pair(10, std::string("pre0")));
  // Down scrolls it up whole, with item two on the last row of the area.
  EXPECT_EQ(state(r, 4), std::make_pair(11, std::string("pre4")));
  EXPECT_EQ(cells(r.frames[3], 1, 6, 40), "#one");
  EXPECT_EQ(cells(r.frames[3], 1, 10, 40), "line4");
  EXPECT_EQ(cells(r.frames[3], 1, 11, 40), "#two");
  EXPECT_EQ(state(r, 5), std::make_pair(6, std::string("pre4")));
  EXPECT_EQ(state(r, 6), std::make_pair(10, std::string("pre0")));
}

TEST_F(ItemScreen, DownOnATallItemBelowThePreambleDrawsItFromRow2) {
  std::string text = "P1\r\nP2\r\n#tall";
  for (int k = 0; k < 14; ++k) text += "\r\nline" + std::to_string(k);
  text += "(X)\r\n#next(X)\r\n";
  Session r = open(text, "DOWN DOWN");
  ASSERT_EQ(r.status, 3);
  EXPECT_EQ(state(r, 3), std::make_pair(4, std::string("P1")));
  EXPECT_EQ(state(r, 4), std::make_pair(2, std::string("#tall")));
  EXPECT_EQ(cells(r.frames[3], 1, 11, 40), "line8");
  EXPECT_EQ(state(r, 5), std::make_pair(2, std::string("#next")));
}

TEST_F(ItemScreen, APreambleTallerThanTheAreaIsNeverShown) {
  std::string text;
  for (int k = 0; k < 12; ++k) text += "pre" + std::to_string(k) + "\r\n";
  text += "#one(X)\r\n#two(X)\r\n#three(X)\r\n";
  Session r = open(text, "F3 UP PGUP DOWN DOWN DOWN PGUP F3");
  ASSERT_EQ(r.status, 3);
  const int rows[] = {2, 2, 2, 2, 3, 4, 4, 2, 2};
  for (size_t k = 0; k < 9; ++k)
    EXPECT_EQ(state(r, 3 + k), std::make_pair(rows[k], std::string("#one"))) << "frame " << 3 + k;
  EXPECT_FALSE(r.last().contains("pre11"));
}

TEST_F(ItemScreen, PagesForwardAndBack) {
  std::string text = "P\r\n";
  for (int k = 1; k <= 25; ++k) text += "#item" + std::to_string(k) + "(X)\r\n";
  Session r = open(text, "PGDN PGDN PGDN PGDN PGUP PGUP PGUP PGUP");
  ASSERT_EQ(r.status, 3);
  // A page shows 10 rows: the next page starts with the last item shown entirely, the cursor
  // on the item after it; on the last page nothing more happens.
  const std::pair<int, const char*> want[] = {{3, "#item9"},  {3, "#item18"}, {3, "#item18"},
                                              {3, "#item18"}, {2, "#item9"},  {3, "P"},
                                              {3, "P"}};
  for (size_t k = 0; k < 7; ++k)
    EXPECT_EQ(state(r, 4 + k), std::make_pair(want[k].first, std::string(want[k].second)))
        << "key " << k + 1;
  EXPECT_EQ(cells(r.frames[4], 1, 11, 40), "");  // items 18 to 25 fill rows 2 to 9
  EXPECT_EQ(cells(r.frames[4], 1, 9, 40), "#item25");
}

TEST_F(NoluScreens, OrigLineAndOrigFileShowTheHiddenList) {
  settings("T\\");
  put("T/A.QD", tosjis("前文\r\n#発熱がある(肺炎,結核)\r\n#咳(感冒)\r\n"));
  Session r = run("ESC RET F8 SPACE RET F9 ESC DOWN");
  ASSERT_EQ(r.status, 3);
  const Frame& box = r.frames[3];
  EXPECT_TRUE(box.contains("#発熱がある(肺炎,結核)"));
  EXPECT_EQ(colourat(box, "#発熱がある(肺炎,結核)"), attrof(42));
  EXPECT_EQ(box.cx, 80);
  EXPECT_EQ(box.cy, 25);
  EXPECT_TRUE(r.frames[4].contains("#発熱がある(肺炎,結核)"));  // Space does not close it
  const Frame& back = r.frames[5];
  EXPECT_FALSE(back.contains("肺炎"));
  EXPECT_EQ(back.text, r.frames[2].text);
  EXPECT_EQ(back.cy, 3);
  EXPECT_TRUE(r.frames[6].contains("#咳(感冒)"));  // the whole file in the viewer
  EXPECT_EQ(r.frames[7].text, r.frames[2].text);
  EXPECT_EQ(r.last().cy, 4);
}

TEST_F(NoluScreens, OrigLineOfAnItemWiderThanTheScreenWraps) {
  settings("T\\");
  put("T/A.QD", "#" + std::string(100, 'a') + "(LIST)\r\n");
  Session r = run("ESC RET F8");
  ASSERT_EQ(r.status, 3);
  const Frame& box = r.last();
  // 107 bytes: rows 8 to 8 + 1 + 107 / 80 + 1 in colour 42, the text from column 1 of row 9.
  EXPECT_EQ(cells(box, 1, 9, 80), "#" + std::string(79, 'a'));
  EXPECT_EQ(cells(box, 1, 10, 80), std::string(21, 'a') + "(LIST)");
  for (int y = 8; y <= 11; ++y) {
    EXPECT_EQ(box.attr(1, y), attrof(42)) << "row " << y;
    EXPECT_EQ(box.attr(80, y), attrof(42)) << "row " << y;
  }
  EXPECT_NE(box.attr(1, 12), attrof(42));
  EXPECT_NE(box.attr(1, 7), attrof(42));
}

}  // namespace

}  // namespace nolu
