// PIVAR run headless over fixture directories: the title menu, the selection grid with its
// colours and pages, the overwrite prompt, the conversion from source bytes to the four files,
// the result screens with their keys, T1 save, the program starts, and damaged input.
#include <sys/stat.h>

#include <string>

#include "symptomconv/tests/pivartest.h"

namespace {

using namespace pivartest;

const std::string Y = "\x1b[0;1;40;33m", E = "\x1b[0;5;30;41m", W = "\x1b[0;1;40;37m";

class PivarScreens : public ProgramRun {
 protected:
  // The usual layout: sources in KWT, symptom files to QD, work files in TMP, help in HELP.
  void layout() {
    settings("KWT\\", "QD\\", "TMP\\", "HELP\\");
    mkdir("KWT");
    mkdir("QD");
    mkdir("TMP");
    mkdir("HELP");
  }
};

TEST_F(PivarScreens, TitleWithoutCiniDirAndTheCycleInTheCurrentDirectory) {
  put("A.KWT", "#a(b)\r\n");
  Session r = pivar("ESC F2");
  ASSERT_EQ(r.status, 0);
  const Frame& title = r.frames[0];
  EXPECT_EQ(cells(title, 1, 9, 80).find("ファイルコンバーターＰＩＶＡＲ") != std::string::npos,
            true);
  int x, y;
  ASSERT_TRUE(locate(title, "初期設定ファイルcini.dirがルートディレクトリに存在しない.", x, y));
  EXPECT_EQ(y, 13);
  EXPECT_EQ(title.attr(x, y), attrof(41));
  ASSERT_TRUE(locate(title, "必ずf.10キーを押して初期設定をしてください.", x, y));
  EXPECT_EQ(y, 14);
  EXPECT_EQ(title.attr(x, y), attrof(37));
  EXPECT_TRUE(title.row(1).find("1説明") == 0);
  EXPECT_NE(title.row(1).find("10設定"), std::string::npos);
  // With no settings every directory is empty: the sources of the current directory.
  EXPECT_EQ(cells(r.frames[1], 3, 2, 15), "A.KWT");
  EXPECT_TRUE(r.frames[1].contains("コンバートファイル選択画面"));
}

TEST_F(PivarScreens, GridColumnsColoursAndPages) {
  layout();
  for (int k = 0; k < 120; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "KWT/F%03d.KWT", k);
    put(name, k == 1 ? ")" : "#a(b)\r\n");
  }
  // F001 fails (red), F000 converts (yellow); then the second page, and moves that stop.
  Session r = pivar("ESC RIGHT RET ESC RET ESC " + keys("DOWN", 23) + "PGDN F6 RIGHT RIGHT " +
                    keys("RIGHT", 4) + "DOWN F5 F2");
  ASSERT_EQ(r.status, 0);
  const Frame* grid = find(r, "オリジナルファイルにエラーあり");
  ASSERT_NE(grid, nullptr);
  const Frame& back = r.frames[6];  // the selection after both conversions
  const int columns[5] = {3, 18, 33, 48, 63};
  for (int c = 0; c < 5; ++c)
    EXPECT_EQ(cells(back, columns[c], 2, 15), "F00" + std::to_string(c) + ".KWT");
  EXPECT_EQ(cells(back, 3, 24, 15), "F110.KWT");  // 23 rows of 5 a page
  EXPECT_EQ(cells(back, 63, 24, 15), "F114.KWT");
  EXPECT_EQ(back.attr(3, 2), attrof(43));   // the cursor on a chosen entry
  EXPECT_EQ(back.attr(17, 2), attrof(43));  // over the whole cell
  EXPECT_EQ(back.attr(18, 2), attrof(31));  // failed
  EXPECT_EQ(back.attr(33, 2), attrof(37));  // not converted
  EXPECT_EQ(back.cx, 3);
  EXPECT_EQ(back.cy, 2);
  // Down stops on the page's last row.
  EXPECT_EQ(r.frames[6 + 22].cy, 24);
  EXPECT_EQ(r.frames[6 + 23].cy, 24);
  const Frame& page2 = r.frames[6 + 24];
  EXPECT_EQ(cells(page2, 3, 2, 15), "F115.KWT");
  EXPECT_EQ(cells(page2, 63, 2, 15), "F119.KWT");
  EXPECT_EQ(cells(page2, 3, 3, 15), "");
  EXPECT_EQ(page2.attr(3, 2), attrof(47));
  // f.6 on the last page, Right past the last entry and Down to no entry do nothing.
  const Frame& last = r.frames[6 + 24 + 1 + 6 + 1];
  EXPECT_EQ(last.cx, 63);
  EXPECT_EQ(last.cy, 2);
  EXPECT_EQ(cells(lastscreen(r), 3, 2, 15), "F000.KWT");  // f.5 back to page 1
  EXPECT_EQ(lastscreen(r).attr(3, 2), attrof(43));
}

