// From category texts to category-file bytes: the tree rules of the build and the file layout.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "categorytools/blomet.h"
#include "categorytools/tests/blomettest.h"
#include "common/tests/categorytest.h"
#include "console/sjis.h"
#include "platform/tests/testsupport.h"

using namespace blomet;

namespace {

using bytes = std::vector<uint8_t>;
using categorytest::catdef;

// Builds a text of the given kind in process and returns the category file's bytes.
bytes build(const catkind& kind, const std::string& text, std::vector<catrecord>* out = nullptr) {
  // Runs without the program or its console loop; if out is given, it is replaced by the new
  // table, so tests may reuse one vector for several builds.
  return blomettest::buildfile(kind, text, out);
}

// The file of the expected categories (their names in UTF-8).
bytes encode(bool sign, const std::vector<catdef>& cats) {
  // Produces the expected bytes separately from the build, so the tree cases can be written as
  // names, parents and groups instead of raw bytes.
  std::string b = categorytest::catbytes(cats, sign);
  return bytes(b.begin(), b.end());
}

TEST(CategoryFile, WorkedExampleGivesItsBytes) {
  const std::string line = "/HEAD/ACHE$/\r\n";
  // Pins the input at twelve characters plus CR LF, the text both byte tables below belong to.
  ASSERT_EQ(line.size(), 14u);
  const bytes sign = {0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xF7, 0x00, 0x00, 0xFF, 0xF7, 0x00,
                      0x00, 0xFF, 0xF7, 0x00, 0x00, 0xFF, 0xF7, 0x48, 0x45, 0x41, 0x44,
                      0x00, 0x41, 0x43, 0x48, 0x45, 0x00, 0x00, 0x00, 0x00, 0x01};
  const bytes loca = {0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xF7, 0x00, 0x00, 0xFF, 0xF7, 0x00,
                      0x00, 0xFF, 0xF7, 0x00, 0x00, 0xFF, 0xF7, 0x48, 0x45, 0x41, 0x44,
                      0x00, 0x41, 0x43, 0x48, 0x45, 0x24, 0x00, 0x00, 0x00};
  EXPECT_EQ(build(signkind, line), sign);
  EXPECT_EQ(sign.size(), 32u);
  EXPECT_EQ(build(locakind, line), loca);
  // The location name is one byte longer because it keeps "$", but the whole file is one byte
  // shorter than the sign file, whose tail after the names is longer.
  EXPECT_EQ(loca.size(), 31u);
}

TEST(CategoryFile, EmptyTextGivesTwoBytes) {
  // Without categories the file consists of its two-byte count alone.
  EXPECT_EQ(build(signkind, ""), (bytes{0, 0}));
  EXPECT_EQ(build(locakind, ""), (bytes{0, 0}));
}

// One text and the table it must give, in the order the names first appear. The expected lists
// hold parents as table positions, with -1 for a name without parent, then group numbers counted
// from 0 over the top-level names. A fourth value is the marker flag of a sign name.
struct treecase {
  const char* label;
  bool sign;
  std::string text;
  std::vector<catdef> expect;
};

// GoogleTest finds this by its name and prints the label in failure messages instead of the raw
// bytes of the case.
void PrintTo(const treecase& c, std::ostream* os) {
  *os << c.label;
}

class TreeRules : public ::testing::TestWithParam<treecase> {};

TEST_P(TreeRules, TextGivesFileBytes) {
  const treecase& c = GetParam();
  EXPECT_EQ(build(c.sign ? signkind : locakind, c.text), encode(c.sign, c.expect)) << c.label;
}

// The second line starts at depth 2, so E hangs below A, the last name at depth 1, and not below B
// or D.
const std::string kSA = "/A/B/D/\r\n//E/\r\n";

// Examples of reading the cases: in "/A/B/" followed by "/C/B/", the names get positions 0, 1 and
// 2, so B has parents 0 and 2 and groups 0 and 1. In "/A=B=F/G/H/" the names B, F and G hang below
// A, and H below G at position 3. A repeated line adds the parent again but not the group, so B
// ends with parents 0, 0 and group 0. A top-level name that later gets a parent loses its -1 but
// keeps its group.
INSTANTIATE_TEST_SUITE_P(
    Build, TreeRules,
    ::testing::Values(
        treecase{"path and a later line by depth",
                 true,
                 kSA,
                 {{"A", {-1}, {0}}, {"B", {0}, {0}}, {"D", {1}, {0}}, {"E", {0}, {0}}}},
        treecase{
            "leaf mode",
            true,
            "/A=B=F/G/H/\r\n",
            {{"A", {-1}, {0}}, {"B", {0}, {0}}, {"F", {0}, {0}}, {"G", {0}, {0}}, {"H", {3}, {0}}}},
        treecase{"two parents, main parent first",
                 true,
                 "/A/B/\r\n/C/B/\r\n",
                 {{"A", {-1}, {0}}, {"B", {0, 2}, {0, 1}}, {"C", {-1}, {1}}}},
        treecase{"the same line twice",
                 true,
                 "/A/B/C/\r\n/A/B/C/\r\n",
                 {{"A", {-1}, {0}}, {"B", {0, 0}, {0}}, {"C", {1, 1}, {0}}}},
        treecase{"/A/A/ is its own parent", true, "/A/A/\r\n", {{"A", {0}, {0}}}},
        treecase{"top-level name met again deeper",
                 true,
                 "/A/\r\n/B/A/\r\n",
                 {{"A", {1}, {0, 1}}, {"B", {-1}, {1}}}},
        treecase{"child met again at depth 1 stays a child",
                 true,
                 "/A/B/\r\n/B/C/\r\n",
                 {{"A", {-1}, {0}}, {"B", {0}, {0}}, {"C", {1}, {0}}}},
        treecase{
            "marker absent first keeps shoflag 0", true, "/X/\r\n/X$/\r\n", {{"X", {-1}, {0}, 0}}},
        treecase{
            "marker present first sets shoflag", true, "/X$/\r\n/X/\r\n", {{"X", {-1}, {0}, 1}}},
        treecase{"X$ and X are two location names",
                 false,
                 "/X$/\r\n/X/\r\n",
                 {{"X$", {-1}, {0}}, {"X", {-1}, {1}}}},
        treecase{"a $ inside a sign name stays", true, "/A$B/\r\n", {{"A$B", {-1}, {0}}}},
        treecase{"a name that is only the marker", true, "/$/\r\n", {{"", {-1}, {0}, 1}}},
        treecase{"/A//B/ takes the last name at depth 2",
                 true,
                 "/P/Q/\r\n/A//B/\r\n",
                 {{"P", {-1}, {0}}, {"Q", {0}, {0}}, {"A", {-1}, {1}}, {"B", {1}, {1}}}},
        treecase{"/A//B/ with depth 2 never set gets no parent",
                 true,
                 "/A//B/\r\n",
                 {{"A", {-1}, {0}}, {"B", {-1}, {0}}}},
        treecase{"line at depth 2 before any depth 1", true, "//B/\r\n", {{"B", {-1}, {}}}},
        treecase{"an unset slot adds no parent to a name met again",
                 true,
                 "/A/B/\r\n////B/\r\n",
                 {{"A", {-1}, {0}}, {"B", {0}, {0}}}},
        treecase{"line starting with = gets no parent", true, "=X/\r\n", {{"X", {-1}, {}}}},
        treecase{"no final CR LF", true, "/A/B/", {{"A", {-1}, {0}}, {"B", {0}, {0}}}},
        treecase{"a last name without separator is dropped", true, "/A/B", {{"A", {-1}, {0}}}},
        treecase{"a CR followed by / drops it", true, "/A/\r/B/\r\n", {{"A", {-1}, {0}}}},
        treecase{
            "bytes before the first separator are ignored", true, "XY/A/\r\n", {{"A", {-1}, {0}}}},
        treecase{"a name left open joins at depth 0 with empty lists",
                 true,
                 "/A/B\r\n/C/\r\n=X/\r\n",
                 {{"A", {-1}, {0}}, {"B", {}, {}}, {"C", {-1}, {1}}, {"X", {1}, {1}}}},
        treecase{"a leaf left open closes at depth 0 without a parent",
                 true,
                 "/A=B\r\n/C/\r\n",
                 {{"A", {-1}, {0}}, {"B", {-1}, {0}}, {"C", {}, {}}}},
        treecase{"empty line adds nothing", true, "/\r\n/A/\r\n/\r\n", {{"A", {-1}, {0}}}},
        treecase{"a 0 byte ends a name as in a C string",
                 true,
                 std::string("/A\0B/\r\n/A/\r\n", 12),
                 {{"A", {-1}, {0}}}},
        treecase{"leaf name met again takes the current groups",
                 true,
                 "/A=X/\r\n/B=X/\r\n",
                 {{"A", {-1}, {0}}, {"X", {0, 2}, {0, 1}}, {"B", {-1}, {1}}}},
        treecase{"top-level name met in leaf mode loses NOPARENT",
                 true,
                 "/X/\r\n/A=X/\r\n",
                 {{"X", {1}, {0, 1}}, {"A", {-1}, {1}}}}),
    testsupport::casename<&treecase::label>);

TEST(TreeRulesShiftJis, SignNamesLoseTheMarkerAndKeepTheirBytes) {
  // The first name is the parent in both lines. The second line repeats the middle name without
  // "$" and adds a third name below it.
  std::string text = tosjis("/頭/頭痛$/\r\n/頭/頭痛/片頭痛$/\r\n");
  std::vector<catrecord> t;
  bytes b = build(signkind, text, &t);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].name, tosjis("頭痛"));
  // The flag comes from the first meeting, so the later spelling without "$" leaves it at 1.
  EXPECT_EQ(t[1].shoflag, 1);
  // The same parent was met twice and is listed twice.
  EXPECT_EQ(t[1].adress, (std::vector<int16_t>{0, 0}));
  EXPECT_EQ(t[2].name, tosjis("片頭痛"));
  EXPECT_EQ(t[2].adress, (std::vector<int16_t>{1}));
  EXPECT_EQ(b,
            encode(true, {{"頭", {-1}, {0}}, {"頭痛", {0, 0}, {0}, 1}, {"片頭痛", {1}, {0}, 1}}));
}

