// Stage 1's bracket syntax check: every kind of error with its numbered lines and the unnumbered
// last one, the three forms of each bracket, and the edge cases of the byte pass, each checked on
// TEMP.T2, the error lines, the error count and, where the marks matter, TEMP.T1.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/sjis.h"
#include "platform/tests/testsupport.h"
#include "symptomconv/stages.h"

namespace {

// Colour escapes expected in T1: yellow for a changed or dropped character, black on red for a
// bracket in error, and bright white to return to normal. Each marked character carries its own
// pair, so a folded b is Y, B, W, and a dropped CR LF inside a list is two yellow asterisks.
const std::string Y = "\x1b[0;1;40;33m", E = "\x1b[0;5;30;41m", W = "\x1b[0;1;40;37m";

// One source with the outcome expected of stage 1. The error count can be smaller than the number
// of lines, because an error with two possible causes gives two lines with the same number but
// counts once: a lone ) has two lines and one error.
struct syntaxcase {
  const char* description;
  std::string source;                              // bytes
  std::string t2;                                  // bytes
  // The number is kept apart from the text, which is why the numbered texts start with 番目. It
  // counts brackets of the kind at fault, not errors.
  std::vector<std::pair<int, const char*>> lines;  // number (0: none) and UTF-8 text
  int errors;
  std::string t1 = "";  // bytes; checked when given
};

class Stage1Syntax : public ::testing::TestWithParam<syntaxcase> {};

TEST_P(Stage1Syntax, WorkFilesAndErrorLines) {
  const syntaxcase& c = GetParam();
  pivar::stage1result r = pivar::stage1bytes(c.source);
  EXPECT_EQ(r.t2, c.t2);
  EXPECT_EQ(r.errorcount, c.errors);
  // The sizes must agree before the loop, which indexes both lists by the same k.
  ASSERT_EQ(r.lines.size(), c.lines.size());
  for (size_t k = 0; k < c.lines.size(); ++k) {
    EXPECT_EQ(r.lines[k].n, c.lines[k].first) << k;
    EXPECT_EQ(toutf8(r.lines[k].text), c.lines[k].second) << k;
  }
  // An empty t1 means the case makes no statement about the marks, so T1 is then compared only
  // between the two ways of feeding below.
  if (!c.t1.empty()) {
    EXPECT_EQ(r.t1, c.t1);
  }
  // Fed a byte at a time, the pass gives the same: the pieces of a file can end anywhere.
  pivar::stage1pass pass;
  std::string t1, t2;
  // One-byte pieces split every two-byte character and every CR LF, so the pass has to carry its
  // state from one feed to the next. Output is collected and cleared after each byte, as a caller
  // writing to a file would do; the error lines are left to accumulate in the pass.
  for (char b : c.source) {
    pass.feed(&b, 1);
    t1 += pass.t1;
    t2 += pass.t2;
    pass.t1.clear();
    pass.t2.clear();
  }
  // An item or list still open shows only at the end of the input, so finish has to come before
  // the lines are counted. Whatever output the pass still holds afterwards is added in the
  // comparisons.
  pass.finish();
  EXPECT_EQ(t1 + pass.t1, r.t1);
  EXPECT_EQ(t2 + pass.t2, r.t2);
  EXPECT_EQ(pass.lines.size(), r.lines.size());
}

// A bracket in error still moves the state on, so one slip does not spoil the rest. In #a)#b((c)d)
// the first ) lacks its (, yet the next # starts an item normally; the second ( is an error, the
// second ) closes the list, and the third ) is an error again. That gives three errors in five
// lines, numbered 1, 2 and 3 by the separate counts of ) and (.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stage1Syntax,
    ::testing::Values(
        syntaxcase{"empty source", "", "", {}, 0},
        syntaxcase{"no bracket at all", "ab c\r\n", "ab c\r\n", {}, 0, "ab c\r\n"},
        syntaxcase{"one item without line break", "#A(B,X)", "#A(B,X)", {}, 0, "#A(B,X)"},
        syntaxcase{"nothing folded",
                   tosjis("前文\r\n#項目(ABC,ｶﾞﾝ,血)\r\n"),
                   tosjis("前文\r\n#項目(ABC,ｶﾞﾝ,血)\r\n"),
                   {},
                   0,
                   tosjis("前文\r\n#項目(ABC,ｶﾞﾝ,血)\r\n")},
        syntaxcase{"folding inside a list only", tosjis("#ａｂ(ａｂ)"), tosjis("#ａｂ(AB)"), {}, 0},
        syntaxcase{"close first",
                   ")",
                   ")",
                   {{1, "番目の)の前の#(が抜けている.または"}, {1, "番目の)の前に)がある."}},
                   1,
                   E + ")" + W},
        syntaxcase{"close after close",
                   "#a(b))",
                   "#a(B))",
                   {{2, "番目の)の前の#(が抜けている.または"}, {2, "番目の)の前に)がある."}},
                   1},
        syntaxcase{"close without open", "#a)", "#a)", {{1, "番目の)の前の(が抜けている."}}, 1},
        syntaxcase{"item start twice",
                   "#A#B(X)",
                   "#A#B(X)",
                   {{2, "番目の#の前の()が抜けている.または"}, {2, "番目の#の前に#がある."}},
                   1,
                   "#A" + E + "#" + W + "B(X)"},
        syntaxcase{"item start inside a list keeps folding",
                   "#A(B\r\n#e(D)",
                   "#A(B#E(D)",
                   {{2, "番目の#の前の)が抜けている."}},
                   1,
                   "#A(B" + Y + "*" + W + Y + "*" + W + E + "#" + W + Y + "E" + W + "(D)"},
        syntaxcase{
            "open without item start", "(a)", "(A)", {{1, "番目の(の前の#が抜けている."}}, 1},
        syntaxcase{"open twice",
                   "#a(b(c)",
                   "#a(B(C)",
                   {{2, "番目の(の前の)#が抜けている.または"}, {2, "番目の(の前に(がある."}},
                   1},
        syntaxcase{
            "item open at the end", "#a(b)#c", "#a(B)#c", {{0, "最後の#の後に()が抜けている."}}, 1},
        syntaxcase{"list open at the end", "#A(B", "#A(B", {{0, "最後の(の後に)が抜けている."}}, 1},
        syntaxcase{"errors numbered by their own counters",
                   "#a)#b((c)d)",
                   "#a)#b((C)d)",
                   {{1, "番目の)の前の(が抜けている."},
                    {2, "番目の(の前の)#が抜けている.または"},
                    {2, "番目の(の前に(がある."},
                    {3, "番目の)の前の#(が抜けている.または"},
                    {3, "番目の)の前に)がある."}},
                   3},
        syntaxcase{
            "full width brackets are converted",
            tosjis("＃ＡＢ（ＤＥ）"),
            tosjis("#ＡＢ(DE)"),
            {},
            0,
            Y + "#" + W + tosjis("ＡＢ") + Y + "(" + W + Y + "D" + W + Y + "E" + W + Y + ")" + W},
        syntaxcase{"NEC brackets are converted",
                   "\x85\x42x\x85\x47\x85\x60y\x85\x48",
                   "#x(AY)",
                   {},
                   0,
                   Y + "#" + W + "x" + Y + "(" + W + Y + "A" + W + Y + "Y" + W + Y + ")" + W},
        syntaxcase{"a wide bracket in error carries the error mark",
                   tosjis("）"),
                   ")",
                   {{1, "番目の)の前の#(が抜けている.または"}, {1, "番目の)の前に)がある."}},
                   1,
                   E + ")" + W},
        syntaxcase{"a remark in full width brackets before the first item",
                   tosjis("（注）#a(b)"),
                   tosjis("(注)#a(B)"),
                   {{1, "番目の(の前の#が抜けている."}},
                   1},
        syntaxcase{"a lead byte before an open takes it along",
                   "#A\x88(B)",
                   "#AB)",
                   {{1, "番目の)の前の(が抜けている."}},
                   1,
                   "#A" + Y + "*" + W + "B" + E + ")" + W},
        syntaxcase{"blanks and form feed outside the brackets",
                   tosjis("\t　\f#\ta　b(c)\t"),
                   "      \f#    a  b(C)    ",
                   {},
                   0},
        syntaxcase{"a lone CR stays", "#a(b)\rx", "#a(B)\rx", {}, 0},
        syntaxcase{"close at the very end", "#a(b)", "#a(B)", {}, 0},
        syntaxcase{"a last lone lead byte is dropped",
                   "#a(b)x\x88",
                   "#a(B)x",
                   {},
                   0,
                   "#a(" + Y + "B" + W + ")x"},
        syntaxcase{"a last lone lead byte inside an open list",
                   "#a(b\x88",
                   "#a(B",
                   {{0, "最後の(の後に)が抜けている."}},
                   1},
        syntaxcase{"a lead byte before a close inside a list is one invalid character",
                   "#a(b\x88)c)",
                   "#a(BC)",
                   {},
                   0,
                   "#a(" + Y + "B" + W + Y + "*" + W + Y + "C" + W + ")"},
        syntaxcase{
            "list over several lines comes out on one", "#a(b,\r\n c)\r\n", "#a(B,C)\r\n", {}, 0}),
    testsupport::casename<&syntaxcase::description>);