TEST_F(PivarScreens, DeclinedOverwriteKeepsTheFileAndWhitensAFailedEntry) {
  layout();
  put("KWT/A.KWT", ")");
  put("QD/A.QD", "#good(X)\r\n");
  ASSERT_TRUE(testsupport::setmtime(path("QD/A.QD"), 2023, 12, 31, 23, 59, 58));
  // Overwrite agreed, but the source fails: the last good symptom file stays. Then declined.
  Session r = pivar("ESC RET RET ESC RET ESC F2");
  ASSERT_EQ(r.status, 0);
  const Frame& prompt = r.frames[2];
  int x, y;
  ASSERT_TRUE(locate(prompt, "このコンバートファイルは既に存在しています:QD\\A.QD", x, y));
  EXPECT_EQ(y, 8);
  ASSERT_TRUE(locate(prompt, "最終更新日時:2023年12月31日 23時59分58秒", x, y));
  EXPECT_EQ(y, 9);
  ASSERT_TRUE(locate(prompt, "オーバーライトしますか (Yes/RET or f.10 , No/ESC or f.9)", x, y));
  EXPECT_EQ(y, 11);
  EXPECT_TRUE(prompt.contains("コンバートファイルセーブ画面"));
  EXPECT_NE(prompt.row(1).find("9No"), std::string::npos);
  EXPECT_NE(find(r, "オリジナルファイルにエラーあり:1箇所"), nullptr);
  EXPECT_EQ(r.frames[4].attr(3, 2), attrof(41));  // failed
  EXPECT_EQ(r.frames[6].attr(3, 2), attrof(47));  // declined: white again
  EXPECT_EQ(read("QD/A.QD"), "#good(X)\r\n");
}

