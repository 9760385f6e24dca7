// The whole road through NOLU, run headless from key files: marks on the item screens, the
// diagnosis, the results screen with its scrolling and dialogs, and the printer file.
#include <filesystem>
#include <string>
#include <vector>

#include "diagnosis/tests/roadtest.h"

namespace nolu {

namespace {

using headlesstest::printed;

// 肺炎 is on both affirmative lines, 2 / 2 = 100; 感冒, インフルエンザ and 気管支炎 are on one each, 1 / 2 = 50.
// The negative third line stays out of these denominators: counted there, it would turn 50 into
// 33. 細菌性肺炎 is named on that negative line alone, so it gets no entry.
TEST_F(RoadTest, MarksDiagnosisResultsAndReport) {
  symptomfile(
      "A.QD",
      "呼吸器\r\n#発熱(感冒,肺炎,インフルエンザ)\r\n#咳(肺炎,気管支炎)\r\n#痰(細菌性肺炎)\r\n");
  // The keys do not open B.QD, so the report must name A.QD alone.
  symptomfile("B.QD", "消化器\r\n#腹痛(胃炎,胆石症)\r\n#黄疸(肝炎)\r\n");
  // Title, file A: items 1 and 2 affirmative, 3 negative; diagnosis; f.4.
  auto r = run("ESC RET RET DOWN RET DOWN SPACE ESC RET F4", true);
  // The keys run out on the results screen and the status is 3; the help test, whose keys end with
  // F2, expects 0.
  EXPECT_EQ(r.status, 3);
  int i = resultsframe(r);
  ASSERT_GE(i, 0);
  const auto& f = r.frames[size_t(i)];
  // Entries fill two columns, at 1 and 41, row by row: 0 left, 1 right, 2 below 0. The percentage
  // starts three cells after the number and has its own colour, 0x0C for 100 and 0x0A for 50.
  EXPECT_EQ(f.raw(1, 3, 11), " 0)100:" + tosjis("肺炎"));
  EXPECT_EQ(f.attr(1, 3), 0x0F);
  EXPECT_EQ(f.attr(4, 3), 0x0C);
  EXPECT_EQ(f.raw(41, 3, 11), " 1) 50:" + tosjis("感冒"));
  EXPECT_EQ(f.attr(44, 3), 0x0A);
  EXPECT_EQ(f.raw(1, 4, 7), " 2) 50:");
  EXPECT_EQ(f.raw(41, 4, 7), " 3) 50:");
  EXPECT_EQ(f.raw(1, 5, 80), std::string(80, ' '));
  // Row 2 counts all three marks, the negative one included; row 13, the heading of the second
  // list, counts the two affirmative ones.
  EXPECT_NE(f.row(2).find("項目選択数=3     "), std::string::npos);
  EXPECT_NE(f.row(13).find("項目選択数=2"), std::string::npos);
  EXPECT_EQ(f.attr(1, 13), 0xB0);
  EXPECT_EQ(f.raw(24, 23, 34), "select !!" + std::string(25, ' '));
  EXPECT_EQ(f.raw(24, 24, 34), tosjis("ESC key ---> 次の症状選択を行なう "));
  EXPECT_NE(f.row(1).find("3診断p"), std::string::npos);
  EXPECT_NE(f.row(1).find("10症状"), std::string::npos);

  // Each rule is 78 columns wide with a full-width character taken as two: 5 + 8 + 65 for the
  // items, 5 + 9 + 64 for the ranking, 27 + 51 for the last one. A change to a heading text
  // therefore changes its run of "=" too.
  std::string expected = printed("\n\n=====選択項目" + std::string(65, '=') +
                                 "\n\n"
                                 "\n【ファイル名】＝TREE\\A.QD\n"
                                 " 0)#発熱(感冒,肺炎,インフルエンザ)\n"
                                 " 1)#咳(肺炎,気管支炎)\n"
                                 " 2)*否定項目*#痰(細菌性肺炎)\n"
                                 "\n"
                                 "\n\n=====確率(%)順" +
                                 std::string(64, '=') +
                                 "\n項目選択数=3\n\n"
                                 " 0)100.0%:肺炎★★★★★\n"
                                 " 1) 50.0%:感冒★\n"
                                 " 2) 50.0%:インフルエンザ★\n"
                                 " 3) 50.0%:気管支炎★\n"
                                 "\n\n\n"
                                 "\n=====確率(%)順=====ＡＩ診断" +
                                 std::string(51, '=') + "\n肯定項目選択数=2\n\n");
  EXPECT_EQ(r.printer, expected);
}

TEST_F(RoadTest, MarksKeptAfterEscAndClearedResultsAfterRestart) {
  symptomfile("A.QD", "#発熱(感冒,肺炎)\r\n#咳(肺炎)\r\n");
  symptomfile("B.QD", "#腹痛(胃炎)\r\n");
  // Diagnosis; ESC; f.7 on the selection screen diagnoses the kept marks again; f.8 restarts;
  // file B without marks; diagnosis; f.3 must not print the old candidates.
  auto r = run("ESC RET RET DOWN RET ESC RET ESC F7 F8 RIGHT RET ESC RET F3", true);
  int first = resultsframe(r);
  ASSERT_GE(first, 0);
  // Starting at first + 2 steps over the old results and the selection screen that ESC brings
  // back, so the frame found comes from F7 or later.
  int again = resultsframe(r, first + 2);
  ASSERT_GT(again, first);
  EXPECT_EQ(r.frames[size_t(again)].raw(1, 3, 11), " 0)100:" + tosjis("肺炎"));
  const auto& empty = r.last();
  EXPECT_NE(empty.row(25).find("診断病名表示画面"), std::string::npos);
  EXPECT_NE(empty.row(8).find("データ処理中"), std::string::npos);
  EXPECT_NE(empty.row(9).find("step1:選択項目より病名を取り出しています"), std::string::npos);
  // Without marks the processing stops after step 1: its message stays on the screen, step 2 is
  // not announced, and the list area remains blank.
  EXPECT_EQ(empty.row(10).find("step2"), std::string::npos);
  EXPECT_EQ(empty.raw(1, 3, 3), "   ");
  // The heading is still printed, with a count of 0 and no candidate lines; a line for 肺炎 here
  // would be left over from file A.
  std::string expected =
      printed("\n\n=====確率(%)順" + std::string(64, '=') + "\n項目選択数=0\n\n\n\n\n");
  EXPECT_EQ(r.printer, expected);
}

// The list shows 9 rows of two, 18 entries, and scrolls by a row. 25 entries need 13 rows, so the
// top entry can go no further than (13 - 9) * 2 = 8: the fifth DOWN changes nothing, and UP then
// goes straight to 6.
TEST_F(RoadTest, ScrollingTwentyFiveCandidates) {
  std::string names;
  for (int k = 0; k < 25; ++k)
    names += (k ? "," : "") + std::string(k < 10 ? "X0" : "X") + std::to_string(k);
  itemfile("S.QD", 1, [&](int) { return names; });
  auto r = run("ESC RET" + markfirst(1) + " RET DOWN DOWN DOWN DOWN DOWN UP");
  int i = resultsframe(r);
  ASSERT_GE(i, 0);
  // The first results frame, one for each of the six keys, and the one at the end make 8.
  ASSERT_EQ(r.frames.size(), size_t(i) + 8);
  const char* const firsts[] = {" 0)", " 2)", " 4)", " 6)", " 8)", " 8)", " 6)"};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(r.frames[size_t(i + k)].raw(1, 3, 3), firsts[k]) << k;
  // With entry 8 on top, row 11 starts with 8 + 8 * 2 = 24. This is the last entry, so the right
  // half of the row must be blank, not left from the scroll before.
  EXPECT_EQ(r.frames[size_t(i + 4)].raw(1, 11, 10), "24)100:X24");
  EXPECT_EQ(r.frames[size_t(i + 4)].raw(41, 11, 40), std::string(40, ' '));
}

// One entry more than the 18 that fit gives exactly one step of scrolling: the second DOWN stays
// at 2.
TEST_F(RoadTest, ScrollingNineteenCandidates) {
  std::string names;
  for (int k = 0; k < 19; ++k)
    names += (k ? "," : "") + std::string(k < 10 ? "X0" : "X") + std::to_string(k);
  itemfile("S.QD", 1, [&](int) { return names; });
  auto r = run("ESC RET" + markfirst(1) + " RET DOWN DOWN UP");
  int i = resultsframe(r);
  ASSERT_GE(i, 0);
  EXPECT_EQ(r.frames[size_t(i)].raw(1, 11, 3), "16)");
  EXPECT_EQ(r.frames[size_t(i + 1)].raw(1, 3, 3), " 2)");
  EXPECT_EQ(r.frames[size_t(i + 1)].raw(1, 11, 3), "18)");
  EXPECT_EQ(r.frames[size_t(i + 2)].raw(1, 3, 3), " 2)");
  EXPECT_EQ(r.frames[size_t(i + 3)].raw(1, 3, 3), " 0)");
}

TEST_F(RoadTest, FullNameDialogNumberEntry) {
  std::string names;
  for (int k = 0; k < 25; ++k)
    names += (k ? "," : "") + std::string(k < 10 ? "X0" : "X") + std::to_string(k);
  itemfile("S.QD", 1, [&](int) { return names; });
  // 0 0 7 Return: entry 7; ESC back; then four digits, and a number equal to the count.
  auto r = run("ESC RET" + markfirst(1) + " RET F6 0 0 7 RET ESC F6 1 2 3 4 2 5 RET");
  int i = resultsframe(r);
  ASSERT_GE(i, 0);
  const auto& before = r.frames[size_t(i)];
  const auto& shown = r.frames[size_t(i + 5)];  // after Return
  std::string answer = "100.0: X07";
  // The answer is centred by its length: 3 bytes of name and 7 for "100.0: " start it at column
  // 36.
  int x = (80 - 3 - 7) / 2 + 1;
  EXPECT_EQ(shown.raw(x, 12, int(answer.size())), answer);
  EXPECT_NE(shown.row(1).find("診断病名表示(full name)"), std::string::npos);
  const auto& back = r.frames[size_t(i + 6)];
  // Closing the dialog must restore the characters, the attributes and the cursor, so each is
  // compared with the frame before F6.
  EXPECT_EQ(back.text, before.text);
  EXPECT_EQ(back.attrs, before.attrs);
  EXPECT_EQ(back.cx, before.cx);
  EXPECT_EQ(back.cy, before.cy);
  std::string prompt = tosjis("何番の病名(fullname)を知りたいですか？ ");
  // The prompt of 39 bytes is centred together with its three digits, which puts the field at (80
  // - 39 - 3) / 2 + 1 + 39 = 59.
  int field = (80 - int(prompt.size()) - 3) / 2 + 1 + int(prompt.size());
  const auto& three = r.frames[size_t(i + 10)];  // 1 2 3
  EXPECT_EQ(three.raw(field, 12, 4), "123 ");
  const auto& four = r.frames[size_t(i + 11)];  // the fourth digit clears
  EXPECT_EQ(four.raw(field, 12, 4), "    ");
  EXPECT_EQ(four.cx, field);
  // Entries are numbered from 0, so 24 is the last valid answer for 25 candidates.
  const auto& count = r.last();  // 25 is the count: cleared
  EXPECT_EQ(count.raw(field, 12, 3), "   ");
  EXPECT_EQ(count.cx, field);
}

// 1 / 16, 3 / 16 and 13 / 16 give 6.25, 18.75 and 81.25, all exact in binary, and the halves must
// go up. Rounding half to even would print 6.2 and 81.2.
TEST_F(RoadTest, ExactTenthsOnPaper) {
  // 16 affirmative lines: P on one (6.25), Q on three (18.75).
  itemfile("S.QD", 16, [](int k) { return std::string(k == 0 ? "P,Q" : k < 3 ? "Q" : "R"); });
  auto r = run("ESC RET" + markfirst(16) + " RET F3", true);
  EXPECT_NE(r.printer.find(printed(" 1) 18.8%:Q\n")), std::string::npos) << r.printer;
  EXPECT_NE(r.printer.find(printed(" 2)  6.3%:P\n")), std::string::npos) << r.printer;
  EXPECT_NE(r.printer.find(printed(" 0) 81.3%:R★★★★★\n")), std::string::npos) << r.printer;
}

// In double arithmetic 0.58 * 100 comes out just below 58, so cutting it to a whole number would
// show 57.
TEST_F(RoadTest, TwentyNineOfFiftyLinesIsFiftyEight) {
  itemfile("S.QD", 50, [](int k) { return std::string(k < 29 ? "X" : "Y"); });
  auto r = run("ESC RET" + markfirst(50) + " RET F3", true);
  int i = resultsframe(r);
  ASSERT_GE(i, 0);
  EXPECT_EQ(r.frames[size_t(i)].raw(1, 3, 8), " 0) 58:X");
  EXPECT_EQ(r.frames[size_t(i)].attr(4, 3), 0x0A);
  EXPECT_EQ(r.frames[size_t(i)].raw(41, 3, 8), " 1) 42:Y");
  EXPECT_NE(r.printer.find(printed(" 0) 58.0%:X★\n")), std::string::npos);
}

// Negative marks still count in the heading of row 2, but there is no candidate, and row 13 stays
// blank, without even the second heading. DOWN on the empty list must change nothing.
TEST_F(RoadTest, AllNegativeShowsTheRankingOnly) {
  itemfile("S.QD", 2, [](int) { return std::string("X"); });
  auto r = run("ESC RET SPACE DOWN SPACE ESC RET DOWN", true);
  int i = resultsframe(r);
  ASSERT_GE(i, 0);
  const auto& f = r.frames[size_t(i)];
  EXPECT_NE(f.row(2).find("項目選択数=2"), std::string::npos);
  EXPECT_EQ(f.raw(1, 3, 3), "   ");
  EXPECT_EQ(f.raw(1, 13, 80), std::string(80, ' '));
  EXPECT_EQ(r.last().text, f.text);
}

TEST_F(RoadTest, PageFeedAndBothSearchesComeBackToTheResults) {
  itemfile("S.QD", 1, [](int) { return std::string("X,Y"); });
  // f.5 feeds a page; f.9 finds nothing unjudged and ends with the full diagnosis; f.10 with a
  // valid number opens the search, ESC leaves it for the dialog, ESC again restores.
  auto r = run("ESC RET" + markfirst(1) + " RET F5 F9 ESC F10 0 RET ESC 1 ESC", true);
  EXPECT_EQ(r.printer, "\x0c");
  int i = resultsframe(r);
  ASSERT_GE(i, 0);
  ASSERT_EQ(r.frames.size(), size_t(i) + 11);  // a frame at each key wait and at the end
  const auto& before = r.frames[size_t(i)];
  EXPECT_TRUE(r.frames[size_t(i + 2)].contains("全ファイルの検索を終了しました."));
  // The offsets follow the keys: 1 is after F5, 3 after the ESC that closes the F9 message, 9
  // after the last ESC. All three must show the results untouched.
  for (int k : {1, 3, 9}) {
    EXPECT_EQ(r.frames[size_t(i + k)].text, before.text) << k;
    EXPECT_EQ(r.frames[size_t(i + k)].attrs, before.attrs) << k;
  }
  const auto& dialog = r.frames[size_t(i + 4)];
  EXPECT_NE(dialog.row(12).find("何番目の病名について症状を検索しますか？"), std::string::npos);
  EXPECT_NE(dialog.row(1).find("10戻る"), std::string::npos);
  EXPECT_NE(r.frames[size_t(i + 6)].row(25).find("<<X>>症状検索プログラム"), std::string::npos);
  std::string prompt = tosjis("何番目の病名について症状を検索しますか？ ");
  // Unlike the full name dialog, this one centres the prompt without its field: 41 bytes give (80
  // - 41) / 2 + 1 + 41 = 61.
  int field = (80 - int(prompt.size())) / 2 + 1 + int(prompt.size());
  const auto& back = r.frames[size_t(i + 7)];  // the dialog as it stood, the field cleared
  EXPECT_EQ(back.raw(field, 12, 2), "  ");
  EXPECT_EQ(back.row(1), dialog.row(1));
  const auto& green = r.frames[size_t(i + 8)];  // "1" after a search echoes in green
  EXPECT_EQ(green.raw(field, 12, 1), "1");
  EXPECT_EQ(green.attr(field, 12), 0x0A);
}

}  // namespace

namespace {

// One key moves both lists, but each stops at its own end: 25 entries reach a top of 8, 19 entries
// a top of 2. After two DOWNs the tops are 4 and 2, so the first UP gives 2 and 0 and the next
// moves the ranking alone.
TEST_F(RoadTest, EachListScrollsOnItsOwn) {
  // 25 candidates on two lines, 19 of them with a sign category of their own: 19 category
  // results.
  std::string signs;
  for (int k = 0; k < 19; ++k)
    signs += "/" + std::string(k < 10 ? "X0" : "X") + std::to_string(k) + "/\r\n";
  blomet("scateg.txt", signs);
  blomet("lcateg.txt", "/胃/\r\n");
  itemfile("S.QD", 2, [](int) { return numberednames(25); });
  auto r = run("ESC RET" + markfirst(2) + " RET DOWN DOWN UP UP UP");
  int i = resultsframe(r);
  ASSERT_GE(i, 0);
  ASSERT_EQ(r.frames.size(), size_t(i) + 7);
  const char* const ranking[] = {" 0)", " 2)", " 4)", " 2)", " 0)", " 0)"};
  const char* const category[] = {" 0)", " 2)", " 2)", " 0)", " 0)", " 0)"};
  for (int k = 0; k < 6; ++k) {
    const auto& f = r.frames[size_t(i + k)];
    EXPECT_EQ(f.raw(1, 3, 3), ranking[k]) << k;
    EXPECT_EQ(f.raw(1, 14, 3), category[k]) << k;
  }
  // The second list has its rows at 14 to 22, so with entry 2 on top the last row starts with 2 +
  // 8 * 2 = 18 and has no right half.
  EXPECT_EQ(r.frames[size_t(i + 1)].raw(1, 22, 3), "18)");
  EXPECT_EQ(r.frames[size_t(i + 1)].raw(41, 22, 40), std::string(40, ' '));
}

TEST_F(RoadTest, HelpOnTheResultsScreenAndInTheSymptomSearch) {
  // The second record names the directory from which the help texts are taken.
  records("ini.dir", {"TREE\\", "H\\"});
  put("H/vorotype.hlp", tosjis("結果画面の説明\r\n"));
  put("H/sign.hlp", tosjis("症状検索の説明\r\n"));
  itemfile("S.QD", 1, [](int) { return std::string("X,Y"); });
  auto r = run("ESC RET" + markfirst(1) + " RET F1 ESC F10 F1 ESC ESC F2");
  EXPECT_EQ(r.status, 0);
  int i = resultsframe(r);
  ASSERT_GE(i, 0);
  ASSERT_GE(r.frames.size(), size_t(i) + 7);
  const auto& before = r.frames[size_t(i)];
  EXPECT_TRUE(r.frames[size_t(i + 1)].contains("結果画面の説明"));
  EXPECT_EQ(r.frames[size_t(i + 2)].text, before.text);
  EXPECT_TRUE(r.frames[size_t(i + 4)].contains("症状検索の説明"));
  // ESC from the help goes back one level, to the dialog that F10 opened; it takes another ESC to
  // reach the results.
  EXPECT_TRUE(r.frames[size_t(i + 5)].contains("何番目の病名について症状を検索しますか？"));
  EXPECT_EQ(r.frames[size_t(i + 6)].text, before.text);
  EXPECT_EQ(r.frames[size_t(i + 6)].attrs, before.attrs);
}

}  // namespace

}  // namespace nolu
