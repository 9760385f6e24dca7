// Grouping, voting and the result list of step 2, and step 2 as a whole with its notin files.
#include <filesystem>

#include "diagnosis/tests/vorotest.h"

namespace nolu {

namespace {

using PoolTest = VoroTest;

std::vector<int16_t> range(int from, int to) {
  std::vector<int16_t> v;
  for (int k = from; k < to; ++k) v.push_back(int16_t(k));
  return v;
}

seprecord member(int line, std::vector<int16_t> sign, std::vector<int16_t> loca) {
  seprecord r;
  r.lineno = int16_t(line);
  r.signcatgroupno = std::move(sign);
  r.locacatgroupno = std::move(loca);
  return r;
}

TEST_F(PoolTest, PairsOfGroupsFormPoolsOnceEach) {
  sep = {member(0, {0, 1}, {5, 6}), member(1, {0, 1}, {5, 6}), member(2, {0}, {5}),
         member(2, {7}, {-1}), member(2, {7}, {-1})};
  std::vector<int16_t> lap;
  int words = overlapgroups(int(sep.size()), lap);
  const int16_t H = GROUPHEAD, M = MEMBERSTART, E = LISTEND;
  // Four pairs from the first starter; the second finds every pair seen; the third joined a
  // pool and was consumed; the pool (7, -1) lies on one line and is dropped.
  std::vector<int16_t> expected = {H, 0, 5, M, 0, 1, 2, E, H, 0, 6, M, 0, 1, E,
                                   H, 1, 5, M, 0, 1, E, H, 1, 6, M, 0, 1, E};
  EXPECT_EQ(lap, expected);
  EXPECT_EQ(words, int(expected.size()));
}

TEST_F(PoolTest, TotalgroupLimitKeepsItsMessage) {
  start("RET");
  sep = {member(0, range(0, 49), range(0, 20))};  // 980 pairs
  std::vector<int16_t> lap;
  EXPECT_EQ(overlapgroups(1, lap), 0);
  sep = {member(0, range(0, 49), range(0, 21))};  // 1029 pairs
  expectfatal([&] { overlapgroups(1, lap); }, "groupsel:TOTALGROUP over flow");
}

TEST_F(PoolTest, OverlapLimitKeepsItsMessage) {
  start("RET");
  sep = {member(0, range(0, 49), range(0, 14)), member(1, range(0, 49), range(0, 14))};
  std::vector<int16_t> lap;
  EXPECT_EQ(overlapgroups(2, lap), 686 * 7);
  sep = {member(0, range(0, 49), range(0, 15)), member(1, range(0, 49), range(0, 15))};
  expectfatal([&] { overlapgroups(2, lap); }, "lap:OVERLAP over flow");
}

TEST_F(PoolTest, TwoLinesOfOneSignCategoryWithoutLocation) {
  load({{"痛"}, {"頭痛", {0}, {0}, 1}}, {{"胸"}});
  setentries({{"頭痛症", 0}, {"頭痛", 1}});
  ASSERT_EQ(aidiagnose(2), 1);
  EXPECT_EQ(result(0), "_:頭痛症");
  EXPECT_EQ(aidiax[0].score, 2);
  EXPECT_EQ(aidiax[0].dis2no, (std::vector<int16_t>{0, 1}));
  EXPECT_EQ(aidiaxnum, 1);
}

TEST_F(PoolTest, MemberOnThePreviousLineCastsNoSignVote) {
  // 肝炎 twice on line 0, 胃炎 on line 1: 炎 has two votes, 肝炎 one.
  load({{"炎"}, {"肝炎", {0}}, {"胃炎", {0}}}, {{"胸"}});
  setentries({{"肝炎", 0}, {"肝炎", 0}, {"胃炎", 1}});
  ASSERT_EQ(aidiagnose(3), 1);
  EXPECT_EQ(result(0), "_:炎");
  EXPECT_EQ(aidiax[0].score, 2);
  EXPECT_EQ(aidiax[0].dis2no, (std::vector<int16_t>{0, 1, 2}));
}

TEST_F(PoolTest, AllOnOneLineGivesNoResult) {
  load({{"炎"}, {"肝炎", {0}}}, {});
  setentries({{"肝炎", 0}, {"肝炎", 0}});
  EXPECT_EQ(aidiagnose(2), 0);
  EXPECT_TRUE(screentext().find("finaldis") != std::string::npos);
}

TEST_F(PoolTest, UnrelatedCategoriesTiedAtTheTopGiveTheLast) {
  load({{"PX"}, {"PY"}}, {});
  setentries({{"PX", 0}, {"PY", 1}});
  ASSERT_EQ(aidiagnose(2), 1);
  EXPECT_EQ(result(0), "_:PY");
  EXPECT_EQ(aidiax[0].score, 1);
}

struct OrderCase {
  std::vector<int> lines;  // lines of each pool, in pool order
  std::vector<int> order;  // pools as listed
};

TEST_F(PoolTest, PoolsInTheOrderOfTheExchangeSort) {
  const OrderCase cases[] = {
      {{2, 3, 3}, {1, 2, 0}},
      {{2, 3, 3, 4}, {3, 2, 1, 0}},  // a stable sort would give 3, 1, 2, 0
      {{3, 2, 2}, {0, 1, 2}},
  };
  for (const OrderCase& c : cases) {
    std::vector<catdef> sign;
    for (size_t p = 0; p < c.lines.size(); ++p) {
      sign.push_back({"T" + std::to_string(p), {NOPARENT}, {int16_t(p)}});
      sign.push_back({"C" + std::to_string(p), {int16_t(2 * p)}, {int16_t(p)}});
    }
    catloaded = 0;
    load(sign, {});
    std::vector<entrydef> entries;
    for (int line = 0; line < 4; ++line)
      for (size_t p = 0; p < c.lines.size(); ++p)
        if (line < c.lines[p]) entries.push_back({"C" + std::to_string(p), line});
    setentries(entries);
    ASSERT_EQ(aidiagnose(dis2num), int(c.lines.size()));
    for (size_t k = 0; k < c.order.size(); ++k) {
      EXPECT_EQ(result(int(k)), "_:C" + std::to_string(c.order[k]));
      EXPECT_EQ(aidiax[k].score, c.lines[c.order[k]]);
    }
  }
}

TEST_F(PoolTest, AtMostFiftyResults) {
  std::vector<catdef> sign;
  for (int p = 0; p < 51; ++p)
    sign.push_back({"G" + std::to_string(100 + p), {NOPARENT}, {int16_t(p)}});
  load(sign, {});
  std::vector<entrydef> entries;
  for (int line = 0; line < 2; ++line)
    for (int p = 0; p < 51; ++p) entries.push_back({"G" + std::to_string(100 + p), line});
  setentries(entries);
  ASSERT_EQ(aidiagnose(dis2num), AIDIAX);
  EXPECT_EQ(result(0), "_:G100");
  EXPECT_EQ(result(49), "_:G149");
  EXPECT_EQ(aidiaxnum, AIDIAX);
}

TEST_F(PoolTest, TheFiftyKeptAreTheFirstAfterTheExchangeSort) {
  // 51 pools of score 2, the last of score 3: the sort swaps the first pool with the last, so the
  // first pool, not the second, ends up 51st and is dropped.
  std::vector<catdef> sign;
  for (int p = 0; p < 51; ++p)
    sign.push_back({"G" + std::to_string(100 + p), {NOPARENT}, {int16_t(p)}});
  load(sign, {});
  std::vector<entrydef> entries;
  for (int line = 0; line < 2; ++line)
    for (int p = 0; p < 51; ++p) entries.push_back({"G" + std::to_string(100 + p), line});
  entries.push_back({"G150", 2});
  setentries(entries);
  ASSERT_EQ(aidiagnose(dis2num), AIDIAX);
  EXPECT_EQ(result(0), "_:G150");
  EXPECT_EQ(aidiax[0].score, 3);
  EXPECT_EQ(result(1), "_:G101");
  EXPECT_EQ(result(49), "_:G149");
  EXPECT_EQ(aidiax[49].score, 2);
}

TEST_F(PoolTest, VoteMarksOfSilentMembersDoNotLeakIntoLaterPools) {
  // Sign tree 痛 > 頭痛 > {片頭痛, 群発頭痛}, 痛 > 腰痛; locations 胸 and 腹 in groups 0 and 1.
  // The first pool (胸) holds 胸頭痛 on line 0 behind 胸腰痛: it casts no vote but marks 頭痛.
  // The second pool (腹) must still count line 0 for 頭痛, which then wins over 痛.
  load({{"痛"}, {"頭痛", {0}}, {"腰痛", {0}}, {"片頭痛", {1}}, {"群発頭痛", {1}}},
       {{"胸"}, {"腹", {NOPARENT}, {1}}});
  setentries({{"胸腰痛", 0}, {"胸頭痛", 0}, {"腹片頭痛", 0}, {"胸腰痛", 1}, {"腹群発頭痛", 1}});
  ASSERT_EQ(aidiagnose(5), 2);
  EXPECT_EQ(result(0), "胸:腰痛");
  EXPECT_EQ(result(1), "腹:頭痛");
  EXPECT_EQ(aidiax[1].score, 2);
  EXPECT_EQ(aidiax[1].dis2no, (std::vector<int16_t>{2, 4}));
}

std::vector<catdef> chain(int n) {
  std::vector<catdef> c;
  for (int k = 0; k < n; ++k)
    c.push_back({"N" + std::to_string(1000 + k), {int16_t(k == 0 ? NOPARENT : k - 1)}});
  return c;
}

TEST_F(PoolTest, VoteTablesGrowBeyondTwoHundredCategories) {
  load(chain(300), {});
  setentries({{"N1299", 0}, {"N1150", 1}});
  ASSERT_EQ(aidiagnose(2), 1);
  EXPECT_EQ(result(0), "_:N1150");  // 151 tied at two votes, folded to the lowest
  EXPECT_EQ(aidiax[0].score, 2);
}

TEST_F(PoolTest, TiesOfTwoHundredAreFoldedAndMoreKeepTheCategrMessage) {
  load(chain(300), {});
  setentries({{"N1199", 0}, {"N1199", 1}});
  ASSERT_EQ(aidiagnose(2), 1);
  EXPECT_EQ(result(0), "_:N1199");
  setentries({{"N1200", 0}, {"N1200", 1}});
  expectfatal([] { aidiagnose(2); }, "samenum:CATEGR over flow");
}

TEST_F(PoolTest, LocationVotesAndTheSecondLocationSearch) {
  // 胃粘膜 is found twice for 胃粘膜出血 (胃, then 粘膜 under 胃): the lower wins.
  load({{"出血"}, {"潰瘍", {NOPARENT}, {1}}},
       {{"消化管"}, {"胃", {0}}, {"粘膜", {1}}, {"十二指腸", {0}}});
  setentries({{"胃粘膜出血", 0}, {"十二指腸出血", 1}, {"胃潰瘍", 2}, {"胃潰瘍", 3}});
  ASSERT_EQ(aidiagnose(4), 2);
  // Pool 出血: 粘膜 and 十二指腸 one vote each, 胃 one, 消化管 two.
  EXPECT_EQ(result(0), "消化管:出血");
  EXPECT_EQ(result(1), "胃:潰瘍");
  EXPECT_EQ(aidiax[0].score, 2);
  EXPECT_EQ(aidiax[1].score, 2);
}

struct DisplayCase {
  const char* held;  // name as in the category file
  int shoflag;
  const char* shown;
};

TEST_F(PoolTest, DisplayNamesUndoTheSuffixCode) {
  const DisplayCase cases[] = {
      {"頭痛", 1, "頭痛症"}, {"肝d", 0, "肝病"},    {"肝腎sy", 0, "肝腎症候群"},
      {"脳tu", 0, "脳腫瘍"}, {"骨sa", 0, "骨肉腫"}, {"大腸ae", 0, "大腸腺腫"},
      {"感電", 0, "感電"},   {"Ad", 1, "Ad症"},     {"頭痛", 255, "頭痛"},
      {"sy", 0, "症候群"},
  };
  std::vector<catdef> sign;
  for (const DisplayCase& c : cases) sign.push_back({c.held, {NOPARENT}, {0}, uint8_t(c.shoflag)});
  load(sign, {});
  for (size_t k = 0; k < sign.size(); ++k) {
    setaidiaxsign(0, int16_t(k));
    EXPECT_EQ(toutf8(aidiax[0].sign), cases[k].shown) << cases[k].held;
  }
  setaidiaxloca(0, -1);
  EXPECT_EQ(aidiax[0].loca, "_");
}

// --- Step 2 as a whole ---

TEST_F(PoolTest, NotinFilesListTheNamesWithoutCategory) {
  load({{"痛"}, {"頭痛", {0}}}, {{"頭"}, {"胸"}});
  setentries({{"腹部膨満感", 0},
              {"急性腰痛症", 0},
              {"胸部痛", 1},
              {"めまい", 1, -1},
              {"上部腰痛", 2},
              {"頭痛", 2},
              {"慢性腹痛", 3},
              {"めまい症", 3}});
  aidiagnose(8);
  // notin_s.cat: the entries as extracted; notin_l.cat: what the cut and the search left.
  EXPECT_EQ(headlesstest::readfile(dir + "/notin_s.cat"), tosjis("腹部膨満感\r\nめまい症\r\n"));
  EXPECT_EQ(headlesstest::readfile(dir + "/notin_l.cat"), tosjis("腰痛\r\n腰痛\r\n腹痛\r\n"));
}

TEST_F(PoolTest, NothingToListLeavesEmptyNotinFiles) {
  load({{"痛"}}, {{"頭"}});
  headlesstest::writefile(dir + "/notin_s.cat", "old");
  headlesstest::writefile(dir + "/notin_l.cat", "old");
  setentries({{"頭痛", 0}});
  aidiagnose(1);
  EXPECT_EQ(headlesstest::readfile(dir + "/notin_s.cat"), "");
  EXPECT_EQ(headlesstest::readfile(dir + "/notin_l.cat"), "");
}

TEST_F(PoolTest, NotinFileThatCannotBeWrittenEndsTheProgram) {
  load({{"痛"}}, {{"頭"}});
  std::filesystem::create_directory(dir + "/notin_l.cat");
  setentries({{"頭痛", 0}});
  expectfatal([] { aidiagnose(1); },
              "notin_l.cat:このファイルが書き込み用としてオープンできません.");
}

TEST_F(PoolTest, ProgressLinesOfStepTwo) {
  load({{"痛"}, {"頭痛", {0}}}, {});
  clearscreen();
  setentries({{"頭痛", 0}, {"頭痛", 1}});
  aidiagnose(2);
  std::vector<std::string> rows;
  for (int y = 1; y <= 8; ++y) {
    std::string r = rowutf8(y);
    r.erase(r.find_last_not_of(' ') + 1);
    r.erase(0, r.find_first_not_of(' ') == std::string::npos ? r.size() : r.find_first_not_of(' '));
    rows.push_back(r);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"", "病態名の選択,修飾語カット,部位名の選択--->終了",
                                            "finaldis--->終了", "VORO.EXE--------->終了", "", "",
                                            "", ""}));
  EXPECT_EQ(cursory(), 6);
  EXPECT_EQ(cursorx(), 1);
}

TEST_F(PoolTest, NoSignMatchFreesThePreviousResultsAndPrintsNoMore) {
  load({{"痛"}, {"頭痛", {0}}}, {});
  setentries({{"頭痛", 0}, {"頭痛", 1}});
  ASSERT_EQ(aidiagnose(2), 1);
  clearscreen();
  setentries({{"めまい", 0}, {"耳鳴", 1}});
  EXPECT_EQ(aidiagnose(2), 0);
  EXPECT_EQ(aidiaxnum, 0);
  EXPECT_TRUE(aidiax[0].sign.empty());
  EXPECT_TRUE(aidiax[0].dis2no.empty());
  EXPECT_EQ(screentext().find("finaldis"), std::string::npos);
  EXPECT_EQ(screentext().find("VORO.EXE"), std::string::npos);
}

}  // namespace

}  // namespace nolu