TEST_F(PivarScreens, ConversionWritesTheFourFilesAndTheViewsLeaveThemAsTheyAre) {
  layout();
  std::string source = tosjis("症状\t一覧\f#ｱ　ﾀﾞ（ガン，欝血\r\n ａ－Ⅰ）\r#x(b)");
  put("KWT/A.KWT", source);
  Session r = pivar("ESC RET F7 ESC F8 ESC F9 ESC F7 ESC F2");
  ASSERT_EQ(r.status, 0);
  std::string t2 = tosjis("症状    一覧\f#ｱ  ﾀﾞ(ｶﾞﾝ,欝血A-Ⅰ)\r#x(B)");
  EXPECT_EQ(read("TMP/TEMP.T2"), t2);
  std::string t3 = tosjis("症状    一覧\f\n#ｱ  ﾀﾞ(ｶﾞﾝ,欝血A-Ⅰ)\r\n#x(B)\r\n");
  EXPECT_EQ(read("TMP/TEMP.T3"), t3);
  EXPECT_EQ(read("QD/A.QD"), tosjis("症状    一覧\r\n#ｱ  ﾀﾞ(ｶﾞﾝ,うっ血A-Ⅰ)\r\n#x(B)\r\n"));
  std::string t1 = tosjis("症状    一覧\f#ｱ  ﾀﾞ") + Y + "(" + W + Y + "\xB6\xDE" + W + Y + "\xDD" +
                   W + Y + "," + W + tosjis("欝血") + Y + "*" + W + Y + "*" + W + Y + "*" + W + Y +
                   "A" + W + Y + "-" + W + tosjis("Ⅰ") + Y + ")" + W + "\r#x(" + Y + "B" + W + ")";
  EXPECT_EQ(read("TMP/TEMP.T1"), t1);
  EXPECT_EQ(read("KWT/A.KWT"), source);
  // The success screen and its three views.
  const Frame& done = r.frames[2];
  EXPECT_NE(done.row(1).find("7前file"), std::string::npos);
  EXPECT_NE(done.row(1).find("8後file"), std::string::npos);
  EXPECT_NE(done.row(1).find("9T1type"), std::string::npos);
  int x, y;
  ASSERT_TRUE(locate(done, "ESC or f.10で最初のメニュー画面に戻ります.", x, y));
  EXPECT_EQ(y, 8);
  EXPECT_TRUE(done.contains("選択画面"));
  EXPECT_EQ(done.attr(1, 25), attrof(46));
  EXPECT_TRUE(r.frames[3].contains("KWT\\A.KWT"));
  EXPECT_TRUE(r.frames[3].contains("症状    一覧"));
  EXPECT_TRUE(r.frames[5].contains("QD\\A.QD"));
  EXPECT_TRUE(r.frames[5].contains("#ｱ  ﾀﾞ(ｶﾞﾝ,うっ血A-Ⅰ)"));
  EXPECT_TRUE(r.frames[7].contains("TMP\\TEMP.T1"));
  EXPECT_EQ(colourat(r.frames[7], "ｶﾞﾝ"), attrof(33));
  EXPECT_EQ(colourat(r.frames[7], "欝血"), attrof(37));
  EXPECT_TRUE(r.frames[10].contains("選択画面"));  // back on the success screen after the views
  EXPECT_EQ(read("QD/A.QD"), tosjis("症状    一覧\r\n#ｱ  ﾀﾞ(ｶﾞﾝ,うっ血A-Ⅰ)\r\n#x(B)\r\n"));
  EXPECT_EQ(read("TMP/TEMP.T1"), t1);
}

TEST_F(PivarScreens, ErrorLinesOnScreenAndPaperThenTheErrorScreen) {
  layout();
  put("KWT/A.KWT", "#a)#b(c\r\n#d(e");
  headlesstest::Options opt;
  opt.printer = true;
  Session r = pivar("ESC RET F5 ESC F2", opt);
  ASSERT_EQ(r.status, 0);
  const Frame& err = r.frames[2];
  // Every line below the key bar, each number right before its text; the last one unnumbered.
  EXPECT_EQ(cells(err, 1, 2, 40), "1番目の)の前の(が抜けている.");
  EXPECT_EQ(cells(err, 1, 3, 40), "3番目の#の前の)が抜けている.");
  EXPECT_EQ(cells(err, 1, 4, 40), "最後の(の後に)が抜けている.");
  int x, y;
  ASSERT_TRUE(locate(err, "オリジナルファイルにエラーあり:3箇所", x, y));
  EXPECT_EQ(y, 8);
  EXPECT_EQ(x, 21);  // centred with 8 more columns
  EXPECT_EQ(err.attr(x, y), attrof(41));
  ASSERT_TRUE(locate(err, "エディタで訂正後,再度コンバートして下さい.", x, y));
  EXPECT_EQ(y, 10);
  ASSERT_TRUE(locate(err, "ESC or f.10で最初のメニュー画面に戻ります.", x, y));
  EXPECT_EQ(y, 12);
  EXPECT_NE(err.row(1).find("3T1save"), std::string::npos);
  EXPECT_NE(err.row(1).find("5pfeed"), std::string::npos);
  EXPECT_EQ(r.printer,
            headlesstest::printed("1番目の)の前の(が抜けている.\n3番目の#の前の)が抜けている."
                                  "\n最後の(の後に)が抜けている.\n") +
                "\f");
  // No symptom file for a source with errors; the work files stay.
  EXPECT_FALSE(exists("QD/A.QD"));
  EXPECT_TRUE(exists("TMP/TEMP.T1"));
  EXPECT_EQ(read("TMP/TEMP.T2"), "#a)#b(C#D(E");
  EXPECT_EQ(r.frames[4].attr(3, 2), attrof(41));
}

