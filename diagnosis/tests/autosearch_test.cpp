// The automatic search run headless from f.9 of the results screen over fixture trees: the item
// screens it shows, the choice screen, the reruns after a mark, the all-searched screen, and the
// full diagnosis at the end compared with one made by hand.
#include <string>
#include <vector>

#include "diagnosis/tests/roadtest.h"

namespace nolu {

namespace {

using headlesstest::Frame;
using headlesstest::printed;

class AutoSearch : public RoadTest {
 protected:
  // Keys from the title screen to the results: the first file of TREE chosen, its first item
  // marked, the diagnosis.
  static std::string markfirstfile() { return "ESC RET RET ESC RET"; }
  static bool itemscreen(const Frame& f) {
    return f.row(25).find("自動診断・項目選択") != std::string::npos;
  }
  static bool choicescreen(const Frame& f) {
    return f.row(25).find("自動診断・画面選択") != std::string::npos;
  }
  static bool allsearched(const Frame& f) { return f.contains("全ファイルの検索を終了しました."); }
  static bool results(const Frame& f) {
    return f.row(25).find("診断病名表示画面") != std::string::npos;
  }
  // What each frame from the first results screen on shows, joined by blanks: "[<row 2>]" for
  // an item screen, C for the choice, A for the all-searched screen, R for the results.
  static std::string road(const headlesstest::Run& r) {
    std::string out;
    int i = resultsframe(r);
    if (i < 0) return out;
    for (size_t k = size_t(i); k < r.frames.size(); ++k) {
      const Frame& f = r.frames[k];
      std::string row2 = f.row(2);
      row2.erase(row2.find_last_not_of(' ') + 1);
      out += (out.empty() ? "" : " ") + (itemscreen(f)     ? "[" + row2 + "]"
                                         : choicescreen(f) ? std::string("C")
                                         : allsearched(f)  ? std::string("A")
                                         : results(f)      ? std::string("R")
                                                           : std::string("?"));
    }
    return out;
  }
};

TEST_F(AutoSearch, NoCandidateShowsTheAllSearchedScreenAtOnce) {
  symptomfile("A.QD", "#a(X)\r\n");
  auto r = run("ESC RET ESC RET F9 RET SPACE F1 ESC F3", true);
  EXPECT_EQ(road(r), "R A A A A R R R") << road(r);
  int i = resultsframe(r);
  ASSERT_GE(i, 0);
  const Frame& a = r.frames[size_t(i + 1)];
  EXPECT_EQ(a.attr(1, 1), 0xA0);
  EXPECT_EQ(a.attr(80, 1), 0xA0);
  EXPECT_EQ(a.raw((80 - 8) / 2 + 1, 1, 8), tosjis("自動診断"));
  EXPECT_NE(a.row(8).find("全ファイルの検索を終了しました."), std::string::npos);
  EXPECT_NE(a.row(9).find("ＥＳＣキーを押して下さい."), std::string::npos);
  EXPECT_EQ(a.row(25), std::string(80, ' '));
  EXPECT_EQ(r.printer,
            printed("\n\n=====確率(%)順" + std::string(64, '=') + "\n項目選択数=0\n\n\n\n\n"));
}

TEST_F(AutoSearch, ACandidateNamedNowhereElseLeadsToTheNextWithoutAScreen) {
  symptomfile("A.QD", "#a(P,Q)\r\n");
  symptomfile("B.QD", "#b(Q)\r\n#c(Z)\r\n");
  // P is named only in the marked item; Q in item b of B.QD. ESC leaves b seen; a second f.9
  // finds every candidate searched.
  auto r = run(markfirstfile() + " F9 ESC SPACE ESC F9 ESC F4", true);
  EXPECT_EQ(road(r), "R [#b 《Q》自動検索] C A R A R R R") << road(r);
  // The seen item is no mark: the printout lists the marked item alone.
  EXPECT_EQ(r.printer.substr(0, r.printer.find(printed("=====確率"))),
            printed("\n\n=====選択項目" + std::string(65, '=') +
                    "\n\n\n【ファイル名】＝TREE\\A.QD\n 0)#a(P,Q)\n\n\n\n"));
}

TEST_F(AutoSearch, TheItemScreen) {
  symptomfile("A.QD", "#a(肺炎)\r\n");
  symptomfile("B.QD",
              "前文\r\n#発熱(胃炎)\r\n#咳と痰(肺炎,細菌性肺炎症,肺炎)\r\n次の文\r\n#胸痛(X)\r\n");
  helpfile("nodef.hlp", "項目選択の説明");
  auto r = run(markfirstfile() + " F9 SPACE RET RET F9 ESC F1 ESC ESC SPACE");
  int i = resultsframe(r);
  ASSERT_GE(i, 0);
  ASSERT_EQ(r.frames.size(), size_t(i) + 12);
  const Frame& f = r.frames[size_t(i + 1)];
  // The item at the top of the screen in 47, the matched name after it, the rest of the file.
  std::string item = tosjis("#咳と痰");
  EXPECT_EQ(f.raw(1, 2, 7), item);
  EXPECT_EQ(f.attr(1, 2), 0xF0);
  std::string named = tosjis(" 《肺炎》自動検索 ");
  EXPECT_EQ(f.raw(8, 2, int(named.size())), named);
  EXPECT_EQ(f.attr(8, 2), 0xA0);
  EXPECT_EQ(f.attr(7 + int(named.size()), 2), 0xA0);
  EXPECT_EQ(f.raw(1, 3, 6), tosjis("次の文"));
  EXPECT_EQ(f.raw(1, 4, 5), tosjis("#胸痛"));
  EXPECT_EQ(f.cx, 1);
  EXPECT_EQ(f.cy, 2);
  for (const char* label : {"1HELP", "2終了", "9origF", "10次進"})
    EXPECT_NE(f.row(1).find(label), std::string::npos) << label;
  EXPECT_EQ(f.row(1).find("3初項"), std::string::npos);
  EXPECT_EQ(f.attr(1, 25), 0xA0);
  // Space: negative (34); Return: affirmative (33); Return again: unmarked (47).
  EXPECT_EQ(r.frames[size_t(i + 2)].attr(1, 2), 0x09);
  EXPECT_EQ(r.frames[size_t(i + 3)].attr(1, 2), 0x0E);
  EXPECT_EQ(r.frames[size_t(i + 4)].attr(1, 2), 0xF0);
  // f.9 shows the whole file, f.1 the help; each gives the screen back.
  EXPECT_NE(r.frames[size_t(i + 5)].row(25).find("TREE\\B.QD"), std::string::npos);
  EXPECT_EQ(r.frames[size_t(i + 5)].raw(1, 2, 4), tosjis("前文"));
  EXPECT_TRUE(r.frames[size_t(i + 7)].contains("項目選択の説明"));
  for (int k : {6, 8}) {
    EXPECT_EQ(r.frames[size_t(i + k)].text, r.frames[size_t(i + 4)].text) << k;
    EXPECT_EQ(r.frames[size_t(i + k)].attrs, r.frames[size_t(i + 4)].attrs) << k;
  }
  // Left unmarked: the choice screen, then on without a rerun: nothing else names 肺炎.
  const Frame& c = r.frames[size_t(i + 9)];
  ASSERT_TRUE(choicescreen(c));
  for (const char* label : {"1HELP", "2終了", "9現診断", "10次進"})
    EXPECT_NE(c.row(1).find(label), std::string::npos) << label;
  EXPECT_EQ(c.attr(1, 25), 0xA0);
  EXPECT_EQ(c.raw((80 - 56) / 2 + 1, 8, 56), "select !!" + std::string(47, ' '));
  EXPECT_NE(c.row(9).find("Return or f.9 key ---------> 現時点での診断を行なう."),
            std::string::npos);
  EXPECT_NE(c.row(10).find("割り当てられていないkey ---> 自動診断・症状選択を続ける."),
            std::string::npos);
  EXPECT_TRUE(allsearched(r.frames[size_t(i + 10)]));
}

struct DiagnoseCase {
  const char* what;
  const char* key;
};

class DiagnoseNow : public AutoSearch, public ::testing::WithParamInterface<DiagnoseCase> {};

TEST_P(DiagnoseNow, ReturnOrF9AtTheChoiceEndsWithTheFullDiagnosis) {
  symptomfile("A.QD", "#a(肺炎)\r\n");
  symptomfile("B.QD", "#b(肺炎)\r\n#c(肺炎)\r\n");
  auto r = run(markfirstfile() + " F9 ESC " + GetParam().key + " F3", true);
  EXPECT_EQ(road(r), "R [#b 《肺炎》自動検索] C R R R") << road(r);
  // Item b was left seen, item c never shown: one line, as before the search.
  EXPECT_NE(r.printer.find(printed("項目選択数=1\n\n 0)100.0%:肺炎")), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Search, DiagnoseNow,
                         ::testing::Values(DiagnoseCase{"Return", "RET"}, DiagnoseCase{"f9", "F9"}),
                         [](const ::testing::TestParamInfo<DiagnoseCase>& c) {
                           return headlesstest::testname(c.param.what);
                         });

TEST_F(AutoSearch, MarksAreThoseOfADiagnosisByHand) {
  symptomfile("A.QD", "#a(肺炎)\r\n#b(肺炎,胃炎)\r\n#c(腎炎)\r\n");
  symptomfile("B.QD", "#a(肺炎)\r\n#b(肺炎,胃炎)\r\n#c(胃炎)\r\n");
  // Items a and b of A.QD marked by hand; the search passes over them and shows items a and b of
  // B.QD, not yet selected: a marked affirmative, a key at the choice, the rerun; b left seen;
  // then 胃炎: b passed over as seen, item c of B.QD marked negative; Return at the choice.
  auto automatic =
      run("ESC RET RET DOWN RET ESC RET F9 RET ESC SPACE ESC SPACE SPACE ESC RET F4 ESC", true);
  EXPECT_EQ(road(automatic),
            "R [#a 《肺炎》自動検索] [#a 《肺炎》自動検索] C [#b 《肺炎》自動検索] C "
            "[#c 《胃炎》自動検索] [#c 《胃炎》自動検索] C R R ? ?")
      << road(automatic);
  // The same marks by hand: A.QD a and b, then B.QD a affirmative and c negative.
  auto byhand =
      run("ESC RET RET DOWN RET ESC SPACE RIGHT RET RET DOWN DOWN SPACE ESC RET F4", true);
  ASSERT_FALSE(byhand.printer.empty());
  EXPECT_EQ(automatic.printer, byhand.printer);
  EXPECT_NE(byhand.printer.find(
                printed("【ファイル名】＝TREE\\B.QD\n 2)#a(肺炎)\n 3)*否定項目*#c(胃炎)\n")),
            std::string::npos);
  // A file the search added is not shown as chosen on the selection screen.
  const Frame& selection = automatic.last();
  EXPECT_EQ(selection.attr(4, 3), 0xE0);   // A.QD chosen, under the cursor
  EXPECT_EQ(selection.attr(19, 3), 0x0F);  // B.QD
}

TEST_F(AutoSearch, AMarkThatKeepsThePositionGoesOnInTheSameFile) {
  symptomfile("A.QD", "#a(肺炎)\r\n");
  symptomfile("B.QD", "#b(肺炎)\r\n#c(気管支炎)\r\n#d(肺炎,胸膜炎)\r\n");
  symptomfile("C.QD", "#e(胸膜炎)\r\n");
  // b marked: 肺炎 stays first; d marked: 胸膜炎 comes in second, searched after 肺炎.
  auto r = run(markfirstfile() + " F9 RET ESC SPACE RET ESC SPACE ESC SPACE ESC");
  EXPECT_EQ(road(r),
            "R [#b 《肺炎》自動検索] [#b 《肺炎》自動検索] C [#d 《肺炎》自動検索] "
            "[#d 《肺炎》自動検索] C [#e 《胸膜炎》自動検索] C A R R")
      << road(r);
}

TEST_F(AutoSearch, AMarkThatMovesTheCandidateRestartsItsSearch) {
  symptomfile("A.QD", "#a(P,Q)\r\n");
  symptomfile("B.QD", "#b(P)\r\n#m(Q)\r\n#o(Q)\r\n");
  // P first: b left seen. Q second: m marked makes Q first (2/2 against 1/2), so the search of Q
  // starts again from the first file, passes over a and m, and shows o.
  auto r = run(markfirstfile() + " F9 ESC SPACE RET ESC SPACE ESC SPACE ESC F3", true);
  EXPECT_EQ(road(r),
            "R [#b 《P》自動検索] C [#m 《Q》自動検索] [#m 《Q》自動検索] C "
            "[#o 《Q》自動検索] C A R R R")
      << road(r);
  EXPECT_NE(r.printer.find(printed(" 0)100.0%:Q★★★★★\n 1) 50.0%:P★\n")), std::string::npos);
}

TEST_F(AutoSearch, ACandidateMovedBeforeThePositionIsStillSearched) {
  symptomfile("A.QD", "#a(P,Q,R)\r\n");
  symptomfile("B.QD", "#n(Q)\r\n");
  symptomfile("C.QD", "#o(R)\r\n");
  // Q's hit marked negative drops Q from the ranking while its search goes on; R moves into
  // Q's position and must still be searched before the all-searched screen.
  auto r = run(markfirstfile() + " F9 SPACE ESC SPACE ESC SPACE ESC");
  EXPECT_EQ(road(r), "R [#n 《Q》自動検索] [#n 《Q》自動検索] C [#o 《R》自動検索] C A R R")
      << road(r);
}

TEST_F(AutoSearch, RestartClearsTheMarksOfTheSearch) {
  symptomfile("A.QD", "#a(肺炎)\r\n");
  symptomfile("B.QD", "#b(肺炎)\r\n");
  // b marked by the search; f.8 restarts; f.7 diagnoses the last chosen file with no mark.
  auto r = run(markfirstfile() + " F9 RET ESC RET F8 F7 F3", true);
  EXPECT_EQ(r.printer,
            printed("\n\n=====確率(%)順" + std::string(64, '=') + "\n項目選択数=0\n\n\n\n\n"));
}

TEST_F(AutoSearch, AFileBeyondTheSelectionSlotsIsFatal) {
  symptomfile("A.QD", "#a(P)\r\n");
  for (int k = 0; k < 50; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "F%02d.QD", k);
    symptomfile(name, "#x(P)\r\n");
  }
  std::string keys = markfirstfile() + " F9";
  for (int k = 0; k < 49; ++k) keys += " ESC SPACE";
  auto r = run(keys + " RET");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.frames[r.frames.size() - 2].contains("rsignno[maxselsign]:SELFIL over flow"));
  EXPECT_TRUE(itemscreen(r.frames[r.frames.size() - 4]));
}

TEST_F(AutoSearch, LongNamesListsAndBracketsOutsideItems) {
  std::string name;
  for (int k = 0; k < 35; ++k) name += "あ";  // 70 bytes
  std::string token = "いいいいい" + name;    // 80 bytes
  std::string list;
  for (int k = 0; k < 100; ++k) list += "胃炎,";  // 500 bytes
  symptomfile("A.QD", "#a(" + name + ")\r\n");
  symptomfile("B.QD", "前文(" + name + ")\r\n)\r\n#b)(胃炎)\r\n");
  symptomfile("C.QD", "#" + std::string(450, 'x') + "(" + list + token + ")\r\n");
  auto r = run(markfirstfile() + " F9 ESC SPACE ESC");
  EXPECT_EQ(r.status, 3);
  std::string shown = road(r);
  EXPECT_EQ(shown.substr(0, 5), "R [#x") << shown;
  EXPECT_EQ(shown.substr(shown.size() - 9), "] C A R R") << shown;
  // The item is highlighted as far as the item buffer holds it (399 bytes, to column 79 of
  // row 6); the whole token follows, over the rest of the item.
  int i = resultsframe(r);
  const Frame& f = r.frames[size_t(i + 1)];
  EXPECT_EQ(f.raw(1, 6, 80), std::string(79, 'x') + " ");
  EXPECT_EQ(f.attr(79, 6), 0xF0);
  EXPECT_EQ(f.attr(80, 6), 0xA0);
  EXPECT_EQ(f.raw(1, 7, 80), tosjis("《" + token).substr(0, 80));
  EXPECT_EQ(f.raw(1, 8, 13), tosjis("あ》自動検索 "));
  EXPECT_EQ(f.attr(13, 8), 0xA0);
  EXPECT_NE(f.row(25).find("自動診断・項目選択"), std::string::npos);
}

TEST_F(AutoSearch, AnItemBeyondTheItemTablesIsPassedOver) {
  symptomfile("A.QD", "#a(P)\r\n");
  std::string text;
  for (int k = 1; k <= 205; ++k) text += std::string("#i(") + (k == 202 ? "P" : "Z") + ")\r\n";
  symptomfile("B.QD", text);
  auto r = run(markfirstfile() + " F9 ESC");
  EXPECT_EQ(road(r), "R A R R") << road(r);
}

}  // namespace

}  // namespace nolu
