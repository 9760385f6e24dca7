// Stage 2: the line breaks completed, every row of the word table applied to the names of the
// lists (first occurrence only, at character boundaries), and text outside the lists kept.
#include <gtest/gtest.h>

#include <string>

#include "console/sjis.h"
#include "platform/tests/testsupport.h"
#include "symptomconv/stages.h"

namespace {

struct passcase {
  const char* description;
  std::string in;
  std::string out;
};

class LineBreaks : public ::testing::TestWithParam<passcase> {};
TEST_P(LineBreaks, T3AsTheRulesGive) {
  EXPECT_EQ(pivar::linebreakbytes(GetParam().in), GetParam().out);
  // In pieces of one byte the pass gives the same.
  pivar::linebreakpass pass;
  std::string out;
  for (char b : GetParam().in) {
    pass.feed(&b, 1);
    out += pass.out;
    pass.out.clear();
  }
  pass.finish();
  EXPECT_EQ(out + pass.out, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    ::testing::Values(passcase{"empty", "", ""},
                      passcase{"close at the end gets CR LF", "#a(B)", "#a(B)\r\n"},
                      passcase{"close then CR LF stays", "#a(B)\r\n", "#a(B)\r\n"},
                      passcase{"close then LF gets CR LF before it", "#a(B)\n", "#a(B)\r\n\n"},
                      passcase{"close then text", "#a(B)x#b(C)", "#a(B)\r\nx#b(C)\r\n"},
                      passcase{"lone CR gets LF", "a\rb\r", "a\r\nb\r\n"},
                      passcase{"CR LF stays", "a\r\nb", "a\r\nb"},
                      passcase{"LF alone stays", "a\nb", "a\nb"},
                      passcase{"form feed gets LF", "a\fb\f\n", "a\f\nb\f\n"},
                      passcase{"close then lone CR", "#a(B)\rx", "#a(B)\r\nx"}),
    testsupport::casename<&passcase::description>);

class ItemPass : public ::testing::TestWithParam<passcase> {};
TEST_P(ItemPass, SymptomFileAsTheRulesGive) {
  EXPECT_EQ(pivar::itembytes(tosjis(GetParam().in)), tosjis(GetParam().out));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemPass,
    ::testing::Values(
        passcase{"text outside lists unchanged", "前文,注\r\n#欝血の項(X)\r\n",
                 "前文,注\r\n#欝血の項(X)\r\n"},
        passcase{"form feed outside lists becomes CR", "a\f\nb", "a\r\nb"},
        passcase{"empty names and lists", "#a(,X,)\r\n#b()\r\n", "#a(,X,)\r\n#b()\r\n"},
        passcase{"row 1", "#(欝血)", "#(うっ血)"}, passcase{"row 2", "#(糜燗)", "#(びらん)"},
        passcase{"row 3", "#(蛋白尿)", "#(ﾀﾝﾊﾟｸ尿)"}, passcase{"row 4", "#(脳硬塞)", "#(脳梗塞)"},
        passcase{"row 5", "#(癰)", "#(よう)"},
        passcase{"row 19 the eponym guard", "#(橋本病)", "#(_橋本病)"},
        passcase{"first occurrence only", "#(橋本橋本,欝血欝血)", "#(_橋本橋本,うっ血欝血)"},
        passcase{"each name of a list", "#(欝血,蛋白,X)", "#(うっ血,ﾀﾝﾊﾟｸ,X)"}),
    testsupport::casename<&passcase::description>);

// The IBM Roman numerals FA4Ah-FA53h are the table's; the NEC ones 8754h-875Dh pass unchanged.
std::string ibm(int n) {
  return std::string{char(0xFA), char(0x4A + n - 1)};
}
std::string nec(int n) {
  return std::string{char(0x87), char(0x54 + n - 1)};
}

TEST(WordTable, RomanNumeralsRowsSixToEighteen) {
  struct {
    std::string name, want;
  } rows[] = {
      {ibm(10) + ibm(3), "13"},
      {ibm(10) + ibm(2), "12"},
      {ibm(10) + ibm(1), "11"},
      {ibm(10), "10"},
      {ibm(9), "9"},
      {ibm(8), "8"},
      {ibm(7), "7"},
      {ibm(6), "6"},
      {ibm(5), "5"},
      {ibm(4), "4"},
      {ibm(3), "3"},
      {ibm(2), "2"},
      {ibm(1), "1"},
  };
  for (auto& r : rows)
    EXPECT_EQ(pivar::itembytes("#(A" + r.name + ")"), "#(A" + r.want + ")") << r.want;
  // ⅩⅠⅠ: row 8 makes 11 of ⅩⅠ, row 18 then 1 of the other Ⅰ.
  EXPECT_EQ(pivar::itembytes("#(" + ibm(10) + ibm(1) + ibm(1) + ")"), "#(111)");
  // Ⅰ twice: the second keeps its code.
  EXPECT_EQ(pivar::itembytes("#(" + ibm(1) + ibm(1) + ")"), "#(1" + ibm(1) + ")");
  EXPECT_EQ(pivar::itembytes("#(" + nec(10) + nec(3) + ")"), "#(" + nec(10) + nec(3) + ")");
  EXPECT_EQ(pivar::itembytes(tosjis("#(欝血,") + ibm(10) + ibm(3) + ")"), tosjis("#(うっ血,13)"));
}

TEST(WordTable, OnlyAtCharacterBoundaries) {
  // 演 is 89 89: 演T血 holds the bytes 89 54 8C 8C of 欝血 from its second byte on.
  std::string name = tosjis("演T血");
  ASSERT_NE(name.find(tosjis("欝血")), std::string::npos);
  EXPECT_EQ(pivar::itembytes("#(" + name + ")"), "#(" + name + ")");
}

TEST(WordTable, NamesOfAnyLengthAreRewrittenWhole) {
  std::string longname(5000, 'A');
  std::string out = pivar::itembytes("#(" + longname + tosjis("欝血") + ")");
  EXPECT_EQ(out, "#(" + longname + tosjis("うっ血") + ")");
}

TEST(Stage2, BothPassesGiveTheSymptomFile) {
  std::string t2 = tosjis("前文\f#項目(欝血)x\r#次(") + ibm(10) + ibm(3) + ")";
  EXPECT_EQ(pivar::stage2bytes(t2), tosjis("前文\r\n#項目(うっ血)\r\nx\r\n#次(13)\r\n"));
}

}  // namespace