TEST_F(PivarScreens, ErrorLinesWithoutPrinterGoToTheScreenOnly) {
  layout();
  put("KWT/A.KWT", "#a");
  Session r = pivar("ESC RET F5 ESC F2");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(cells(r.frames[2], 1, 2, 40), "最後の#の後に()が抜けている.");
  EXPECT_TRUE(r.printer.empty());
}

TEST_F(PivarScreens, TypeT1AndSaveItWithAndWithoutAnExistingFile) {
  layout();
  put("KWT/A.KWT", "#a(b\r\n#c(d)");
  // Saved at once; shown (its stream closed); saved again over the prompt; declined.
  Session r = pivar("ESC RET F3 F9 ESC F3 RET F3 ESC ESC F2");
  ASSERT_EQ(r.status, 0);
  std::string t1 = read("TMP/TEMP.T1");
  EXPECT_EQ(t1, "#a(" + Y + "B" + W + Y + "*" + W + Y + "*" + W + E + "#" + W + Y + "C" + W + "(" +
                    Y + "D" + W + ")");
  EXPECT_EQ(read("KWT/A.T1"), t1);
  const Frame* view = find(r, "ファイル表示画面");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->contains("TMP\\TEMP.T1"));
  const Frame* prompt = find(r, "このファイルは既に存在しています:KWT\\A.T1");
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->contains("オーバーライトしますか？(Yes/RET or f.10  No/ESC or f.9)"));
  EXPECT_TRUE(prompt->contains("Ｔ１ファイルセーブ画面"));
  // After each save the error screen is back.
  EXPECT_TRUE(r.frames[r.frames.size() - 3].contains("オリジナルファイルにエラーあり:1箇所"));
}

TEST_F(PivarScreens, DeclinedT1SaveLeavesTheFileAndSuccessScreenSavesTheWholeT1) {
  layout();
  put("KWT/A.KWT", "#a(b)");
  put("KWT/A.T1", "keep");
  Session r = pivar("ESC RET F3 ESC F2");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(read("KWT/A.T1"), "keep");
  put("KWT/B.KWT", "#a(b)");
  r = pivar("ESC RIGHT RET F3 F2");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(read("KWT/B.T1"), "#a(" + Y + "B" + W + ")");
}

TEST_F(PivarScreens, T1SaveOntoTEMPT1ItselfKeepsIt) {
  settings("W\\", "W\\", "W\\");
  put("W/TEMP.KWT", "#a(b)");
  Session r = pivar("ESC RET F3 F2");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(read("W/TEMP.T1"), "#a(" + Y + "B" + W + ")");
  EXPECT_EQ(read("W/TEMP.QD"), "#a(B)\r\n");
}

TEST_F(PivarScreens, AT1FileThatCannotBeCreatedIsReported) {
  layout();
  put("KWT/A.KWT", "#a(b)");
  mkdir("KWT/A.T1");  // a directory in its place
  Session r = pivar("ESC RET F3 F2");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(fs::is_directory(path("KWT/A.T1")));
}

