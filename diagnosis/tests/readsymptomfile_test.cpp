// The symptom-file reader and the layout of the items with their disease lists hidden.
#include <ostream>
#include <string>

#include "diagnosis/tests/nolutest.h"

namespace nolu {

namespace {

// Checks how a symptom file becomes the text in pno with its item offsets, and how that text is
// laid out in rows and columns. Reader tests put a file in the work directory, select it in slot 0
// and read it through readsymptomfile. Layout tests skip the file, assign pno directly and call
// layoutitems. Both work on tables shared by the whole program, which the base fixture resets
// around each test.
class ReaderTest : public NoluTest {
 protected:
  // Makes file 0 of the list the given host file, selected in slot 0.
  void selectfile(const std::string& rel, const std::string& bytes) {
    put(rel, bytes);
    filname[0] = rel;
    maxselsign = 1;
    rsignno[0] = 0;
    signno[0] = 0;
  }
  std::string items(int n) {
    std::string s = "preamble\r\n";
    for (int k = 1; k <= n; ++k) s += "#item" + std::to_string(k) + "(A,B)\r\n";
    return s;
  }
};

// Each form feed becomes one CR, so offsets stay those of the file: P, CR, CR, LF puts the first #
// at 4. The offsets in itempos count items from 0, while itemtextof and itemdiseasesof count from
// 1.
TEST_F(ReaderTest, OffsetsFormFeedsAndCount) {
  selectfile("A.QD", "P\f\r\n#one(X)\r\n\f#two(Y,Z)\r\n");
  start();
  EXPECT_EQ(readsymptomfile(0), 2);
  EXPECT_EQ(pno, "P\r\r\n#one(X)\r\n\r#two(Y,Z)\r\n");
  EXPECT_EQ(itempos[0][0], 4);
  EXPECT_EQ(itempos[0][1], 14);
  EXPECT_EQ(itemtextof(0, 2), "#two");
  EXPECT_EQ(itemdiseasesof(0, 2), "Y,Z");
  releasesymptomfile();
  EXPECT_TRUE(pno.empty());
}

TEST_F(ReaderTest, ExactlyTheLimitIsAccepted) {
  std::string text = "#x(A)\r\n";
  text.resize(MAXFILSIZE, ' ');
  selectfile("A.QD", text);
  start();
  EXPECT_EQ(readsymptomfile(0), 1);
  EXPECT_EQ(pno.size(), size_t(MAXFILSIZE));
}

TEST_F(ReaderTest, OneByteOverTheLimitIsFatal) {
  std::string text = "#x(A)\r\n";
  text.resize(MAXFILSIZE + 1, ' ');
  selectfile("A.QD", text);
  start("RET");
  EXPECT_EQ(ends([] { readsymptomfile(0); }), 1);
  EXPECT_TRUE(onscreen("pno2:MAXFILSIZE over flow"));
}

// The count goes on to 250 although the row of offsets ends at index MAXLINE - 1, which holds item
// 200. readsymptomitems caps its result at MAXITEMS instead.
TEST_F(ReaderTest, ManyItemsNeverOverrunTheRow) {
  selectfile("A.QD", items(250));
  start();
  EXPECT_EQ(readsymptomfile(0), 250);
  EXPECT_EQ(pno.substr(itempos[0][MAXLINE - 1], 8), "#item200");
  EXPECT_EQ(readsymptomitems(0), MAXITEMS);
}

TEST_F(ReaderTest, TheTextEndsAtAZeroByte) {
  // The length 15 is 7 + 1 + 7 bytes; without it the string would end at the zero byte and the
  // second item would never reach the file.
  selectfile("A.QD", std::string("#a(X)\r\n\0#b(Y)\r\n", 15));
  start();
  EXPECT_EQ(readsymptomfile(0), 1);
  EXPECT_EQ(pno, "#a(X)\r\n");
}

TEST_F(ReaderTest, UnopenableFileGivesTheNotice) {
  mkdir("D.QD");  // listed like a symptom file, but cannot be opened as one
  filname[0] = "D.QD";
  start("RET");
  EXPECT_EQ(readsymptomfile(0), -1);
  EXPECT_TRUE(onscreen("D.QD:このファイルが指定ディレクトリに無いかもしくはオープンできません."));
}

struct LayoutCase {
  const char* what;
  std::string text;  // Shift-JIS
  // Expected column, rows above and rows of items 1 and 2.
  int col1, row1, rows1, col2, row2, rows2;
};

// GoogleTest calls this to print a parameter, so a failure names the case instead of dumping its
// bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.what;
}

class LayoutTest : public ReaderTest, public ::testing::WithParamInterface<LayoutCase> {};

// Columns count from 1, rows count from 0 at the top of the text, and the item tables are indexed
// from 1.
TEST_P(LayoutTest, ItemPositions) {
  const LayoutCase& c = GetParam();
  start();
  pno = c.text;
  layoutitems();
  EXPECT_EQ(itemcol[1], c.col1) << c.what;
  EXPECT_EQ(itemrow[1], c.row1) << c.what;
  EXPECT_EQ(itemrows[1], c.rows1) << c.what;
  EXPECT_EQ(itemcol[2], c.col2) << c.what;
  EXPECT_EQ(itemrow[2], c.row2) << c.what;
  EXPECT_EQ(itemrows[2], c.rows2) << c.what;
}

std::string sj(const char* utf8) {
  return tosjis(utf8);
}

// In the hidden-list case, #ab and cd fill columns 1 to 5, so item 2 starts in column 6. The open
// list swallows its CR LF too, which leaves #b in column 3 of the same row.
INSTANTIATE_TEST_SUITE_P(
    Items, LayoutTest,
    ::testing::Values(
        LayoutCase{"plain items", "P\r\n#a(X)\r\n#b(Y)\r\n", 1, 1, 1, 1, 2, 1},
        // "#" and 79 characters fill the row; the console wraps, then CR LF moves one more.
        LayoutCase{"a line of exactly 80 columns", "#" + std::string(79, 'a') + "(X)\r\n#b(Y)\r\n",
                   1, 0, 2, 1, 2, 1},
        LayoutCase{"a line of 79 columns", "#" + std::string(78, 'a') + "(X)\r\n#b(Y)\r\n", 1, 0, 1,
                   1, 1, 1},
        // A double-byte character that would start on column 80 moves to the next row.
        LayoutCase{"double-byte at column 80",
                   "#" + std::string(78, 'a') + sj("胸") + "(X)\r\n#b(Y)\r\n", 1, 0, 2, 1, 2, 1},
        LayoutCase{"the disease list takes no column", "#ab(" + sj("肺炎,結核") + ")cd#e(Y)\r\n", 1,
                   0, 1, 6, 0, 1},
        LayoutCase{"a form feed stored as CR goes to column 1",
                   "P\r#" + std::string(5, 'a') + "(X)\r#b(Y)\r\n", 1, 0, 1, 1, 0, 1},
        LayoutCase{"a list's bytes never count, whatever they are",
                   "#a(" + std::string(200, 'Z') + ")\r\n#b(Y)\r\n", 1, 0, 1, 1, 1, 1},
        LayoutCase{"a list left open ends at the next item", "#a(XYZ\r\n#b(Y)\r\n", 1, 0, 1, 3, 0,
                   1},
        LayoutCase{"a lone lead byte takes one column", "#\x81(X)#b(Y)", 1, 0, 1, 3, 0, 1}));

// The preamble takes row 0 and each item one row, so item 199 has 199 rows above it. Unlike
// readsymptomfile, which counts past the limit, layoutitems ends the program at item 200.
TEST_F(LayoutTest, The200thItemIsFatal) {
  start("RET");
  pno = items(199);
  layoutitems();
  EXPECT_EQ(itemrow[199], 199);
  pno = items(200);
  EXPECT_EQ(ends([] { layoutitems(); }), 1);
  EXPECT_TRUE(onscreen("k:MAXLINE over flow"));
}

}  // namespace

}  // namespace nolu
