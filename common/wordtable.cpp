// The word table and its rewriting of names.
#include "common/wordtable.h"

#include <cstring>

#include "console/sjis.h"

namespace common {

// The Roman numerals are the IBM codes FA4Ah-FA53h; the NEC codes 8754h-875Dh are not rewritten.
// ⅩⅢ, ⅩⅡ and ⅩⅠ stand before Ⅹ, Ⅲ, Ⅱ and Ⅰ so that a two-character numeral becomes one number.
const wordrow wordtable[WORDROWS + 1] = {
    {"\x89\x54\x8C\x8C", "\x82\xA4\x82\xC1\x8C\x8C"},  //  1 欝血 -> うっ血
    {"\xE2\xF4\xE0\x93", "\x82\xD1\x82\xE7\x82\xF1"},  //  2 糜燗 -> びらん
    {"\x92\x60\x94\x92", "\xC0\xDD\xCA\xDF\xB8"},      //  3 蛋白 -> ﾀﾝﾊﾟｸ (half-width)
    {"\x8D\x64\x8D\xC7", "\x8D\x5B\x8D\xC7"},          //  4 硬塞 -> 梗塞
    {"\xE1\x9E", "\x82\xE6\x82\xA4"},                  //  5 癰 -> よう
    {"\xFA\x53\xFA\x4C", "13"},                        //  6 ⅩⅢ -> 13
    {"\xFA\x53\xFA\x4B", "12"},                        //  7 ⅩⅡ -> 12
    {"\xFA\x53\xFA\x4A", "11"},                        //  8 ⅩⅠ -> 11
    {"\xFA\x53", "10"},                                //  9 Ⅹ -> 10
    {"\xFA\x52", "9"},                                 // 10 Ⅸ -> 9
    {"\xFA\x51", "8"},                                 // 11 Ⅷ -> 8
    {"\xFA\x50", "7"},                                 // 12 Ⅶ -> 7
    {"\xFA\x4F", "6"},                                 // 13 Ⅵ -> 6
    {"\xFA\x4E", "5"},                                 // 14 Ⅴ -> 5
    {"\xFA\x4D", "4"},                                 // 15 Ⅳ -> 4
    {"\xFA\x4C", "3"},                                 // 16 Ⅲ -> 3
    {"\xFA\x4B", "2"},                                 // 17 Ⅱ -> 2
    {"\xFA\x4A", "1"},                                 // 18 Ⅰ -> 1
    {"\x8B\xB4\x96\x7B", "_\x8B\xB4\x96\x7B"},         // 19 橋本 -> _橋本 (the eponym guard)
    {"-99", ""},                                       // end of the table
};

void replacewords(std::string& s) {
  for (const wordrow* row = wordtable; std::strcmp(row->written, "-99") != 0; ++row) {
    std::string written = row->written;
    size_t at = sjisfind(s, written);
    if (at != std::string::npos) s.replace(at, written.size(), row->replacement);
  }
}

}  // namespace common