TEST(Limits, DeepestNamesBuild) {
  // Depth 9 in path mode, and a leaf under it at depth 10.
  std::vector<catrecord> t;
  build(signkind, "/1/2/3/4/5/6/7/8/9=X/\r\n", &t);
  ASSERT_EQ(t.size(), 10u);
  EXPECT_EQ(t[9].name, "X");
  // Position 8 holds the name "9", the deepest one reached by "/", so the leaf may stand one level
  // below it. One more "/" level is already a stop of the program.
  EXPECT_EQ(t[9].adress, (std::vector<int16_t>{8}));
}

TEST(Limits, FullListsAndLongestNamesBuild) {
  std::string text;
  // The first line creates B with one parent and the other 48 append to it, which makes 49, the
  // longest list that still builds.
  for (int i = 0; i < 49; ++i) text += "/A/B/\r\n";
  std::vector<catrecord> t;
  build(signkind, text, &t);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].adress.size(), 49u);

  // 49 top-level groups joined by one leaf.
  text.clear();
  // T0 takes position 0 and X position 1; T1 to T48 follow. X therefore collects 49 different
  // parents and 49 different groups.
  for (int i = 0; i < 49; ++i) text += "/T" + std::to_string(i) + "=X/\r\n";
  build(signkind, text, &t);
  EXPECT_EQ(t[1].name, "X");
  EXPECT_EQ(t[1].group.size(), 49u);
  EXPECT_EQ(t[1].adress.size(), 49u);

  // 59 bytes, and for a sign name 59 bytes and the marker.
  const std::string longest(59, 'N');
  // The marker is removed before the name is stored, so 60 bytes in the text become 59 in the
  // table.
  build(signkind, "/" + longest + "$/\r\n", &t);
  EXPECT_EQ(t[0].name, longest);
  EXPECT_EQ(t[0].shoflag, 1);
  // A location name stores its "$", so 58 letters already reach the 59 bytes.
  build(locakind, "/" + std::string(58, 'N') + "$/\r\n", &t);
  EXPECT_EQ(t[0].name.size(), 59u);
}

