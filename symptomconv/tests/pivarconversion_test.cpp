// Whole conversions run headless, from the bytes of a source to TEMP.T1, TEMP.T2, TEMP.T3, the
// symptom file and the error lines on the screen, over the edge cases where a fault would show.
#include <string>
#include <vector>

#include "symptomconv/tests/pivartest.h"

namespace {

using namespace pivartest;

// The marks are spelled out here instead of taken from the program's constants, so a change to
// those constants makes these cases fail.
const std::string Y = "\x1b[0;1;40;33m", E = "\x1b[0;5;30;41m", W = "\x1b[0;1;40;37m";

struct conversioncase {
  const char* description;
  std::string source;
  std::string t1, t2, t3, qd;      // t3 and qd only for a source without errors
  // An empty list also tells the test to expect a successful conversion with an output file.
  std::vector<const char*> lines;  // the error lines on the screen (UTF-8), in order
};

// The parameter comes through WithParamInterface because ProgramRun already supplies the test
// fixture; TestWithParam would bring in a second Test base.
class Conversions : public ProgramRun, public ::testing::WithParamInterface<conversioncase> {};

TEST_P(Conversions, FourFilesAndTheErrorLines) {
  const conversioncase& c = GetParam();
  settings("KWT\\", "QD\\", "TMP\\");
  mkdir("KWT");
  mkdir("QD");
  mkdir("TMP");
  put("KWT/A.KWT", c.source);
  headlesstest::Options opt;
  opt.printer = true;
  // The same keys serve both outcomes, and frame 2 is where they differ: the selection screen
  // after a success, the error lines after a failure.
  Session r = pivar("ESC RET ESC F2", opt);
  ASSERT_EQ(r.status, 0);
  // Both files are compared before the branch, since stage 1 writes them in full even when it
  // finds errors.
  EXPECT_EQ(read("TMP/TEMP.T1"), c.t1);
  EXPECT_EQ(read("TMP/TEMP.T2"), c.t2);
  if (c.lines.empty()) {
    EXPECT_EQ(read("TMP/TEMP.T3"), c.t3);
    EXPECT_EQ(read("QD/A.QD"), c.qd);
    EXPECT_TRUE(r.frames[2].contains("選択画面"));
    EXPECT_EQ(r.printer, "");
  } else {
    EXPECT_FALSE(exists("QD/A.QD"));
    // On the screen from row 2; the error screen's own lines from row 8 cover what lies below.
    const Frame& err = r.frames[2];
    // Rows 2 to 7 hold six lines, so the case with ten lines has its first six checked here and
    // all ten on paper.
    for (size_t k = 0; k < c.lines.size() && k < 6; ++k)
      EXPECT_EQ(cells(err, 1, int(k) + 2, 60), c.lines[k]) << k;
    // On paper all of them.
    std::string paper;
    for (const char* line : c.lines) paper += std::string(line) + "\n";
    EXPECT_EQ(r.printer, headlesstest::printed(paper));
  }
}

// In the lone CR case the ")" already has a CR after it, so only an LF is added and no second CR
// appears. In the last case six brackets are marked and the open end makes a seventh error; three
// of the errors print two lines each, which gives ten. The numbers count "#", "(" and ")"
// separately, correct ones included, so the first faulty "#" is number 2. Folding starts at the
// misplaced "(" and goes on past the last "#", which is why e becomes E.
INSTANTIATE_TEST_SUITE_P(
    Cases, Conversions,
    ::testing::Values(
        conversioncase{"empty source", "", "", "", "", "", {}},
        conversioncase{"nothing folded",
                       tosjis("表題\r\n#項目(ABC,ｶﾞﾝ)\r\n"),
                       tosjis("表題\r\n#項目(ABC,ｶﾞﾝ)\r\n"),
                       tosjis("表題\r\n#項目(ABC,ｶﾞﾝ)\r\n"),
                       tosjis("表題\r\n#項目(ABC,ｶﾞﾝ)\r\n"),
                       tosjis("表題\r\n#項目(ABC,ｶﾞﾝ)\r\n"),
                       {}},
        conversioncase{"folding inside a list only",
                       tosjis("#ａカ(ａカ)\r\n"),
                       tosjis("#ａカ(") + Y + "A" + W + Y + "\xB6" + W + ")\r\n",
                       tosjis("#ａカ(A") + "\xB6)\r\n",
                       tosjis("#ａカ(A") + "\xB6)\r\n",
                       tosjis("#ａカ(A") + "\xB6)\r\n",
                       {}},
        conversioncase{"full width and NEC brackets",
                       tosjis("＃a（b）") + "\x85\x42" + "c\x85\x47" + "d\x85\x48",
                       Y + "#" + W + "a" + Y + "(" + W + Y + "B" + W + Y + ")" + W + Y + "#" + W +
                           "c" + Y + "(" + W + Y + "D" + W + Y + ")" + W,
                       "#a(B)#c(D)",
                       "#a(B)\r\n#c(D)\r\n",
                       "#a(B)\r\n#c(D)\r\n",
                       {}},
        conversioncase{"TAB full width blank and form feed outside brackets",
                       tosjis("\t題　\f#a(b)\f"),
                       tosjis("    題  \f#a(") + Y + "B" + W + ")\f",
                       tosjis("    題  \f#a(B)\f"),
                       tosjis("    題  \f\n#a(B)\r\n\f\n"),
                       tosjis("    題  \r\n#a(B)\r\n\r\n"),
                       {}},
        conversioncase{"a lone CR",
                       "#a(b)\rx\r",
                       "#a(" + Y + "B" + W + ")\rx\r",
                       "#a(B)\rx\r",
                       "#a(B)\r\nx\r\n",
                       "#a(B)\r\nx\r\n",
                       {}},
        conversioncase{"close at the very end",
                       "#a(b)",
                       "#a(" + Y + "B" + W + ")",
                       "#a(B)",
                       "#a(B)\r\n",
                       "#a(B)\r\n",
                       {}},
        conversioncase{
            "a last lone lead byte", "#a(B)\x88", "#a(B)", "#a(B)", "#a(B)\r\n", "#a(B)\r\n", {}},
        conversioncase{"the list left open at the end",
                       "#a(B",
                       "#a(B",
                       "#a(B",
                       "",
                       "",
                       {"最後の(の後に)が抜けている."}},
        conversioncase{"every kind of bracket error with numbered lines and the last one",
                       ")#a#b)(c(d#e",
                       E + ")" + W + "#a" + E + "#" + W + "b" + E + ")" + W + E + "(" + W + Y +
                           "C" + W + E + "(" + W + Y + "D" + W + E + "#" + W + Y + "E" + W,
                       ")#a#b)(C(D#E",
                       "",
                       "",
                       {"1番目の)の前の#(が抜けている.または", "1番目の)の前に)がある.",
                        "2番目の#の前の()が抜けている.または", "2番目の#の前に#がある.",
                        "2番目の)の前の(が抜けている.", "1番目の(の前の#が抜けている.",
                        "2番目の(の前の)#が抜けている.または", "2番目の(の前に(がある.",
                        "3番目の#の前の)が抜けている.", "最後の#の後に()が抜けている."}}),
    testsupport::casename<&conversioncase::description>);

}  // namespace
