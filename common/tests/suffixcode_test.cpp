// The suffix code: each rule, the order of the rules, endings by whole characters, and the
// undoing for display.
#include "common/suffixcode.h"

#include <gtest/gtest.h>

#include <string>

#include "console/sjis.h"

namespace {

struct SuffixCase {
  const char* name;  // UTF-8
  const char* coded;
  int rule;
};

TEST(SuffixCode, TheFirstMatchingRuleApplies) {
  const SuffixCase cases[] = {
      {"肝硬変症", "肝硬変", common::SUFFIXSHO},
      {"糖尿病", "糖尿d", 1},
      {"肝腎症候群", "肝腎sy", 2},  // not the 症 rule: that looks at the last character only
      {"脳腫瘍", "脳tu", 3},
      {"骨肉腫", "骨sa", 4},
      {"大腸腺腫", "大腸ae", 5},
      {"症", "", common::SUFFIXSHO},
      {"病", "d", 1},
      {"症候群", "sy", 2},
      {"血管腫", "血管腫", -1},  // 腫 alone is no ending of the table
      {"胃潰瘍", "胃潰瘍", -1},
      {"病症", "病", common::SUFFIXSHO},  // one rule only
      {"", "", -1},
  };
  for (const SuffixCase& c : cases) {
    std::string s = tosjis(c.name);
    EXPECT_EQ(common::applysuffixcode(s), c.rule) << c.name;
    EXPECT_EQ(toutf8(s), c.coded) << c.name;
  }
}

TEST(SuffixCode, EndingsAreWholeCharacters) {
  // 虚 is 8B 95 and 病 is 95 61: 虚 then "a" ends in the bytes of 病 across a boundary.
  std::string s = tosjis("虚") + "a";
  EXPECT_EQ(common::applysuffixcode(s), -1);
  EXPECT_EQ(s, tosjis("虚") + "a");
  // 件 is 8C 8F: 件ﾇ ends in the bytes of 症 (8F C7).
  std::string t = tosjis("件ﾇ");
  ASSERT_EQ(t, "\x8C\x8F\xC7");
  EXPECT_EQ(common::applysuffixcode(t), -1);
  EXPECT_EQ(t, "\x8C\x8F\xC7");
}

struct UndoCase {
  const char* coded;  // UTF-8
  bool marked;
  const char* written;
};

TEST(SuffixCode, UndoGivesTheWrittenForm) {
  const UndoCase cases[] = {
      {"頭痛", true, "頭痛症"},  {"肝d", false, "肝病"},    {"肝腎sy", false, "肝腎症候群"},
      {"脳tu", false, "脳腫瘍"}, {"骨sa", false, "骨肉腫"}, {"大腸ae", false, "大腸腺腫"},
      {"sy", false, "症候群"},   {"", true, "症"},          {"頭痛", false, "頭痛"},
      {"肝d", true, "肝d症"},  // the mark goes first: a marked name is not decoded further
  };
  for (const UndoCase& c : cases)
    EXPECT_EQ(toutf8(common::undosuffixcode(tosjis(c.coded), c.marked)), c.written) << c.coded;
}

TEST(SuffixCode, UndoOfEveryRuleGivesTheNameBack) {
  for (const char* name : {"頭痛症", "肝病", "肝腎症候群", "脳腫瘍", "骨肉腫", "大腸腺腫"}) {
    std::string s = tosjis(name);
    int rule = common::applysuffixcode(s);
    ASSERT_GE(rule, 0) << name;
    EXPECT_EQ(toutf8(common::undosuffixcode(s, rule == common::SUFFIXSHO)), name);
  }
}

TEST(SuffixCode, UndoFindsCodesOnlyAtCharacterBoundaries) {
  // ヅ is 83 64: it ends in the byte of "d", but not at a boundary.
  std::string s = tosjis("ヅ");
  ASSERT_EQ(s, "\x83\x64");
  EXPECT_EQ(common::undosuffixcode(s, false), s);
}

}  // namespace