std::string manynames(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "/N" + std::to_string(i) + "/\r\n";
  return text;
}

TEST(Limits, MostCategoriesOfEachKindBuild) {
  std::vector<catrecord> t;
  bytes b = build(signkind, manynames(3999), &t);
  ASSERT_EQ(t.size(), 3999u);
  // The count is stored high byte first: 0x0F * 256 + 0x9F is 3840 + 159 = 3999.
  EXPECT_EQ(b[0], 0x0F);
  EXPECT_EQ(b[1], 0x9F);
  // Groups are numbered from 0 and every name here opens one, so the last of 3999 has number 3998.
  EXPECT_EQ(t[3998].group, (std::vector<int16_t>{3998}));
  b = build(locakind, manynames(2999), &t);
  EXPECT_EQ(t.size(), 2999u);
  EXPECT_EQ(b[0] * 256 + b[1], 2999);
}

// The text is read in blocks: a CR as the last byte of a block still drops the byte after it,
// and a name across two blocks is one name.
TEST(Limits, BlockBoundariesChangeNothing) {
  const std::string first = "/A/\r\n";
  // Fills the text so that exactly before bytes remain in the first block. The filler stands in
  // front of the line's first separator, so it adds no name.
  auto filler = [&](size_t before) { return std::string(TEXTBLOCK - first.size() - before, 'x'); };
  std::vector<catrecord> t;
  build(signkind, first + filler(1) + "\r/B/\r\n", &t);
  ASSERT_EQ(t.size(), 1u);  // the "/" after the CR was dropped, so B stood before the line
  // With four bytes left, CR, LF, "/" and the "L" still belong to the first block, and "ONGNAME"
  // is read from the second.
  build(signkind, first + filler(4) + "\r\n/LONGNAME/\r\n", &t);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].name, "LONGNAME");
  EXPECT_EQ(t[1].group, (std::vector<int16_t>{1}));
}