TEST_F(PivarScreens, SourceOrOutputThatCannotBeOpenedTurnsTheEntryRed) {
  settings("KWT\\", "NODIR\\", "TMP\\");
  mkdir("KWT");
  mkdir("TMP");
  put("KWT/A.KWT", "#a(b)");
  ASSERT_EQ(mkfifo(path("KWT/B.KWT").c_str(), 0644), 0);  // no regular file: never waited on
  Session r = pivar("ESC RET RIGHT RET F2");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(r.frames[2].attr(3, 2), attrof(41));
  EXPECT_EQ(lastscreen(r).attr(18, 2), attrof(31));
  EXPECT_FALSE(exists("NODIR"));
  EXPECT_TRUE(exists("TMP/TEMP.T1"));  // the work files were opened before the output
}

TEST_F(PivarScreens, AnOutputThatIsNoRegularFileTurnsTheEntryRed) {
  layout();
  put("KWT/A.KWT", "#a(b)");
  fs::create_symlink("/dev/full", path("QD/A.QD"));
  Session r = pivar("ESC RET RET F2");  // the prompt, agreed
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(lastscreen(r).attr(3, 2), attrof(41));
}

TEST_F(PivarScreens, ADotInADirectoryNameKeepsTheFilesInTheirDirectories) {
  settings("K.W\\", "Q.D\\", "T.MP\\");
  mkdir("K.W");
  mkdir("Q.D");
  mkdir("T.MP");
  put("K.W/A.B.KWT", "#a(b)");
  Session r = pivar("ESC RET F3 F2");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(read("Q.D/A.QD"), "#a(B)\r\n");
  EXPECT_TRUE(exists("K.W/A.T1"));
  EXPECT_FALSE(exists("Q.QD"));
  EXPECT_FALSE(exists("K.T1"));
}

TEST_F(PivarScreens, AWorkFileThatIsALinkIsRefused) {
  layout();
  put("KWT/A.KWT", "#a(b)");
  put("victim", "keep");
  fs::create_symlink(path("victim"), path("TMP/TEMP.T2"));
  Session r = pivar("ESC RET RET");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(find(r, "TMP\\TEMP.T2"), nullptr);
  EXPECT_EQ(read("victim"), "keep");
}

TEST_F(PivarScreens, EmptyDamagedAndLongSources) {
  layout();
  put("KWT/A.KWT", "");
  std::string longname(300000, 'X');
  put("KWT/B.KWT", "#a(" + longname + tosjis("欝血,") + std::string(200000, 'y') + ")");
  put("KWT/C.KWT", "\x88#\x81(x\x82)\xFF\x80#a(\x88))\x82");
  Session r = pivar("ESC RET ESC RIGHT RET ESC RIGHT RIGHT RET ESC F2");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(read("QD/A.QD"), "");
  EXPECT_EQ(read("QD/B.QD"),
            "#a(" + longname + tosjis("うっ血,") + std::string(200000, 'Y') + ")\r\n");
  // Damaged pairs that swallowed a bracket byte: no stray bracket reaches the file.
  EXPECT_EQ(read("QD/C.QD"), "x\xFF\x80#a()\r\n");
}

TEST_F(PivarScreens, NoluMissingOrNotStartingIsReportedAndTheSelectionGoesOn) {
  layout();
  put("KWT/A.KWT", "#a(b)");
  Session r = pivar("ESC F3 SPACE RIGHT F2");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(r.frames[2].contains(
      "nolu.exe:このファイルが指定ディレクトリに無いかもしくはオープンできません."));
  EXPECT_TRUE(r.frames[3].contains("コンバートファイル選択画面"));

  put("nolu", "not a program\n");
  fs::permissions(path("nolu"), fs::perms::owner_all);
  r = pivar("ESC F3 SPACE F2");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(r.frames[2].contains("nolu.exe:このファイルが"));
  EXPECT_EQ(cells(r.frames[3], 3, 2, 15), "A.KWT");  // the console opened again, the grid drawn
  EXPECT_EQ(r.frames[3].attr(3, 2), attrof(47));
}

