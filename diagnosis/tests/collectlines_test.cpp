// Step 1 on symptom files on disk: the disease lists of the marked items of every selected file,
// in slot and item order, and the damaged files the reader meets.
#include <string>
#include <vector>

#include "diagnosis/diagtables.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/resultscreen.h"
#include "diagnosis/tests/nolutest.h"

namespace nolu {

namespace {

class CollectLinesTest : public NoluTest {
 protected:
  // A symptom file as entry fno of the list, selected into the next slot; text in UTF-8.
  int addfile(int fno, const std::string& name, const std::string& utf8) {
    headlesstest::writefile(dir + "/" + name, tosjis(utf8));
    filname[fno] = dir + "/" + name;
    return selectslot(fno);
  }
  static std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (int i = 0; i < linenum; ++i) {
      out.push_back((getline[i].mark > 0 ? "+" : "-") + toutf8(getline[i].string));
    }
    return out;
  }
};

TEST_F(CollectLinesTest, LinesInSlotOrderThenItemOrder) {
  start();
  int b = addfile(7, "B.QD", "頭痛\r\n#発熱(感冒,肺炎)\r\n#咳(肺炎)\r\n#悪寒(インフルエンザ)\r\n");
  int a = addfile(3, "A.QD", "#黄疸(肝炎,胆石症)\r\nメモ\r\n#腹痛(胃炎)\r\n");
  itemmark[a][1] = MARKNO;
  itemmark[a][0] = MARKYES;
  itemmark[b][0] = MARKYES;
  itemmark[b][1] = MARKSEEN;  // seen by the automatic search: no line
  itemmark[b][2] = MARKNO;
  linenum = collectlines();
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"+感冒,肺炎", "-インフルエンザ", "+肝炎,胆石症", "-胃炎"}));
  EXPECT_EQ(negnum, 2);
  EXPECT_TRUE(pno.empty());
}

TEST_F(CollectLinesTest, DamagedItemsGiveWholeOrEmptyLists) {
  start();
  std::string far(500, 'x');
  std::string longname;
  for (int i = 0; i < 40; ++i) longname += "肝";
  int s = addfile(0, "C.QD",
                  "#" + far +
                      "(遠い)\r\n"          // "(" 500 bytes after "#"
                      "#閉じない(肝炎\r\n"  // no ")" before the next "#"
                      "#括弧なし\r\n"       // no "("
                      "#長い(" +
                      longname +
                      ")\r\n"
                      "#最後(胃炎");  // no ")" before the end
  for (int k = 0; k < 5; ++k) itemmark[s][k] = MARKYES;
  linenum = collectlines();
  EXPECT_EQ(lines(), (std::vector<std::string>{"+遠い", "+", "+", "+" + longname, "+"}));
}

TEST_F(CollectLinesTest, SeventiethLineAcceptedSeventyFirstFatal) {
  std::string text;
  for (int k = 0; k < 71; ++k) text += "#項目(病" + std::to_string(k) + ")\r\n";
  // Frames are kept: the fatal screen clears the console before the program ends.
  start("SPACE");
  int s = addfile(0, "D.QD", text);
  for (int k = 0; k < 70; ++k) itemmark[s][k] = MARKYES;
  EXPECT_EQ(collectlines(), 70);
  EXPECT_EQ(toutf8(getline[69].string), "病69");
  itemmark[s][70] = MARKNO;
  EXPECT_EQ(ends([] { collectlines(); }), 1);
  auto shown = frames();
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(shown.front().contains("getline[i].string:SELLIN over flow"));
}

TEST_F(CollectLinesTest, FiveHundredEntriesAcceptedTheNextFatal) {
  start("SPACE");
  // 50 lines of ten names: 500 entries.
  auto fill = [](int extra) {
    for (int j = 0; j < 50; ++j) {
      std::string list;
      for (int e = 0; e < 10 + (j == 49 ? extra : 0); ++e) list += ",N" + std::to_string(e);
      getline[j].string = list;
      getline[j].mark = 1;
    }
  };
  fill(0);
  EXPECT_EQ(splitdiseases(50), 500);
  EXPECT_EQ(dis2[499].str, "N9");
  EXPECT_EQ(dis2[499].lineno, 49);
  fill(1);
  EXPECT_EQ(ends([] { splitdiseases(50); }), 1);
  auto shown = frames();
  ASSERT_FALSE(shown.empty());
  EXPECT_TRUE(shown.front().contains("dis[j]:DISEASE over flow"));
}

TEST_F(CollectLinesTest, FileGrownPastTheItemTablesUsesItsFirstItems) {
  std::string text;
  for (int k = 1; k <= 250; ++k) text += "#項目(病" + std::to_string(k) + ")\r\n";
  start();
  int s = addfile(0, "E.QD", text);
  itemmark[s][198] = MARKYES;  // item 199
  itemmark[s][199] = MARKYES;  // item 200: beyond what any reader uses
  linenum = collectlines();
  EXPECT_EQ(lines(), (std::vector<std::string>{"+病199"}));
}

TEST_F(CollectLinesTest, DeletedFileGivesTheNoticeAndNoLines) {
  start("SPACE");
  int a = addfile(0, "F.QD", "#発熱(感冒)\r\n");
  int b = addfile(1, "G.QD", "#咳(肺炎)\r\n");
  itemmark[a][0] = MARKYES;
  itemmark[b][0] = MARKYES;
  std::filesystem::remove(dir + "/F.QD");
  linenum = collectlines();
  EXPECT_EQ(lines(), (std::vector<std::string>{"+肺炎"}));
  EXPECT_EQ(negnum, 0);
}

TEST_F(CollectLinesTest, NoMarkedItem) {
  start();
  addfile(0, "H.QD", "#発熱(感冒)\r\n");
  negnum = 5;
  EXPECT_EQ(collectlines(), 0);
  EXPECT_EQ(negnum, 0);
}

// The selected-items report reads the files again: its numbers are the lines of step 1.
TEST_F(CollectLinesTest, SelectedItemsReportByteForByte) {
  std::string prn = dir + "/prn";
  setenv("DOSCON_PRN", prn.c_str(), 1);
  start("SPACE");
  std::string longtext(900, 'y');
  int a = addfile(0, "A.QD", "#発熱(感冒)\r\n#" + longtext + "(肝炎)\r\n#咳(肺炎\r\n#痰(胃炎)\r\n");
  int gone = addfile(1, "B.QD", "#腹痛(胃炎)\r\n");
  int c = addfile(2, "C.QD", "#黄疸(肝炎)\r\n#嘔吐(胃炎)\r\n");
  itemmark[a][0] = MARKYES;
  itemmark[a][1] = MARKYES;
  itemmark[a][2] = MARKNO;
  itemmark[gone][0] = MARKYES;
  itemmark[c][1] = MARKNO;
  std::filesystem::remove(dir + "/B.QD");
  printselected();
  std::string expected = headlesstest::printed(
      "\n\n=====選択項目" + std::string(65, '=') + "\n\n" + "\n【ファイル名】＝" + dir + "/A.QD\n" +
      " 0)#発熱(感冒)\n" + " 1)#" + longtext.substr(0, 799) + "\n" + " 2)*否定項目*#咳(肺炎\r\n\n" +
      "\n【ファイル名】＝" + dir + "/C.QD\n" + " 3)*否定項目*#嘔吐(胃炎)\n" + "\n");
  EXPECT_EQ(headlesstest::readfile(prn), expected);
}

}  // namespace

}  // namespace nolu
