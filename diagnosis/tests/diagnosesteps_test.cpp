// Steps 1, 3 and 4 of the diagnosis: splitting the lines, merging the names into candidates and
// ranking them by probability.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/sjis.h"
#include "console/tests/headlesstest.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/tests/nolutest.h"

namespace nolu {

namespace {

// One marked item: its comma-separated names, and 1 for affirmative or -1 for negative.
struct Line {
  const char* list;  // UTF-8
  int mark;
};

// In the cases below, score is the number of affirmative lines naming the candidate less the
// negative ones, and denom is all affirmative lines, empty ones too, plus the negative lines that
// name it. So 肝炎 on two affirmative lines and one negative has 2 - 1 = 1 of 3.
struct Candidate {
  const char* name;  // UTF-8
  int score;
  int denom;
};

// Fills the lines as step 1 would and runs the rest of steps 1, 3 and 4.
void runsteps(const std::vector<Line>& lines) {
  // The tables and counts are globals shared by all tests, so the count of negative lines starts
  // again from 0.
  negnum = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    getline[i].string = tosjis(lines[i].list);
    getline[i].mark = int16_t(lines[i].mark);
    if (lines[i].mark < 0) ++negnum;
  }
  linenum = int16_t(lines.size());
  // The order is fixed by the data: splitting gives the number of entries, merging turns these
  // into candidates and gives their number, and ranking needs that number.
  dis2num = splitdiseases(linenum);
  disnum = mergediseases(dis2num, linenum);
  rankdiseases(disnum);
}

// Reads the entries that the splitting left in dis2, not the merged candidates.
std::vector<std::string> entries() {
  std::vector<std::string> out;
  for (int i = 0; i < dis2num; ++i) out.push_back(toutf8(dis2[i].str));
  return out;
}

struct MergeCase {
  const char* what;
  std::vector<Line> lines;
  // Each pair is the specific name first, then the general name that must not gather it.
  std::vector<std::pair<const char*, const char*>> exceptions;
  std::vector<Candidate> candidates;  // in creation order
};

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, Candidates) {
  const MergeCase& c = GetParam();
  setexceptions(c.exceptions);
  runsteps(c.lines);
  // Stops here on a wrong count, since the loop would otherwise read entries of dis that this case
  // did not fill.
  ASSERT_EQ(disnum, int(c.candidates.size())) << c.what;
  for (size_t i = 0; i < c.candidates.size(); ++i) {
    EXPECT_EQ(toutf8(dis[i].name), c.candidates[i].name) << c.what << " #" << i;
    EXPECT_EQ(dis[i].score, c.candidates[i].score) << c.what << " #" << i;
    EXPECT_EQ(dis[i].denom, c.candidates[i].denom) << c.what << " #" << i;
  }
  // The pairs would otherwise stay in force for later tests that run the merge without setting
  // their own.
  setexceptions({});
}

// A general name is one that another name ends with, as 細菌性肺炎 ends with 肺炎. It collects the lines
// of the specific name, before or after its own, and the specific name keeps its own score. A line
// counts once for a candidate however often it names it. Where the marks cancel out, as for 細菌性肺炎
// with one affirmative and one negative line, the name is no candidate.
INSTANTIATE_TEST_SUITE_P(
    Steps, MergeTest,
    ::testing::Values(
        MergeCase{"empty list never counts", {{"", 1}, {"肺炎", 1}, {"", 1}}, {}, {{"肺炎", 1, 3}}},
        MergeCase{"a name of 症 alone does not gather empty lists",
                  {{"症", 1}, {"", 1}, {"", 1}},
                  {},
                  {{"症", 1, 3}}},
        MergeCase{"commas only give nothing", {{",,,", 1}}, {}, {}},
        MergeCase{
            "肝炎,,肝炎, is one candidate of score 1", {{"肝炎,,肝炎,", 1}}, {}, {{"肝炎", 1, 1}}},
        MergeCase{"a trailing 症 is dropped, the first form kept",
                  {{"頭痛症", 1}, {"頭痛", 1}},
                  {},
                  {{"頭痛症", 2, 2}}},
        MergeCase{"only one trailing 症 is dropped",
                  {{"頭痛症症", 1}, {"頭痛", 1}},
                  {},
                  {{"頭痛症症", 1, 2}, {"頭痛", 1, 2}}},
        MergeCase{"a general name gathers the specific one",
                  {{"肺炎", 1}, {"細菌性肺炎", 1}},
                  {},
                  {{"肺炎", 2, 2}, {"細菌性肺炎", 1, 2}}},
        MergeCase{"a general name gathers a specific one listed before it",
                  {{"細菌性肺炎", 1}, {"肺炎", 1}},
                  {},
                  {{"細菌性肺炎", 1, 2}, {"肺炎", 2, 2}}},
        MergeCase{"a general name gathers entries another candidate consumed",
                  {{"細菌性肺炎", 1}, {"細菌性肺炎", 1}, {"肺炎", 1}},
                  {},
                  {{"細菌性肺炎", 2, 3}, {"肺炎", 3, 3}}},
        MergeCase{"a negative specific line counts against the general name",
                  {{"肺炎", 1}, {"細菌性肺炎", -1}, {"細菌性肺炎", 1}},
                  {},
                  {{"肺炎", 1, 3}}},
        MergeCase{"the exception pair stops the gathering",
                  {{"肺炎", 1}, {"細菌性肺炎", 1}},
                  {{"細菌性肺炎", "肺炎"}},
                  {{"肺炎", 1, 2}, {"細菌性肺炎", 1, 2}}},
        MergeCase{"the exception pair is read one way only",
                  {{"肺炎", 1}, {"細菌性肺炎", 1}},
                  {{"肺炎", "細菌性肺炎"}},
                  {{"肺炎", 2, 2}, {"細菌性肺炎", 1, 2}}},
        MergeCase{"a negative line counts in the denominator",
                  {{"肝炎", 1}, {"肝炎", 1}, {"肝炎", -1}},
                  {},
                  {{"肝炎", 1, 3}}},
        MergeCase{"a name on negative lines only is no candidate",
                  {{"肝炎", 1}, {"胃炎", -1}},
                  {},
                  {{"肝炎", 1, 1}}},
        MergeCase{
            "all lines negative give no candidate", {{"肝炎", -1}, {"肝炎,胃炎", -1}}, {}, {}},
        MergeCase{"a name twice on its own line and twice on another",
                  {{"肝炎,肝炎", 1}, {"胃炎", 1}, {"肝炎,肝炎", 1}},
                  {},
                  {{"肝炎", 2, 3}, {"胃炎", 1, 3}}},
        MergeCase{"a specific name twice on another line counts once",
                  {{"肺炎", 1}, {"細菌性肺炎,細菌性肺炎", 1}},
                  {},
                  {{"肺炎", 2, 2}, {"細菌性肺炎", 1, 2}}},
        MergeCase{"long names are compared whole",
                  {{"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ肝炎", 1},
                   {"いいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ肝炎", 1},
                   {"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ肝炎", 1}},
                  {},
                  {{"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ肝炎", 2, 3},
                   {"いいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ肝炎", 1, 3}}}),
    [](const ::testing::TestParamInfo<MergeCase>& c) {
      // The descriptions hold spaces and Japanese text, which a GoogleTest name cannot, so they
      // are converted first.
      return headlesstest::testname(c.param.what);
    });