TEST_F(PivarScreens, TorvelisMissingIsFatal) {
  layout();
  Session r = pivar("F10 SPACE");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(
      find(r, "torvelis.exeこのファイルが指定ディレクトリに無いかもしくはオープンできません."),
      nullptr);
}

TEST_F(PivarScreens, SettingsAreReadAgainWhenTorvelisReturns) {
  layout();
  mkdir("NEW");
  put("KWT/A.KWT", "#a(b)");
  put("NEW/B.KWT", "#a(b)");
  std::string fresh = record("NEW\\") + record("QD\\") + record("TMP\\") + record("HELP\\");
  put("fresh.dir", fresh);
  script("torvelis", "cp fresh.dir cini.dir");
  Session r = pivar("F10 ESC F2");
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(r.frames[1].contains("ファイルコンバーターＰＩＶＡＲ"));  // the title came back
  EXPECT_EQ(cells(r.frames[2], 3, 2, 15), "B.KWT");
}

TEST_F(PivarScreens, TorvelisRunsInTheSessionAndItsSettingsAreTaken) {
  layout();
  mkdir("NEW");
  put("KWT/A.KWT", "#a(b)");
  put("NEW/B.KWT", "#a(b)");
  install("torvelis");
  headlesstest::Options opt;
  opt.env["DOSCON_DRIVE_C"] = work;  // TORVELIS's values start with a drive
  Session r = pivar("F10 c : \\ N E W \\ RET ESC ESC RET F2", opt);
  ASSERT_EQ(r.status, 0);
  EXPECT_NE(find(r, "ドライブ＆ディレクトリの初期設定"), nullptr);
  EXPECT_EQ(read("cini.dir").substr(0, 80), record("c:\\NEW\\"));
  EXPECT_EQ(read("cini.dir").substr(80), record("QD\\") + record("TMP\\") + record("HELP\\"));
  const Frame* grid = find(r, "コンバートファイル選択画面");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(cells(*grid, 3, 2, 15), "B.KWT");
  EXPECT_EQ(read("QD/B.QD"), "#a(B)\r\n");
}

TEST_F(PivarScreens, NoSourceFileIsFatal) {
  layout();
  Session r = pivar("ESC SPACE");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(find(r, "cdir:no file name"), nullptr);
}

TEST_F(PivarScreens, HelpFilesOfEachScreen) {
  layout();
  put("KWT/A.KWT", ")");
  put("KWT/B.KWT", "#a(b)");
  for (const char* h : {"cintro", "cfselect", "cstop", "cselect"})
    put(std::string("HELP/") + h + ".hlp", std::string(h) + " help\r\n");
  Session r = pivar("F1 ESC ESC F1 ESC RET F1 ESC ESC RIGHT RET F1 ESC F2");
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(cells(r.frames[1], 1, 2, 20), "cintro help");
  EXPECT_EQ(cells(r.frames[4], 1, 2, 20), "cfselect help");
  EXPECT_EQ(cells(r.frames[7], 1, 2, 20), "cstop help");
  EXPECT_EQ(cells(r.frames[12], 1, 2, 20), "cselect help");
  EXPECT_TRUE(r.frames[13].contains("選択画面"));
}

TEST_F(PivarScreens, LongNamesAreCutAtACharacterBoundaryInTheirCell) {
  layout();
  put(toutf8(std::string(tosjis("あいうえおかきくけこ")) + ".KWT").insert(0, "KWT/"), "#a(b)");
  put("KWT/B.KWT", "#a(b)");
  Session r = pivar("ESC F2");
  ASSERT_EQ(r.status, 0);
  // Whole characters of the 24-byte name fit 14 of the 15 columns; the next cell is clean.
  EXPECT_EQ(cells(r.frames[1], 3, 2, 15), "B.KWT");
  EXPECT_EQ(cells(r.frames[1], 18, 2, 15), "あいうえおかき");
  EXPECT_EQ(r.frames[1].byte(32, 2), ' ');
}

}  // namespace
