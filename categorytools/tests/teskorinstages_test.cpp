// TESKORIN's stages on bytes: the cleaning and the line syntax of convert1, the folding of
// convert2, and the names of convert3 (suffix codes, word table, repeats).
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "categorytools/teskorin.h"
#include "console/sjis.h"
#include "platform/tests/testsupport.h"

using namespace teskorin;

namespace {

// Both sequences begin with 0, which resets earlier attributes, then set bold on a black
// background; they differ in the last code, 31 for red and 37 for white. WHITE therefore switches
// back to white text, not to the terminal's default. These must stay above ADDED, because
// constants in one source file are initialised from top to bottom and ADDED is built from them.
const std::string RED = "\x1b[0;1;40;31m", WHITE = "\x1b[0;1;40;37m";
// The red "/" that convert1 adds to a line without its final "/".
const std::string ADDED = RED + "/" + WHITE;

// Needed where the repeated unit has several bytes, since the std::string fill constructor repeats
// a single character. A count of zero or less gives an empty string.
std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += s;
  return out;
}

// --- convert1, first pass ---

struct bytecase {
  // The instantiations hand this member to testsupport::casename as their name generator.
  // GoogleTest demands unique test names within a suite, so keep labels distinct there.
  const char* label;
  // Raw Shift-JIS bytes, compared exactly. Both the CleanSource and the FoldText suites use this
  // struct.
  std::string in, out;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to live in the same
// namespace as the struct. Without it a failing case would be shown as a dump of the object's
// bytes.
void PrintTo(const bytecase& c, std::ostream* os) {
  *os << c.label;
}

class CleanSource : public ::testing::TestWithParam<bytecase> {};

TEST_P(CleanSource, SourceGivesTemT1) {
  EXPECT_EQ(cleansource(GetParam().in), GetParam().out);
}

// Literals are split after a hex escape when a hex digit follows, because "\xA0C" would be read as
// one escape. In the lead-byte case, 81h takes the asterisk as its second byte, so the text does
// not end there; the blank is cut; 82h takes the CR, which leaves a lone LF that becomes CR LF.
// The result is 82 0D 0D 0A. The 1200 lone line ends grow from 1200 to 2400 bytes, so output can
// be longer than input.
INSTANTIATE_TEST_SUITE_P(
    Convert1, CleanSource,
    ::testing::Values(bytecase{"blanks A0h full-width blanks and TABs cut",
                               "/A B\xA0"
                               "C\x81\x40"
                               "D\tE/\r\n",
                               "/ABCDE/\r\n"},
                      bytecase{"form feed cut, and an LF right after it",
                               "/A/\f\n/B/\f\r\n/C\f/\r\n", "/A//B/\r\n/C/\r\n"},
                      bytecase{"full-width and NEC slash and hash made ASCII",
                               "\x81\x5E"
                               "A\x85\x4E"
                               "B\x81\x94"
                               "c\x85\x42\r\n",
                               "/A/B#c#\r\n"},
                      bytecase{"full-width equals sign stays a character", tosjis("/A＝B/\r\n"),
                               tosjis("/A＝B/\r\n")},
                      bytecase{"CR LF, lone CR and lone LF all end lines as CR LF",
                               "/A/\r\n/B/\r/C/\n/D/\n\n", "/A/\r\n/B/\r\n/C/\r\n/D/\r\n\r\n"},
                      bytecase{"LF CR is two line ends", "/A/\n\r/B/", "/A/\r\n\r\n/B/"},
                      bytecase{"CR at the very end", "/A/\r", "/A/\r\n"},
                      bytecase{"form feed at the very end", "/A/\r\n\f", "/A/\r\n"},
                      bytecase{"asterisk ends the text", "/A/\r\n*/B/\r\n", "/A/\r\n"},
                      bytecase{"asterisk inside a line ends it too", "/A/*B/\r\n", "/A/"},
                      bytecase{"full-width asterisk does not end the text",
                               tosjis("/A＊/\r\n/B/\r\n"), tosjis("/A＊/\r\n/B/\r\n")},
                      bytecase{"the byte after a lead byte is its second byte whatever it is",
                               "/\x81* \x82\r\n/B/\r\n", "/\x81*\x82\r\r\n/B/\r\n"},
                      bytecase{"a lead byte without its second byte at the end is dropped",
                               "/A/\r\n\x88", "/A/\r\n"},
                      bytecase{"half-width katakana and other bytes pass", "/\xB6\xDE=\x1A$/\r\n",
                               "/\xB6\xDE=\x1A$/\r\n"},
                      bytecase{"a text of lone line ends becomes twice as long",
                               std::string(600, '\n') + std::string(600, '\r'),
                               repeated("\r\n", 1200)},
                      bytecase{"lone line ends after blanks that were cut",
                               repeated("   \t", 300) + repeated("A\n", 300),
                               repeated("A\r\n", 300)}),
    testsupport::casename<&bytecase::label>);

// --- convert1, second pass ---

struct linecase {
  const char* label;
  // Input, plain result and coloured result. In these cases t22 is t2 with each added slash
  // wrapped in the RED and WHITE sequences, so a change to one expectation usually needs the same
  // change in the other.
  std::string t1, t2, t22;
  // Number of slashes that had to be supplied, not the number of lines: "/A/B", "/C" gives 2,
  // while a collapsed run such as "/A/B///" gives 0.
  int added;
};

void PrintTo(const linecase& c, std::ostream* os) {
  *os << c.label;
}

class CheckLines : public ::testing::TestWithParam<linecase> {};

TEST_P(CheckLines, TemT1GivesTemT2AndTemT22) {
  const linecase& c = GetParam();
  // One call yields all three results, and the checks are EXPECT rather than ASSERT, so a failing
  // case reports each result that differs.
  linecheck r = checklines(c.t1);
  EXPECT_EQ(r.t2, c.t2);
  EXPECT_EQ(r.t22, c.t22);
  EXPECT_EQ(r.added, c.added);
}

// After a closing "#", bytes are skipped up to the next "/", line break included. That is why
// "/A/B/#note#", CR LF, "/C/" becomes "/A/B//C/", and why in "#x#y#z" the later "#" opens no new
// comment. The slash is added in front of the CR, and a CR without LF gets none: 700 bare CRs give
// 1400 bytes in t2 and, at 25 bytes for ADDED plus the CR, 18200 in t22.
INSTANTIATE_TEST_SUITE_P(
    Convert1, CheckLines,
    ::testing::Values(
        linecase{"well-formed lines pass", "/A/B/\r\n//C=D/\r\n", "/A/B/\r\n//C=D/\r\n",
                 "/A/B/\r\n//C=D/\r\n", 0},
        linecase{"an empty line becomes a red slash", "/A/\r\n\r\n/B/\r\n", "/A/\r\n/\r\n/B/\r\n",
                 "/A/\r\n" + ADDED + "\r\n/B/\r\n", 1},
        linecase{"a missing final slash is added in red", "/A/B\r\n/C\r\n", "/A/B/\r\n/C/\r\n",
                 "/A/B" + ADDED + "\r\n/C" + ADDED + "\r\n", 2},
        linecase{"a run of slashes before CR collapses to one", "/A/B///\r\n", "/A/B/\r\n",
                 "/A/B/\r\n", 0},
        linecase{"leading slashes and runs inside a line stay", "//A/\r\n/A//B/\r\n",
                 "//A/\r\n/A//B/\r\n", "//A/\r\n/A//B/\r\n", 0},
        linecase{"a run longer than nineteen slashes stays whole",
                 "/A" + std::string(25, '/') + "B/\r\n", "/A" + std::string(25, '/') + "B/\r\n",
                 "/A" + std::string(25, '/') + "B/\r\n", 0},
        linecase{"a comment line vanishes with its line break", "/A/\r\n#note#\r\n/B/\r\n",
                 "/A/\r\n/B/\r\n", "/A/\r\n/B/\r\n", 0},
        linecase{"a comment after the final slash joins the next line", "/A/B/#note#\r\n/C/\r\n",
                 "/A/B//C/\r\n", "/A/B//C/\r\n", 0},
        linecase{"what follows a comment up to the next slash is dropped", "/A/#x#y#z\r\nw/B/\r\n",
                 "/A//B/\r\n", "/A//B/\r\n", 0},
        linecase{"a comment that is never closed removes the rest", "/A/\r\n#open\r\n/B/\r\n",
                 "/A/\r\n", "/A/\r\n", 0},
        linecase{"a last line without its line end keeps its last name", "/A/\r\n/B/C/",
                 "/A/\r\n/B/C/\r\n", "/A/\r\n/B/C/\r\n", 0},
        linecase{"a last line without final slash and line end", "/A/\r\n/B/C", "/A/\r\n/B/C/\r\n",
                 "/A/\r\n/B/C" + ADDED + "\r\n", 1},
        linecase{"a last line cut by an open comment keeps its names", "/A/B/#open", "/A/B/\r\n",
                 "/A/B/\r\n", 0},
        linecase{"slashes alone at the end make no line", "/A/\r\n//", "/A/\r\n", "/A/\r\n", 0},
        linecase{"an empty text stays empty", "", "", "", 0},
        linecase{"a text of CRs alone gives a red slash on every line", std::string(700, '\r'),
                 repeated("/\r", 700), repeated(ADDED + "\r", 700), 700},
        linecase{"a text of one byte gives a whole line", "A", "A/\r\n", "A" + ADDED + "\r\n", 1}),
    testsupport::casename<&linecase::label>);

// --- convert2 ---

class FoldText : public ::testing::TestWithParam<bytecase> {};

// Shares bytecase with CleanSource but needs its own fixture class, since parameter sets are bound
// to a suite by the fixture's name.
TEST_P(FoldText, TemT2GivesTemT3) {
  EXPECT_EQ(foldtext(GetParam().in), GetParam().out);
}

// The row-10 kana shown here land two above their second byte: 85A4h gives A6h and 85DDh gives
// DFh. By the same step 85AEh would give B0h, the half-width long-vowel mark, but both of those
// fold on to "-" with the rest of the dash family, so the nine inputs there yield nine hyphens.
INSTANTIATE_TEST_SUITE_P(
    Convert2, FoldText,
    ::testing::Values(
        bytecase{"every form of ABC",
                 tosjis("/ａｂｃ/ＡＢＣ/abc/") + "\x85\x60\x85\x61\x85\x62/" +
                     "\x85\x81\x85\x82\x85\x83/",
                 "/ABC/ABC/ABC/ABC/ABC/"},
        bytecase{"NEC row-9 Z and z", "\x85\x79\x85\x9A", "ZZ"},
        bytecase{"full-width and NEC digits", tosjis("０９") + "\x85\x4F\x85\x58", "0909"},
        bytecase{"the dash family", tosjis("ー―‐－・") + "\x85\x4C\x85\xAE\xB0\xA5", "---------"},
        bytecase{"full-width equals sign and other symbols stay", tosjis("＝％（Ω"),
                 tosjis("＝％（Ω")},
        bytecase{"Roman numeral three stays in both forms", "\x87\x56\xFA\x4C", "\x87\x56\xFA\x4C"},
        bytecase{"Greek small letters kanji and hiragana stay", tosjis("αω頭痛うつ"),
                 tosjis("αω頭痛うつ")},
        bytecase{"NEC row-10 kana become single bytes", "\x85\xA4\x85\xAD\x85\xAF\x85\xDD",
                 "\xA6\xAF\xB1\xDF"},
        bytecase{"separators markers and line ends are copied", "/A=B$/\r\n", "/A=B$/\r\n"},
        bytecase{"half-width katakana pass", "\xB6\xDE\xDD", "\xB6\xDE\xDD"},
        bytecase{"a lead byte at the very end is dropped", "/A/\r\n\x88", "/A/\r\n"},
        bytecase{"no character at 837Fh stays", "\x83\x7F", "\x83\x7F"}),
    testsupport::casename<&bytecase::label>);

// Every full-width katakana against the listing of its half-width form, in code order.
TEST(FoldText, EveryKatakana) {
  // Voiced and semi-voiced kana turn into two bytes, the base letter and its mark, so their length
  // stays two. ヮ, ヰ, ヱ, ヵ and ヶ have no half-width form and are expected back unchanged.
  const char* const listing[][2] = {
      {"ァ", "ｧ"},  {"ア", "ｱ"},  {"ィ", "ｨ"},  {"イ", "ｲ"},  {"ゥ", "ｩ"},  {"ウ", "ｳ"},
      {"ェ", "ｪ"},  {"エ", "ｴ"},  {"ォ", "ｫ"},  {"オ", "ｵ"},  {"カ", "ｶ"},  {"ガ", "ｶﾞ"},
      {"キ", "ｷ"},  {"ギ", "ｷﾞ"}, {"ク", "ｸ"},  {"グ", "ｸﾞ"}, {"ケ", "ｹ"},  {"ゲ", "ｹﾞ"},
      {"コ", "ｺ"},  {"ゴ", "ｺﾞ"}, {"サ", "ｻ"},  {"ザ", "ｻﾞ"}, {"シ", "ｼ"},  {"ジ", "ｼﾞ"},
      {"ス", "ｽ"},  {"ズ", "ｽﾞ"}, {"セ", "ｾ"},  {"ゼ", "ｾﾞ"}, {"ソ", "ｿ"},  {"ゾ", "ｿﾞ"},
      {"タ", "ﾀ"},  {"ダ", "ﾀﾞ"}, {"チ", "ﾁ"},  {"ヂ", "ﾁﾞ"}, {"ッ", "ｯ"},  {"ツ", "ﾂ"},
      {"ヅ", "ﾂﾞ"}, {"テ", "ﾃ"},  {"デ", "ﾃﾞ"}, {"ト", "ﾄ"},  {"ド", "ﾄﾞ"}, {"ナ", "ﾅ"},
      {"ニ", "ﾆ"},  {"ヌ", "ﾇ"},  {"ネ", "ﾈ"},  {"ノ", "ﾉ"},  {"ハ", "ﾊ"},  {"バ", "ﾊﾞ"},
      {"パ", "ﾊﾟ"}, {"ヒ", "ﾋ"},  {"ビ", "ﾋﾞ"}, {"ピ", "ﾋﾟ"}, {"フ", "ﾌ"},  {"ブ", "ﾌﾞ"},
      {"プ", "ﾌﾟ"}, {"ヘ", "ﾍ"},  {"ベ", "ﾍﾞ"}, {"ペ", "ﾍﾟ"}, {"ホ", "ﾎ"},  {"ボ", "ﾎﾞ"},
      {"ポ", "ﾎﾟ"}, {"マ", "ﾏ"},  {"ミ", "ﾐ"},  {"ム", "ﾑ"},  {"メ", "ﾒ"},  {"モ", "ﾓ"},
      {"ャ", "ｬ"},  {"ヤ", "ﾔ"},  {"ュ", "ｭ"},  {"ユ", "ﾕ"},  {"ョ", "ｮ"},  {"ヨ", "ﾖ"},
      {"ラ", "ﾗ"},  {"リ", "ﾘ"},  {"ル", "ﾙ"},  {"レ", "ﾚ"},  {"ロ", "ﾛ"},  {"ヮ", "ヮ"},
      {"ワ", "ﾜ"},  {"ヰ", "ヰ"}, {"ヱ", "ヱ"}, {"ヲ", "ｦ"},  {"ン", "ﾝ"},  {"ヴ", "ｳﾞ"},
      {"ヵ", "ヵ"}, {"ヶ", "ヶ"},
  };
  // The codes 8340h to 8396h span 87 values; leaving out 837Fh gives 86 rows, which is 8396h minus
  // 8340h. A row lost or doubled in the listing stops the test here.
  ASSERT_EQ(std::size(listing), size_t(0x8396 - 0x8340));  // 837Fh is no character
  std::string in, want;
  for (auto& row : listing) {
    std::string full = tosjis(row[0]);
    // Guards the listing itself: a half-width letter or a two-character entry typed in the left
    // column would otherwise blur what is being tested.
    ASSERT_EQ(full.size(), 2u) << row[0];
    in += full + "/";
    // The slash keeps neighbouring entries apart, so a mismatch in the joined text can be traced
    // to its row.
    want += tosjis(row[1]) + "/";
  }
  EXPECT_EQ(foldtext(in), want);
}

// --- convert3 ---

struct namecase {
  const char* label;
  // In these cases t44 is conv without the "$" marker and with repeated names in red. The repeats
  // string holds names in their t3 spelling, before suffix codes, each followed by a full-width
  // slash.
  std::string t3, conv, t44, repeats;
  // Distinct names, compared as they stand in t44: 頭痛症 and 頭痛 together count 1. A name that is
  // only 症 still counts, although nothing of it is left there, whereas empty lines count 0.
  int count;
};

void PrintTo(const namecase& c, std::ostream* os) {
  *os << c.label;
}

class ConvertNames : public ::testing::TestWithParam<namecase> {};

TEST_P(ConvertNames, TemT3GivesTheConvertedFileTemT44AndTheRepeats) {
  const namecase& c = GetParam();
  namesresult r = convertnames(c.t3);
  EXPECT_EQ(r.conv, c.conv);
  EXPECT_EQ(r.t44, c.t44);
  EXPECT_EQ(r.repeats, c.repeats);
  EXPECT_EQ(r.count, c.count);
}

// The IBM Roman numerals three and thirteen, and the NEC three.
const std::string IBM3 = "\xFA\x4C", IBM13 = "\xFA\x53\xFA\x4C", NEC3 = "\x87\x56";

// One ending is coded per name: 病症 becomes 病$, and the 病 now at the end is not turned into "d".
// The boundary case holds 8FC7h, the bytes of 症, but 8Fh is the second byte of 818Fh there, so a
// plain byte comparison would match wrongly. The word table runs on the coded name: 橋本病 becomes
// 橋本d, then _橋本d. IBM13 contains IBM3, so the pair has to be recognised as a whole to give 13;
// replacing the inner three first would strand the ten.
INSTANTIATE_TEST_SUITE_P(
    Convert3, ConvertNames,
    ::testing::Values(
        namecase{"every suffix code",
                 tosjis("/頭痛症/胃病/肝腎症候群/脳腫瘍/骨肉腫/大腸腺腫/ﾘﾝﾊﾟ腫/\r\n"),
                 tosjis("/頭痛$/胃d/肝腎sy/脳tu/骨sa/大腸ae/ﾘﾝﾊﾟ腫/\r\n"),
                 tosjis("/頭痛/胃d/肝腎sy/脳tu/骨sa/大腸ae/ﾘﾝﾊﾟ腫/\r\n"), "", 7},
        namecase{"a name that is only the ending", tosjis("/症/病/腫瘍/\r\n"), "/$/d/tu/\r\n",
                 "//d/tu/\r\n", "", 3},
        namecase{"only the first ending that matches", tosjis("/症候群症/病症/\r\n"),
                 tosjis("/症候群$/病$/\r\n"), tosjis("/症候群/病/\r\n"), "", 2},
        namecase{"an ending only at a character boundary", "/\x81\x8F\xC7/\r\n",
                 "/\x81\x8F\xC7/\r\n", "/\x81\x8F\xC7/\r\n", "", 1},
        namecase{"the word table",
                 tosjis("/欝血/糜燗/蛋白尿/硬塞/癰/") + IBM3 + tosjis("型/") + IBM13 +
                     tosjis("因子/") + NEC3 + tosjis("型/\r\n"),
                 tosjis("/うっ血/びらん/ﾀﾝﾊﾟｸ尿/梗塞/よう/3型/13因子/") + NEC3 + tosjis("型/\r\n"),
                 tosjis("/うっ血/びらん/ﾀﾝﾊﾟｸ尿/梗塞/よう/3型/13因子/") + NEC3 + tosjis("型/\r\n"),
                 "", 8},
        namecase{"the word table after the suffix code", tosjis("/橋本病/欝血症/橋本橋本/\r\n"),
                 tosjis("/_橋本d/うっ血$/_橋本橋本/\r\n"), tosjis("/_橋本d/うっ血/_橋本橋本/\r\n"),
                 "", 3},
        namecase{"a name with and without 症 is one name", tosjis("/頭痛症/\r\n/頭痛/\r\n"),
                 tosjis("/頭痛$/\r\n/頭痛/\r\n"),
                 tosjis("/頭痛/\r\n/") + RED + tosjis("頭痛") + WHITE + "/\r\n", tosjis("頭痛／"),
                 1},
        namecase{"a repeat keeps its marker in the converted file",
                 tosjis("/頭痛/\r\n/頭痛症/\r\n"), tosjis("/頭痛/\r\n/頭痛$/\r\n"),
                 tosjis("/頭痛/\r\n/") + RED + tosjis("頭痛") + WHITE + "/\r\n", tosjis("頭痛症／"),
                 1},
        namecase{"one child under two parents is counted once", "/A/X/\r\n/B/X/\r\n",
                 "/A/X/\r\n/B/X/\r\n", "/A/X/\r\n/B/" + RED + "X" + WHITE + "/\r\n", tosjis("X／"),
                 3},
        namecase{"every repeat is listed as read", tosjis("/A/A=A/\r\n/胃病/胃病/\r\n"),
                 tosjis("/A/A=A/\r\n/胃d/胃d/\r\n"),
                 "/A/" + RED + "A" + WHITE + "=" + RED + "A" + WHITE + tosjis("/\r\n/胃d/") + RED +
                     tosjis("胃d") + WHITE + "/\r\n",
                 tosjis("A／A／胃病／"), 2},
        namecase{"empty lines add nothing", "/\r\n/\r\n", "/\r\n/\r\n", "/\r\n/\r\n", "", 0},
        namecase{"a name before the first slash counts", "X/A/\r\n", "X/A/\r\n", "X/A/\r\n", "", 2},
        namecase{"a name left open at the end is dropped", "/A/B", "/A/", "/A/", "", 1}),
    testsupport::casename<&namecase::label>);

// Far more names than the set of distinct names starts with room for: every repeat is still
// found, wherever it falls among the others.
TEST(ConvertNames, RepeatsAmongThousandsOfShortNames) {
  std::string t3, repeats;
  for (int k = 0; k < 3000; ++k) t3 += "/" + std::to_string(k) + "/\r\n";
  // Walks down through 2999, 2992 and so on to 3, which makes 429 repeats. They arrive in the
  // opposite order to the first pass, so the expected list also proves that repeats are reported
  // in reading order.
  for (int k = 2999; k >= 0; k -= 7) {
    t3 += "/" + std::to_string(k) + "/\r\n";
    repeats += std::to_string(k) + tosjis("／");
  }
  namesresult r = convertnames(t3);
  // The 429 repeats must leave the count at the 3000 distinct names.
  EXPECT_EQ(r.count, 3000);
  EXPECT_EQ(r.repeats, repeats);
  // Names made of digits match no ending and no table word, so the converted text equals the
  // input, with the repeats kept in place.
  EXPECT_EQ(r.conv, t3);
}

}  // namespace
