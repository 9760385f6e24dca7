// The results screen's lists, its dialogs and the results report, drawn in process on the
// headless screen from tables set up by hand.
#include "diagnosis/resultscreen.h"

#include <string>
#include <vector>

#include "console/tests/consoletest.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/voro.h"

namespace nolu {

namespace {

// A candidate as the tests write it, with its name in UTF-8. The percentage on the screen is 100 *
// score / denom, so {29, 50} shows as 58.
struct Fraction {
  const char* name;
  int score;
  int denom;
};

// Candidates in creation order, ranked as listed.
void setcandidates(const std::vector<Fraction>& list) {
  // Writes straight into the global tables and leaves entries past the end of the list as they
  // were. The list must fit the tables and the values must fit int16_t, since the casts would
  // change larger ones.
  for (size_t i = 0; i < list.size(); ++i) {
    dis[i].name = tosjis(list[i].name);
    dis[i].score = int16_t(list[i].score);
    dis[i].denom = int16_t(list[i].denom);
    // Place i holds candidate i whatever its percentage, so a test decides the order itself and
    // can put a low score above a high one.
    rankorder[i] = int16_t(i);
  }
  disnum = int16_t(list.size());
}

void setnumbered(int n) {
  std::vector<Fraction> list;
  static std::vector<std::string> names;
  names.clear();
  for (int i = 0; i < n; ++i) names.push_back("病" + std::to_string(i));
  // A Fraction only points at its text, which names owns. The pointers are taken in a second loop
  // because a push_back that grows names moves the strings and would leave earlier pointers
  // dangling.
  for (int i = 0; i < n; ++i) list.push_back({names[size_t(i)].c_str(), 1, 2});
  setcandidates(list);
}

class ResultScreenTest : public ConsoleTest {
 protected:
  // The diagnosis tables are global, so what one test puts in them would show up in the next
  // without this reset.
  void TearDown() override {
    resetdiagtables();
    resetaidiax();
    ConsoleTest::TearDown();
  }
  // Cells of an entry of the ranking at 80 columns: i counted on the page.
  static int entrycol(int i) { return (i % 2) * 40 + 1; }
  // Two entries share a row and the first row is 3: entry 3 stands at column 41 of row 4.
  static int entryrow(int i) { return i / 2 + 3; }
};

struct BandCase {
  int score, denom;
  const char* shown;  // "%3d:"
  int attr;
};

TEST_F(ResultScreenTest, RankingPlacesEntriesWithTheirBands) {
  start();
  // The values sit on and just under the band limits. 7999/10000 is 79.99 but shows as 79 in the
  // lower band, so the percentage is cut, not rounded. 29/50 must give 58: dividing first and
  // multiplying by 100 afterwards yields 57.99... in floating point, which would be cut to 57.
  const std::vector<BandCase> cases = {
      {4, 5, " 80:", 0x0C}, {7999, 10000, " 79:", 0x0E}, {3, 5, " 60:", 0x0E},
      {2, 5, " 40:", 0x0A}, {1, 5, " 20:", 0x0B},        {1999, 10000, " 19:", 0x09},
      {1, 1, "100:", 0x0C}, {2, 3, " 66:", 0x0E},        {29, 50, " 58:", 0x0A},
  };
  std::vector<Fraction> list;
  for (auto& c : cases) list.push_back({"肝炎", c.score, c.denom});
  setcandidates(list);
  linenum = 12;
  showranking(disnum, linenum, 0);
  for (size_t i = 0; i < cases.size(); ++i) {
    // An entry takes three columns for its number, four for the percentage and then the name from
    // x + 7. The number is white, while percentage and name share the colour of the band.
    int x = entrycol(int(i)), y = entryrow(int(i));
    char number[8];
    std::snprintf(number, sizeof number, "%2d)", int(i));
    EXPECT_EQ(cells(x, y, 3), number) << i;
    EXPECT_EQ(at(x, y), 0x0F) << i;
    EXPECT_EQ(cells(x + 3, y, 4), cases[i].shown) << i;
    EXPECT_EQ(at(x + 3, y), cases[i].attr) << i;
    EXPECT_EQ(at(x + 7, y), cases[i].attr) << i;
    EXPECT_EQ(cells(x + 7, y, 4), tosjis("肝炎")) << i;
  }
}

TEST_F(ResultScreenTest, RankingHeaderWithLegend) {
  start();
  setcandidates({});
  linenum = 12;
  showranking(0, linenum, 0);
  std::string head = tosjis("診断病名(確率順)     項目選択数=") + "12     " +
                     tosjis("赤≧80＞黄≧60＞緑≧40＞水≧20＞青");
  // The colour checks below count columns from these two lengths, so the test stops here if the
  // header has another size. With 73 columns it starts at column 4.
  ASSERT_EQ(head.size(), 32u + 41u);
  int x = (80 - int(head.size())) / 2 + 1;
  EXPECT_EQ(cells(x, 2, int(head.size())), head);
  EXPECT_EQ(at(1, 2), 0xB0);
  EXPECT_EQ(at(80, 2), 0xB0);
  // Skips the 32 columns up to the equals sign and the 7 of "12" with its five blanks. Each colour
  // name takes two columns and the limit after it six, hence the steps of 8 below.
  int legend = x + 32 + 7;
  EXPECT_EQ(at(legend, 2), 0x0C);       // 赤
  EXPECT_EQ(at(legend + 2, 2), 0xB0);   // ≧80＞
  EXPECT_EQ(at(legend + 8, 2), 0x0E);   // 黄
  EXPECT_EQ(at(legend + 16, 2), 0x0A);  // 緑
  EXPECT_EQ(at(legend + 24, 2), 0x0B);  // 水
  EXPECT_EQ(at(legend + 32, 2), 0x09);  // 青
  EXPECT_EQ(cells(1, 3, 80), std::string(80, ' '));
}

TEST_F(ResultScreenTest, PagesStartAtTheirRow) {
  start();
  // The names are numbered 0 to 24. From entry 8 on only 17 are left for the 18 places of a page,
  // which leaves the last right-hand cell without an entry.
  setnumbered(25);
  linenum = 2;
  showranking(disnum, linenum, 4);
  // Row 4 of the list: entries 8 to 24 on rows 3 to 11, the right cell of row 11 erased.
  EXPECT_EQ(cells(1, 3, 3), " 8)");
  EXPECT_EQ(cells(41, 3, 3), " 9)");
  EXPECT_EQ(cells(1, 11, 3), "24)");
  EXPECT_EQ(cells(41, 11, 40), std::string(40, ' '));
}

// Other screen sizes: K entries of 40 columns a row after a margin, P entries a page, and the
// category header on the row below the ranking's page.
struct GeometryCase {
  const char* size;
  int margin, perrow, perpage, header;
};

TEST_F(ResultScreenTest, ListGeometryFollowsTheScreenSize) {
  const std::vector<GeometryCase> cases = {
      {"80x25", 1, 2, 18, 13}, {"100x31", 11, 2, 24, 16}, {"130x26", 6, 3, 28, 13}};
  for (auto& c : cases) {
    start("", c.size);
    // Two rows more than a page, so that the page is still full after scrolling down by one row.
    setnumbered(c.perpage + 2 * c.perrow);
    // The modulo keeps the index inside the table whatever AIDIAX is. All entries are alike, so
    // writing one twice changes nothing.
    for (int i = 0; i < 60; ++i) {
      aidiax[i % AIDIAX].loca = "_";
      aidiax[i % AIDIAX].sign = "S";
      aidiax[i % AIDIAX].score = 1;
    }
    linenum = 2;
    for (int top : {0, 1}) {
      showranking(disnum, linenum, top);
      showaidiax(c.perpage + 2 * c.perrow, 2, 0, top);
      // top counts rows, not entries: at three entries a row, top 1 starts the page at entry 3.
      int s = c.perrow * top;
      for (int i = s; i < s + c.perpage; ++i) {
        int x = (i % c.perrow) * 40 + c.margin, y = (i - s) / c.perrow + 3;
        char number[8];
        std::snprintf(number, sizeof number, "%2d)", i);
        EXPECT_EQ(cells(x, y, 3), number) << c.size << " top " << top << " #" << i;
        // The category list repeats the ranking's layout from the row below its header: at 80x25
        // the entry on row 3 has its counterpart on row 3 + 13 - 2 = 14.
        EXPECT_EQ(cells(x, y + c.header - 2, 3), number) << c.size << " top " << top << " #" << i;
      }
      // The page ends with its last entry: the cell after it is erased.
      int last = c.perpage - 1;
      int x = (last + 1) % c.perrow * 40 + c.margin, y = last / c.perrow + 3;
      // Only 130x26 ends a page in the middle of a row: 28 entries at three a row put the last one
      // in the first cell of row 12, and the cell at column 46 must be blank.
      if ((last + 1) % c.perrow) {
        EXPECT_EQ(cells(x, y, 3), "   ") << c.size;
      }
      EXPECT_EQ(at(1, c.header), 0xB0) << c.size;
      if (c.margin > 1) {
        EXPECT_EQ(cells(1, 3, c.margin - 1), std::string(size_t(c.margin - 1), ' '));
      }
    }
  }
}

TEST_F(ResultScreenTest, CategoryListBelowTheRanking) {
  start();
  aidiax[0].loca = tosjis("肝臓");
  aidiax[0].sign = tosjis("炎症");
  aidiax[0].score = 2;
  aidiax[1].loca = "_";
  aidiax[1].sign = tosjis("黄疸");
  aidiax[1].score = 1;
  // Of 5 chosen items 3 are negative, which leaves 2. The header shows that 2 and the scores are
  // divided by it: 2/2 gives 100 and 1/2 gives 50.
  showaidiax(2, 5, 3, 0);
  std::string head =
      tosjis("部位・病態カテゴリーによる総合診断(否定項目は考慮せず)  項目選択数=") + "2";
  // The centring counts two columns more than the text, so the header starts at column 6 and not
  // 7.
  int x = (80 - int(head.size()) - 2) / 2 + 1;
  EXPECT_EQ(cells(x, 13, int(head.size())), head);
  EXPECT_EQ(at(1, 13), 0xB0);
  EXPECT_EQ(cells(1, 14, 16), " 0)100:" + tosjis("肝臓:炎症"));
  EXPECT_EQ(at(4, 14), 0x0C);
  // Eleven columns end in the middle of the label: seven for number and percentage, two for "_:"
  // and two for the first kanji.
  EXPECT_EQ(cells(41, 14, 11), " 1) 50:" + tosjis("_:黄"));
  EXPECT_EQ(at(44, 14), 0x0A);
}

TEST_F(ResultScreenTest, RoundingToTenthsGoesUpOnATie) {
  // 6.25 and 18.75 are exact in binary and therefore real ties. Rounding half to even would turn
  // 6.25 into 6.2, so this value tells the two rules apart.
  EXPECT_DOUBLE_EQ(roundtenth(6.25), 6.3);
  EXPECT_DOUBLE_EQ(roundtenth(18.75), 18.8);
  EXPECT_DOUBLE_EQ(roundtenth(100.0 * 2 / 3), 66.7);
  dis[0] = {"", 29, 50};
  EXPECT_EQ(rankpercent(0), 58.0);
  dis[0] = {"", 1, 16};
  // The percentage comes back unrounded; rounding to tenths is a separate step for the places that
  // print it.
  EXPECT_EQ(rankpercent(0), 6.25);
}

struct EntryCase {
  const char* keys;
  int count;
  int result;
};

TEST_F(ResultScreenTest, NumberEntry) {
  // Valid numbers run from 0 to count - 1, so 7 of 7 is refused and the entry goes on until ESC
  // gives -1. Leading zeros are accepted, Return on an empty field and keys that are no digits do
  // nothing, and after a fourth digit the entry starts again: 1 2 3 4 RET 5 RET gives 5.
  const std::vector<EntryCase> cases = {
      {"0 0 7 RET", 8, 7},          {"7 RET ESC", 7, -1},    {"7 RET 6 RET", 7, 6},
      {"1 2 3 4 RET 5 RET", 10, 5}, {"RET 2 RET", 3, 2},     {"A F3 ESC", 3, -1},
      {"1 2 3 RET ESC", 123, -1},   {"1 2 3 RET", 124, 123},
  };
  for (auto& c : cases) {
    start(c.keys);
    locate(10, 12);
    EXPECT_EQ(numberentry(c.count), c.result) << c.keys;
  }
}

TEST_F(ResultScreenTest, FourthDigitAndInvalidNumberClearTheField) {
  start("4 5 6 7 ESC");
  putcentered("prompt ", 12, 37);
  // The field begins where the prompt leaves the cursor, and clearing has to bring the cursor back
  // to this column.
  int x = cursorx();
  EXPECT_EQ(numberentry(9), -1);
  EXPECT_EQ(cells(x, 12, 4), "    ");
  EXPECT_EQ(cursorx(), x);
  start("9 RET ESC");
  locate(20, 12);
  EXPECT_EQ(numberentry(9), -1);
  EXPECT_EQ(cells(20, 12, 1), " ");
}

TEST_F(ResultScreenTest, FullNameShowsNameAndTenths) {
  start("0 0 7 RET ESC");
  std::vector<Fraction> list(8, {"胃炎", 1, 2});
  list[7] = {"ウイルス性肝炎", 1, 16};
  setcandidates(list);
  showfullname(disnum);
  std::string name = tosjis("ウイルス性肝炎");
  // The centred block is the name plus seven columns before it: five for " 6.3:" (6.25 rounded up)
  // and two blanks. The name of 14 columns thus starts at column 37.
  int x = (80 - int(name.size()) - 7) / 2 + 1;
  EXPECT_EQ(cells(x, 12, 5 + int(name.size()) + 2), " 6.3:" + std::string(2, ' ') + name);
  EXPECT_EQ(cells(x + 7, 12, int(name.size())), name);
  EXPECT_EQ(at(1, 1), 0xB0);
  EXPECT_TRUE(rowutf8(1).find("診断病名表示(full name)") != std::string::npos);
  EXPECT_TRUE(rowutf8(24).find("ESC key --->戻る") != std::string::npos);
}

TEST_F(ResultScreenTest, RelatedNamesFillARowExactly) {
  start("0 RET ESC");
  std::string long74;
  // 37 kanji take 74 columns and ":  0 /" takes 6, exactly the 80 of a row. The next entry must
  // follow on row 4, with no empty row between them.
  for (int i = 0; i < 37; ++i) long74 += tosjis("肝");
  dis2[0] = {long74, 1, 0};
  dis2[1] = {tosjis("胃炎"), 1, 1};
  dis2num = 2;
  aidiax[0].dis2no = {0, 1};
  relateddis(1);
  EXPECT_EQ(cells(1, 3, 80), long74 + ":  0 /");
  EXPECT_EQ(cells(1, 4, 10), tosjis("胃炎") + ":  1 /");
  EXPECT_EQ(cells(1, 5, 10), std::string(10, ' '));
}

TEST_F(ResultScreenTest, RelatedNamesBreakBeforeAnEntryThatWouldPassTheEdge) {
  start("0 RET ESC");
  std::string long70;
  // The first entry ends at column 76. The second needs 10 columns, so it moves to the next row
  // whole instead of being split.
  for (int i = 0; i < 35; ++i) long70 += tosjis("肝");
  dis2[0] = {long70, 1, 0};
  dis2[1] = {tosjis("胃炎"), 1, 1};
  dis2num = 2;
  aidiax[0].dis2no = {0, 1, 7};  // 7 is no entry of this diagnosis: skipped
  relateddis(1);
  EXPECT_EQ(cells(1, 3, 76), long70 + ":  0 /");
  EXPECT_EQ(cells(1, 4, 10), tosjis("胃炎") + ":  1 /");
  EXPECT_EQ(cells(11, 4, 10), std::string(10, ' '));
}

TEST_F(ResultScreenTest, SignSearchEchoesGreenAfterASearch) {
  std::filesystem::create_directory(dir + "/T");
  // The tree needs at least one symptom file, because a search that finds none ends the program.
  headlesstest::writefile(dir + "/T/A.QD", tosjis("#黄疸(肝炎)\r\n"));
  std::string root = dir + "/T/";
  for (char& c : root)
    if (c == '/') c = '\\';
  symptomroot = root;
  // 0 RET searches for the first name, ESC leaves the search screen, 5 is echoed in the field and
  // the last ESC ends the dialog.
  start("0 RET ESC 5 ESC");
  setcandidates({{"肝炎", 1, 1}});
  signsearch(disnum);
  // The root is a global that would outlive this test.
  symptomroot.clear();
  std::string prompt = tosjis("何番目の病名について症状を検索しますか？ ");
  int x = (80 - int(prompt.size())) / 2 + 1 + int(prompt.size());
  EXPECT_EQ(cells(x, 12, 2), "5 ");
  EXPECT_EQ(at(x, 12), 0x0A);
  EXPECT_TRUE(rowutf8(23).find("ESC key -------> 前の画面に戻る") != std::string::npos);
  EXPECT_TRUE(rowutf8(24).find("other key -----> 症状検索を繰り返します") != std::string::npos);
}

TEST_F(ResultScreenTest, SignSearchClearsTheFieldAfterEveryOtherKey) {
  // The space empties the field, so 3 stands alone and not after "12". No search has run, hence
  // the white echo.
  start("1 2 SPACE 3 ESC");
  setcandidates({{"肝炎", 1, 1}});
  signsearch(disnum);
  std::string prompt = tosjis("何番目の病名について症状を検索しますか？ ");
  int x = (80 - int(prompt.size())) / 2 + 1 + int(prompt.size());
  EXPECT_EQ(cells(x, 12, 3), "3  ");
  EXPECT_EQ(at(x, 12), 0x0F);
}

class ReportTest : public ResultScreenTest {
 protected:
  std::string prn;
  void SetUp() override {
    ResultScreenTest::SetUp();
    prn = dir + "/prn";
    // Sends the printer output to a file in the test's directory. It is set before a test calls
    // start().
    setenv("DOSCON_PRN", prn.c_str(), 1);
  }
  // Text as the printer file holds it: every LF after a CR.
};

TEST_F(ReportTest, ResultsReportByteForByte) {
  start();
  setcandidates(
      {{"肝炎", 2, 2}, {"胃炎", 29, 50}, {"膵炎", 3, 16}, {"胆石症", 1, 16}, {"腸炎", 2, 3}});
  // Places 1 and 4 change candidates, so 58.0% is printed below 6.3%: the report follows rankorder
  // and does not sort by percentage.
  rankorder[1] = 4;
  rankorder[4] = 1;
  dis2[0] = {tosjis("肝炎"), 1, 0};
  dis2[1] = {tosjis("肝炎"), 1, 2};
  dis2num = 2;
  aidiax[0].loca = tosjis("肝臓");
  aidiax[0].sign = tosjis("炎症");
  aidiax[0].score = 2;
  aidiax[0].dis2no = {0, 1};
  // One category, three chosen items and one negative: the report shows 2 positive items and the
  // score of 2 becomes 100.0%.
  printresults(disnum, 1, 3, 1);
  std::string expected = headlesstest::printed(
      "\n\n=====確率(%)順" + std::string(64, '=') + "\n項目選択数=3\n\n" +
      " 0)100.0%:肝炎★★★★★\n"
      " 1) 66.7%:腸炎★★★\n"
      " 2) 18.8%:膵炎\n"
      " 3)  6.3%:胆石症\n"
      " 4) 58.0%:胃炎★\n"
      "\n\n\n"
      "\n=====確率(%)順=====ＡＩ診断" +
      std::string(51, '=') + "\n肯定項目選択数=2\n\n" +
      "\n 0)100.0%:肝臓:炎症★★★★★\n診断に関係した選択病名＝ 肝炎:項目0 , 肝炎:項目2 ,\n");
  EXPECT_EQ(headlesstest::readfile(prn), expected);
  EXPECT_EQ(printerstream, nullptr);
}

TEST_F(ReportTest, AllNegativeStopsAfterTheRanking) {
  start();
  setcandidates({});
  // Both chosen items are negative, so the categories would be divided by 0. Their part is left
  // out although three of them are passed.
  printresults(0, 3, 2, 2);
  EXPECT_EQ(headlesstest::readfile(prn),
            headlesstest::printed("\n\n=====確率(%)順" + std::string(64, '=') +
                                  "\n項目選択数=2\n\n\n\n\n"));
  EXPECT_EQ(printerstream, nullptr);
}

TEST_F(ReportTest, NothingWithoutAPrinter) {
  unsetenv("DOSCON_PRN");
  start();
  setcandidates({{"肝炎", 1, 1}});
  printresults(1, 0, 1, 0);
  EXPECT_FALSE(std::filesystem::exists(prn));
}

TEST_F(ReportTest, LongCategoryLabelIsPrintedWhole) {
  start();
  setcandidates({});
  // The label has 60 + 1 + 70 = 131 characters, more than an 80-column row, and still comes out
  // uncut with its stars behind it.
  std::string loca(60, 'L'), sign(70, 'S');
  dis2[0] = {tosjis("肝炎"), 1, 0};
  dis2num = 1;
  aidiax[0].loca = loca;
  aidiax[0].sign = sign;
  aidiax[0].score = 1;
  aidiax[0].dis2no = {0};
  printresults(0, 1, 1, 0);
  std::string text = headlesstest::readfile(prn);
  EXPECT_NE(text.find(" 0)100.0%:" + loca + ":" + sign + tosjis("★★★★★") + "\r\n"),
            std::string::npos);
}

}  // namespace

}  // namespace nolu