// The source holds 2000 # characters. The first is correct and each of the other 1999 finds an
// item already open, giving one error and two lines; the item left open at the end adds one error
// with a single line.
TEST(Stage1, ErrorsAreCountedOncePerBracketNotPerLine) {
  std::string src;
  for (int k = 0; k < 1000; ++k) src += "#a#";  // two errors each after the first
  pivar::stage1result r = pivar::stage1bytes(src);
  EXPECT_EQ(r.errorcount, 1999 + 1);  // and the item left open at the end
  EXPECT_EQ(r.lines.size(), 2u * 1999 + 1);
  // The last line is the unnumbered one for the end, so the one before it belongs to the final #,
  // number 2000.
  EXPECT_EQ(r.lines[r.lines.size() - 2].n, 2000);
}

TEST(Stage1, LongListsAndDamagedPairsStayInBounds) {
  // A list of a million bytes of every value but the brackets, lead bytes among them.
  std::string src = "#a(";
  // Steps of 7 run through all 256 byte values, and the lead byte 88h at every 251st place meets a
  // different following byte each time until all have been tried.
  for (int k = 0; k < 1000000; ++k) {
    char c = char(k % 251 == 0 ? 0x88 : (k * 7) % 256);
    // Plain brackets would end the list or count as errors. The wide ones do not arise, since
    // their lead bytes 81h and 85h are followed here by 88h and 8Ch.
    src += (c == '#' || c == '(' || c == ')') ? 'x' : c;
  }
  // The last byte before this bracket is B9h, a single-byte character, so the bracket is not taken
  // as the second half of a pair and the list really closes.
  src += ")";
  pivar::stage1result r = pivar::stage1bytes(src);
  EXPECT_EQ(r.errorcount, 0);
  // More than the four bytes of #a( and ) must remain, so the list cut out below is not empty and
  // its length cannot wrap below zero.
  ASSERT_GT(r.t2.size(), 4u);
  EXPECT_EQ(r.t2.back(), ')');
  std::string list = r.t2.substr(3, r.t2.size() - 4);
  // What is left are characters a disease name may hold: no blank, control byte or stray byte.
  for (size_t i = 0; i < list.size();) {
    uint8_t b = uint8_t(list[i]);
    // Pairs are stepped over whole, because a trail byte can have the value of a letter or a sign
    // and would be misjudged on its own. A lead byte with nothing after it fails the test before
    // the next byte is read.
    if (sjislead(b)) {
      ASSERT_LT(i + 1, list.size());
      EXPECT_TRUE(sjistrail(uint8_t(list[i + 1]))) << i;
      i += 2;
      continue;
    }
    // Small letters are absent from the permitted set because folding turns them into capitals;
    // A6h to DFh are the half-width katakana.
    EXPECT_TRUE(b == ',' || b == '-' || (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') ||
                (b >= 0xA6 && b <= 0xDF))
        << int(b) << " at " << i;
    ++i;
  }
}

}  // namespace
