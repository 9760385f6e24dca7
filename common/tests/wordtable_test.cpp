// The word table: every row, the end row, first occurrence only, character boundaries, the order
// of the rows and the growth of a name.
#include "common/wordtable.h"

#include <gtest/gtest.h>

#include <string>

#include "console/sjis.h"

namespace {

struct WordCase {
  const char* what;         // the row in readable form
  std::string written;      // its bytes, as the code chart gives them
  std::string replacement;  // its bytes
};

// Every row in table order, with the bytes written out independently of the table.
const WordCase rows[common::WORDROWS] = {
    {"欝血 -> うっ血", "\x89\x54\x8C\x8C", "\x82\xA4\x82\xC1\x8C\x8C"},
    {"糜燗 -> びらん", "\xE2\xF4\xE0\x93", "\x82\xD1\x82\xE7\x82\xF1"},
    {"蛋白 -> ﾀﾝﾊﾟｸ", "\x92\x60\x94\x92", "\xC0\xDD\xCA\xDF\xB8"},
    {"硬塞 -> 梗塞", "\x8D\x64\x8D\xC7", "\x8D\x5B\x8D\xC7"},
    {"癰 -> よう", "\xE1\x9E", "\x82\xE6\x82\xA4"},
    {"XIII -> 13", "\xFA\x53\xFA\x4C", "\x31\x33"},
    {"XII -> 12", "\xFA\x53\xFA\x4B", "\x31\x32"},
    {"XI -> 11", "\xFA\x53\xFA\x4A", "\x31\x31"},
    {"X -> 10", "\xFA\x53", "\x31\x30"},
    {"IX -> 9", "\xFA\x52", "\x39"},
    {"VIII -> 8", "\xFA\x51", "\x38"},
    {"VII -> 7", "\xFA\x50", "\x37"},
    {"VI -> 6", "\xFA\x4F", "\x36"},
    {"V -> 5", "\xFA\x4E", "\x35"},
    {"IV -> 4", "\xFA\x4D", "\x34"},
    {"III -> 3", "\xFA\x4C", "\x33"},
    {"II -> 2", "\xFA\x4B", "\x32"},
    {"I -> 1", "\xFA\x4A", "\x31"},
    {"橋本 -> _橋本", "\x8B\xB4\x96\x7B", "\x5F\x8B\xB4\x96\x7B"},
};

TEST(WordTable, RowsAreTheseBytesInThisOrderThenTheEnd) {
  for (int k = 0; k < common::WORDROWS; ++k) {
    EXPECT_EQ(std::string(common::wordtable[k].written), rows[k].written) << rows[k].what;
    EXPECT_EQ(std::string(common::wordtable[k].replacement), rows[k].replacement) << rows[k].what;
  }
  EXPECT_STREQ(common::wordtable[common::WORDROWS].written, "-99");
}

TEST(WordTable, TheCharactersOfTheWordRowsAreTheirCp932Codes) {
  // The written forms and replacements that are not Roman numerals, checked against the code
  // set's own tables.
  const char* const words[][2] = {{"欝血", "うっ血"}, {"糜燗", "びらん"}, {"蛋白", "ﾀﾝﾊﾟｸ"},
                                  {"硬塞", "梗塞"},   {"癰", "よう"},     {"橋本", "_橋本"}};
  const int at[] = {0, 1, 2, 3, 4, 18};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(tosjis(words[k][0]), rows[at[k]].written) << words[k][0];
    EXPECT_EQ(tosjis(words[k][1]), rows[at[k]].replacement) << words[k][1];
  }
}

TEST(ReplaceWords, EveryRowRewritesItsWordInsideAName) {
  for (const WordCase& row : rows) {
    std::string s = "A" + row.written + tosjis("炎");
    common::replacewords(s);
    EXPECT_EQ(s, "A" + row.replacement + tosjis("炎")) << row.what;
  }
}

TEST(ReplaceWords, OnlyTheFirstOccurrenceOfARow) {
  std::string s = tosjis("橋本病橋本病");
  common::replacewords(s);
  EXPECT_EQ(toutf8(s), "_橋本病橋本病");
  std::string t = tosjis("欝血欝血");
  common::replacewords(t);
  EXPECT_EQ(toutf8(t), "うっ血欝血");
  std::string u = "\xFA\x4A\xFA\x4A";  // ⅠⅠ
  common::replacewords(u);
  EXPECT_EQ(u, "1\xFA\x4A");
}

TEST(ReplaceWords, OnlyAtCharacterBoundaries) {
  // 演 is 89 89: 演T血 holds the bytes of 欝血 (89 54 8C 8C) from its second byte on.
  std::string s = tosjis("演T血");
  ASSERT_EQ(s, "\x89\x89\x54\x8C\x8C");
  common::replacewords(s);
  EXPECT_EQ(s, "\x89\x89\x54\x8C\x8C");
  // A trail byte FA followed by 4A is no Ⅰ either: 88 FA 4A is a character and "J".
  std::string t = "\x88\xFA\x4A";
  common::replacewords(t);
  EXPECT_EQ(t, "\x88\xFA\x4A");
}

TEST(ReplaceWords, LaterRowsWorkOnWhatEarlierRowsLeft) {
  // ⅩⅠⅠ: row 8 makes 11 of ⅩⅠ, row 18 then 1 of the remaining Ⅰ.
  std::string s = "\xFA\x53\xFA\x4A\xFA\x4A";
  common::replacewords(s);
  EXPECT_EQ(s, "111");
  // ⅩⅢ is one number, not 10 and 3.
  std::string t = "\xFA\x53\xFA\x4C";
  common::replacewords(t);
  EXPECT_EQ(t, "13");
}

TEST(ReplaceWords, NecNumeralsAndOtherNamesPassUnchanged) {
  // The NEC codes (87 5D for Ⅹ, 87 56 for Ⅲ) are what the Unicode numerals map to.
  std::string nec = tosjis("ⅩⅢ");
  ASSERT_EQ(nec, "\x87\x5D\x87\x56");
  for (std::string s : {nec, std::string(), tosjis("肝硬変"), std::string("-99"), tosjis("鬱血")}) {
    std::string before = s;
    common::replacewords(s);
    EXPECT_EQ(s, before) << toutf8(before);
  }
}

TEST(ReplaceWords, ANameGrowsByAtMostTheTablesGrowth) {
  std::string s =
      rows[0].written + rows[1].written + rows[2].written + rows[4].written + rows[18].written;
  size_t before = s.size();
  common::replacewords(s);
  EXPECT_EQ(s.size(), before + common::WORDGROWTH);
}

}  // namespace