TEST(SplitDiseases, TokensLikeATokenScan) {
  // A wholly empty list still yields one empty entry, while a list of commas yields none, and
  // empty pieces between names are dropped. The four lines thus give 1 + 0 + 2 + 1 entries, and
  // lineno keeps the index of the source line, counted from 0.
  runsteps({{"", 1}, {",,", 1}, {",肝炎,,胃炎,", -1}, {"肺炎", 1}});
  EXPECT_EQ(entries(), (std::vector<std::string>{"", "肝炎", "胃炎", "肺炎"}));
  EXPECT_EQ(dis2[1].lineno, 2);
  EXPECT_EQ(dis2[1].mark, -1);
  EXPECT_EQ(dis2[3].lineno, 3);
  EXPECT_EQ(dis2[3].mark, 1);
  // Splitting leaves the line strings empty, so a later step cannot take the names from them
  // again.
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(getline[i].string.empty());
}

// Reversing turns a common ending into a common beginning: the key of 肺炎 begins the key of 細菌性肺炎.
// It goes by characters because swapping single bytes would break the two-byte Shift-JIS codes.
// The 症 that ends a name leads its key, where one is dropped; in 症候群 it stands at the other end
// and stays.
TEST(DiseaseKey, ReversedByCharactersLessOneLeading症) {
  EXPECT_EQ(diseasekey(tosjis("頭痛症")), sjisreverse(tosjis("頭痛")));
  EXPECT_EQ(diseasekey(tosjis("症")), "");
  EXPECT_EQ(diseasekey(tosjis("症候群")), sjisreverse(tosjis("症候群")));
  EXPECT_EQ(diseasekey(tosjis("AB")), "BA");
}

// Probabilities set directly: score / denom in creation order.
std::vector<int> rank(const std::vector<std::pair<int, int>>& fractions) {
  for (size_t i = 0; i < fractions.size(); ++i) {
    dis[i].score = int16_t(fractions[i].first);
    dis[i].denom = int16_t(fractions[i].second);
  }
  rankdiseases(int16_t(fractions.size()));
  return std::vector<int>(rankorder, rankorder + fractions.size());
}

// The order of ties follows from the exchanges and is not stable. In the first case 9/10 at place
// 2 changes places with entry 0, which leaves 2, 1, 0 although 0 and 1 are equal. Equal values as
// such are not exchanged, as 1/2 and 2/4 show.
TEST(RankDiseases, ExchangeSortTieBehaviour) {
  EXPECT_EQ(rank({{1, 2}, {1, 2}, {9, 10}}), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(rank({{1, 2}, {2, 4}}), (std::vector<int>{0, 1}));
  EXPECT_EQ(rank({{1, 3}, {2, 6}, {1, 1}}), (std::vector<int>{2, 1, 0}));
  // 69/70 and 68/69 both print as 98.6, and 1/70 and 1/69 both as 1.4, so the ranking must compare
  // finer than the printed tenths.
  EXPECT_EQ(rank({{1, 70}, {1, 69}, {69, 70}, {68, 69}}), (std::vector<int>{2, 3, 1, 0}));
}

TEST(RankDiseases, NoCandidate) {
  // A stale value is planted to show that the first place is reset even with nothing to rank.
  rankorder[0] = 7;
  rankdiseases(0);
  EXPECT_EQ(rankorder[0], 0);
}

TEST(RankDiseases, FiveHundredCandidates) {
  std::vector<std::pair<int, int>> f;
  for (int i = 0; i < DISEASE; ++i) f.push_back({1 + i % 70, 70});
  std::vector<int> order = rank(f);
  // The denominators are all 70, so comparing scores compares probabilities. Scores repeat every
  // 70 entries, hence the test for not rising instead of an exact order.
  for (int i = 1; i < DISEASE; ++i) EXPECT_GE(dis[order[i - 1]].score, dis[order[i]].score) << i;
}

}  // namespace

}  // namespace nolu