TEST(Lists, MergeAppendsOnlyMissingValuesInOrder) {
  catrecord rec;
  rec.group = {3, 1};
  // 1 and 3 are already present, so 4 and 2 are appended and the order of the old entries stays.
  mergesamegroup(rec, {1, 4, 3, 2}, "scateg[same].group");
  EXPECT_EQ(rec.group, (std::vector<int16_t>{3, 1, 4, 2}));
  addsameadress(rec, 7, "scateg[same].adress");
  // Parents are appended without a search for duplicates, unlike groups, so the same value stands
  // twice.
  addsameadress(rec, 7, "scateg[same].adress");
  EXPECT_EQ(rec.adress, (std::vector<int16_t>{7, 7}));
}

TEST(Kind, FileNamePartDecidesBeforeTheDirectories) {
  struct kc {
    std::string path;
    const catkind* kind;
  };
  // The words are matched in lower case only: "SCATEG.TXT" has no kind. If the name part holds
  // neither word, the directories decide. In the last case the name part holds both words and
  // gives sign; a cut at byte 5C would leave "lcateg.txt" and give location.
  const std::vector<kc> cases = {
      {"scateg.txt", &signkind},
      {"lcateg.txt", &locakind},
      {"B:\\WORK\\scateg.txt", &signkind},
      {"A:\\SCATEG\\lcateg.txt", &locakind},
      {"A:\\scateg\\lcateg.txt", &locakind},
      {"B:\\lcateg\\scateg.txt", &signkind},
      {"/tmp/scateg/lcateg.txt", &locakind},
      {"A:scateg.txt", &signkind},
      {"A:\\scateg\\names.txt", &signkind},
      {"A:\\lcateg\\names.txt", &locakind},
      {"names.txt", nullptr},
      {"SCATEG.TXT", nullptr},
      // 表 is 95 5C: its trail byte is no separator, so the name part is the whole name.
      {"scateg\x95\x5c"
       "lcateg.txt",
       &signkind},
  };
  // Compares addresses, so the result must be one of the two shared kind objects and not a copy.
  for (auto& c : cases) EXPECT_EQ(choosekind(c.path), c.kind) << c.path;
}

}  // namespace
