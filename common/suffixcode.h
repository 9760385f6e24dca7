// The suffix code: the endings 症, 病, 症候群, 腫瘍, 肉腫 and 腺腫 of a name written as short
// lower-case codes, so that disease names and category names meet in one form; and its undoing,
// which gives a coded name its written form back.
#pragma once
#include <string>

namespace common {

constexpr int SUFFIXRULES = 6;
constexpr int SUFFIXSHO = 0;      // the rule of 症, whose code is nothing
constexpr char SUFFIXMARK = '$';  // the category converter's mark of a name that lost its 症

// Applies the first rule, in the order 症, 病, 症候群, 腫瘍, 肉腫, 腺腫, whose ending s has at a
// character boundary: the ending is replaced by its code ("", "d", "sy", "tu", "sa", "ae").
// Returns the rule's number, or -1 when none applies. The caller that marks a name whose 症 was
// dropped tests for SUFFIXSHO.
int applysuffixcode(std::string& s);
// The written form of a coded name: with 症 appended when it is marked, else with the first of
// the codes "d", "sy", "tu", "sa", "ae" that ends it replaced by its ending.
std::string undosuffixcode(const std::string& name, bool marked);

}  // namespace common
