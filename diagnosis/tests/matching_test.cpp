// Name normalisation, the modifier cut, the sign and location matches and the ancestor test.
#include "diagnosis/tests/vorotest.h"

namespace nolu {

namespace {

using MatchTest = VoroTest;

struct NameCase {
  const char* in;
  const char* out;
};

TEST(NormaliseName, EponymGuardAndSuffixCode) {
  const NameCase cases[] = {
      {"肝硬変症", "肝硬変"},
      {"胃潰瘍", "胃潰瘍"},
      {"大腸腺腫", "大腸ae"},
      {"肝腎症候群", "肝腎sy"},
      {"橋本病性脳症", "_橋本d"},
      {"_橋本病", "__橋本d"},
      {"症", ""},
      {"脳腫瘍", "脳tu"},
      {"骨肉腫", "骨sa"},
      {"血管腫", "血管腫"},
      {"糖尿病", "糖尿d"},
      {"", ""},
      {"症候群", "sy"},
      {"感電", "感電"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(toutf8(normalisename(tosjis(c.in))), c.out) << c.in;
}

TEST(NormaliseName, EndingsAreWholeCharacters) {
  // 虚 is 8B 95 and 病 is 95 61: 虚 followed by "a" ends in the bytes of 病, but not at a
  // character boundary, so no rule applies.
  std::string name = tosjis("虚") + "a";
  EXPECT_EQ(normalisename(name), name);
}

TEST_F(MatchTest, NormdisnameCoversEveryEntryNegativeOnesToo) {
  setentries({{"頭痛症", 0, 1}, {"肝硬変症", 1, -1}});
  normdisname(2);
  ASSERT_EQ(dis1.size(), 2u);
  EXPECT_EQ(toutf8(dis1[0].text()), "頭痛");
  EXPECT_EQ(toutf8(dis1[1].text()), "肝硬変");
}

TEST_F(MatchTest, ModifierCut) {
  const NameCase cases[] = {
      {"急性肝炎", "肝炎"},
      {"慢性活動性肝炎", "肝炎"},
      {"女性化乳房", "女性化乳房"},
      {"男性化", "男性化"},
      {"変性疾患", "変性疾患"},
      {"性器ヘルペス", "性器ヘルペス"},
      {"性腺機能低下", "性腺機能低下"},
      {"軟性下疳", "軟性下疳"},
      {"軟性下疳性潰瘍", "潰瘍"},
      {"発作性上室性頻拍", "頻拍"},
      {"B型肝炎", "肝炎"},
      {"型紙", "型紙"},
      {"更年期障害", "障害"},
      {"期外収縮", "期外収縮"},
      {"期間", "間"},
      {"上部消化管出血", "消化管出血"},
      {"下部上部消化管", "上部消化管"},
      {"星状細胞腫", "星状細胞腫"},
      {"甲状腺腫", "甲状ae"},
      {"網状皮斑", "皮斑"},
      {"網様体出血", "網様体出血"},
      {"毛様体炎", "毛様体炎"},
      {"粥様硬化", "硬化"},
      {"側頭部痛", "側頭部痛"},
      {"片側顔面痙攣", "顔面痙攣"},
      {"両側腎", "腎"},
      {"左側腹痛", "左側腹痛"},
      {"夜間時痛", "痛"},
      {"時差", "時差"},
      {"急性上部消化管出血", "消化管出血"},
  };
  std::vector<entrydef> entries;
  for (const NameCase& c : cases) entries.push_back({c.in});
  setentries(entries);
  normdisname(int(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    cutmodifier(int(i));
    EXPECT_EQ(toutf8(dis1[i].text()), cases[i].out) << cases[i].in;
  }
}

// A sign tree and a location tree for the matching cases.
const std::vector<catdef> signcats = {
    {"痛"},                           // 0
    {"頭痛", {0}, {0}, 1},            // 1
    {"片頭痛", {1}},                  // 2
    {"肝d", {NOPARENT}, {1}},         // 3
    {"肝硬変", {NOPARENT}, {1}},      // 4
    {"顔面痙攣", {NOPARENT}, {2}},    // 5
    {"消化管出血", {NOPARENT}, {3}},  // 6
    {"出血", {NOPARENT}, {3}},        // 7
    {"細胞腫", {NOPARENT}, {4}},      // 8
    {"_橋本d", {NOPARENT}, {5}},      // 9
};
const std::vector<catdef> locacats = {
    {"頭"},               // 0
    {"顔面", {0}},        // 1
    {"消化管"},           // 2
    {"上部消化管", {2}},  // 3
    {"胃", {2}},          // 4
    {"胃粘膜", {4}},      // 5
    {"粘膜"},             // 6
};

TEST_F(MatchTest, SignMatchTakesTheLongestEnding) {
  load(signcats, locacats);
  const std::pair<const char*, int> cases[] = {
      {"片頭痛", 2}, {"緊張型頭痛", 1}, {"腰痛", 0},         {"頭痛症", 1},
      {"肝病", 3},   {"肝", -1},        {"腹", -1},          {"上部消化管出血", 6},
      {"鼻出血", 7}, {"星状細胞腫", 8}, {"橋本病性脳症", 9}, {"_橋本病", 9},
      {"症", -1},
  };
  std::vector<entrydef> entries;
  for (auto& c : cases) entries.push_back({c.first});
  setentries(entries);
  normdisname(int(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(findsigncat(int(i)), cases[i].second) << cases[i].first;
}

TEST_F(MatchTest, NamesOverFiftyNineBytesAreMatchedWhole) {
  // 31 characters, 62 bytes: the ending and the start both still count.
  load(signcats, locacats);
  setentries({{"胃あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへ頭痛症"}});
  normdisname(1);
  ASSERT_GT(dis1[0].name.size(), size_t(NAMELEN));
  EXPECT_EQ(findsigncat(0), 1);
  EXPECT_EQ(findlocacat(0), 4);
}

TEST_F(MatchTest, EmptyCategoryNameMatchesEveryName) {
  load({{"痛"}, {""}}, {});
  setentries({{"症"}, {"腹部膨満"}, {"腰痛"}});
  normdisname(3);
  EXPECT_EQ(findsigncat(0), 1);
  EXPECT_EQ(findsigncat(2), 0);  // the longer name wins
}

struct LocaCase {
  const char* in;
  int first;         // first location match
  const char* rest;  // the name after it
  int second;        // the match on the rest, or -1
};

TEST_F(MatchTest, LocationMatchConsumesItsName) {
  load(signcats, locacats);
  const LocaCase cases[] = {
      {"頭部痛", 0, "痛", -1},  // a 部 behind the match goes with it
      {"顔面痙攣", 1, "痙攣", -1},
      {"上部消化管出血", 3, "出血", -1},  // the longer name at the start wins over a dropped 上部
      {"下部消化管出血", 2, "出血", -1},  // no match at 下部: dropped, then 消化管
      {"上部下部消化管", 2, "", -1},      // both dropped in turn; nothing left
      {"胃粘膜出血", 5, "出血", -1},
      {"胃潰瘍", 4, "潰瘍", -1},
      {"腰痛", -1, "腰痛", -1},
      {"上部腰痛", -1, "腰痛", -1},  // 上部 stays dropped when nothing matches
      {"胃部粘膜", 4, "粘膜", 6},
  };
  std::vector<entrydef> entries;
  for (auto& c : cases) entries.push_back({c.in});
  setentries(entries);
  normdisname(int(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(cases[i].in);
    EXPECT_EQ(findlocacat(int(i)), cases[i].first);
    EXPECT_EQ(toutf8(dis1[i].text()), cases[i].rest);
    if (!dis1[i].text().empty()) {
      EXPECT_EQ(findlocacat(int(i)), cases[i].second);
    }
  }
}

TEST_F(MatchTest, DescendPicksTheLowerOfTwoRelatedCategories) {
  // 0 top; 1 under 0; 2 under 1 with further parent 3; 3 top; 4 under 3; 5 top, unrelated.
  load({{"甲"}, {"乙", {0}}, {"丙", {1, 4}}, {"丁"}, {"戊", {3}}, {"己"}}, {});
  EXPECT_EQ(signdescend(2, 1), 2);
  EXPECT_EQ(signdescend(2, 0), 2);
  EXPECT_EQ(signdescend(1, 2), 2);  // 2 is not above 1: the second
  EXPECT_EQ(signdescend(2, 3), 2);  // 3 is the main parent of the further parent 4
  EXPECT_EQ(signdescend(2, 4), 4);  // a further parent is walked from, never compared
  EXPECT_EQ(signdescend(2, 5), 5);
  EXPECT_EQ(signdescend(2, 2), 2);
  EXPECT_EQ(signdescend(0, 1), 1);
}

TEST_F(MatchTest, LocadescendWithNoCategory) {
  load({}, {{"頭"}, {"顔面", {0}}});
  EXPECT_EQ(locadescend(-1, -1), -1);
  EXPECT_EQ(locadescend(-1, 1), 1);
  EXPECT_EQ(locadescend(1, -1), 1);
  EXPECT_EQ(locadescend(1, 0), 1);
  EXPECT_EQ(locadescend(0, 1), 1);
}

TEST_F(MatchTest, WalksEndOnCyclesOfParents) {
  // 0 and 1 are each other's main parent, 2 hangs below them; 3 is its own main parent; 4 is
  // its own further parent; 5 is unrelated.
  load({{"甲", {1}}, {"乙", {0}}, {"丙", {0}}, {"丁", {3}}, {"戊", {5, 4}}, {"己"}}, {});
  EXPECT_EQ(signdescend(2, 5), 5);
  EXPECT_EQ(signdescend(2, 1), 2);
  EXPECT_EQ(signdescend(3, 5), 5);
  EXPECT_EQ(signdescend(4, 0), 0);
  EXPECT_EQ(signdescend(4, 5), 4);
  signvote.clear();
  for (int c = 0; c < 6; ++c) scateg[c].voteline = -1;
  EXPECT_EQ(votesign(2, 0, 0), 2);  // 0 and 1 once each
  EXPECT_EQ(votesign(4, 0, 0), 3);  // and 5
}

}  // namespace

}  // namespace nolu
