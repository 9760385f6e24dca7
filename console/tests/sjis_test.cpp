// Shift-JIS string routines and the literal conversion.
#include "console/sjis.h"

#include <gtest/gtest.h>

TEST(Sjis, FindOnlyAtCharacterBoundaries) {
  // 表 is 95 5C: its trail byte must not be found as a "\".
  std::string hay = tosjis("表\\x");
  EXPECT_EQ(sjisfind(hay, "\\"), 2u);
  // ア (83 41) holds "A" as its trail byte.
  EXPECT_EQ(sjisfind(tosjis("アA"), "A"), 2u);
  EXPECT_EQ(sjisfind(tosjis("肝炎症"), tosjis("症")), 4u);
  EXPECT_EQ(sjisfind(tosjis("肝炎"), tosjis("症")), std::string::npos);
}

TEST(Sjis, ReverseKeepsDoubleByteCharactersWhole) {
  EXPECT_EQ(sjisreverse(tosjis("頭痛症")), tosjis("症痛頭"));
  EXPECT_EQ(sjisreverse(tosjis("aア1")), tosjis("1アa"));
  EXPECT_EQ(sjisreverse(""), "");
}

TEST(Sjis, AppendAndCutNeverSplitACharacter) {
  std::string s = "ab";
  sjisappend(s, tosjis("漢字"), 3);
  EXPECT_EQ(s, "ab" + tosjis("漢"));
  EXPECT_EQ(sjiscut(tosjis("ABCDE前"), 6), "ABCDE");
  std::string t = "x";
  sjisappendchars(t, tosjis("a漢字b"), 3);
  EXPECT_EQ(t, "x" + tosjis("a漢字"));
  sjisappendchars(t, "\x8a", 5);  // a lead byte at the end stays one byte
  EXPECT_EQ(t, "x" + tosjis("a漢字") + "\x8a");
  EXPECT_EQ(sjiscut(tosjis("前項次項"), 6), tosjis("前項次"));
}

TEST(Sjis, CharacterClasses) {
  EXPECT_TRUE(ishiragana(0x82A0));   // あ
  EXPECT_FALSE(ishiragana(0x8340));  // ァ
  EXPECT_TRUE(iskatakana(0x8340));
  EXPECT_FALSE(iskatakana(0x837F));
  EXPECT_TRUE(iskanji1(0x889F));  // 亜
  EXPECT_FALSE(iskanji1(0x989F));
  EXPECT_TRUE(iskanji2(0x989F));
  EXPECT_TRUE(iskanji2(0xEA9E));
}

TEST(Sjis, LiteralsBecomeShiftJisBytes) {
  EXPECT_EQ(std::string("終了"_sj), "\x8f\x49\x97\xb9");
  EXPECT_EQ(std::string("何かのキーを押して下さい."_sj).size(), 25u);
  EXPECT_EQ(std::string("ｼﾌﾄJIS"_sj), "\xbc\xcc\xc4JIS");
  EXPECT_EQ(tosjis("〜"), "\x81\x60");  // the wave dash in either Unicode form
  EXPECT_EQ(tosjis("～"), "\x81\x60");
  EXPECT_EQ(toutf8(tosjis("病名①Ⅰ")), "病名①Ⅰ");
}

TEST(Sjis, TheThreeCharacterLengthRules) {
  // A lead byte at the end, and a lead byte before a byte that is no trail byte (0A).
  std::string s = "a\x88\x9F\x88\x0A\x88";
  EXPECT_EQ(sjisleadlen(uint8_t(s[1])), 2u);
  EXPECT_EQ(sjisleadlen(uint8_t(s[5])), 2u);  // even at the end
  EXPECT_EQ(sjisleadlen('a'), 1u);
  EXPECT_EQ(sjischarlen(s, 1), 2u);
  EXPECT_EQ(sjischarlen(s, 3), 2u);  // any byte after a lead byte
  EXPECT_EQ(sjischarlen(s, 5), 1u);  // a lead byte at the end stands alone
  EXPECT_EQ(sjisunit(s.c_str() + 1), 2);
  EXPECT_EQ(sjisunit(s.c_str() + 3), 1);  // 0A is no trail byte
  EXPECT_EQ(sjisunit(s.c_str() + 5), 1);  // nor the terminating NUL
}

TEST(Sjis, EndsByCharacterAndTheCharactersOfAText) {
  EXPECT_TRUE(endsbychar(tosjis("頭痛症"), tosjis("症")));
  EXPECT_TRUE(endsbychar(tosjis("表\\"), "\\"));
  EXPECT_FALSE(endsbychar(tosjis("表"), "\\"));  // 95 5C: the 5C is a trail byte
  EXPECT_FALSE(endsbychar("", "\\"));
  EXPECT_TRUE(endsbychar("abc", ""));
  EXPECT_EQ(sjischars(tosjis("a表b")), (std::vector<std::string>{"a", tosjis("表"), "b"}));
  EXPECT_EQ(sjischars("x\x88"), (std::vector<std::string>{"x", "\x88"}));
  EXPECT_TRUE(sjischars("").empty());
}
