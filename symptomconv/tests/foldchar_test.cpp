// The character folding of stage 1, row by row: every class of character inside a disease list
// and outside it, through the byte pass, with the work-file bytes and marks each one gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/sjis.h"
#include "platform/tests/testsupport.h"
#include "symptomconv/stages.h"

namespace {

using pivar::foldkind;

// A double-byte code as its two bytes.
std::string code(int c) {
  // The brace list gives the string exactly two characters, so a second byte of 00h is kept, as in
  // 8800h, which becomes 88 00.
  return std::string{char(c >> 8), char(c & 0xFF)};
}
// The codes first .. last, each as its two bytes.
std::vector<std::string> codes(int first, int last) {
  std::vector<std::string> v;
  // Both ends are included and no gap is skipped, so a range must not run over a code that folds
  // differently, such as 837Fh among the katakana.
  for (int c = first; c <= last; ++c) v.push_back(code(c));
  return v;
}
// The characters of a UTF-8 text, each in Shift-JIS; a space separates output characters that
// are more than one byte (ｶﾞ).
std::vector<std::string> chars(const std::string& utf8, bool spaced = false) {
  std::vector<std::string> v;
  std::string s = tosjis(utf8);
  for (size_t i = 0; i < s.size();) {
    // Splitting at spaces keeps ｶﾞ (B6 DE) as one entry. Two spaces in a row would add an empty
    // entry and shift all later pairs by one.
    if (spaced) {
      size_t end = s.find(' ', i);
      if (end == std::string::npos) end = s.size();
      v.push_back(s.substr(i, end - i));
      i = end + 1;
    } else {
      // A lead byte at the very end has no partner and is taken alone, which also keeps substr and
      // the step within the string.
      size_t n = sjislead(uint8_t(s[i])) && i + 1 < s.size() ? 2 : 1;
      v.push_back(s.substr(i, n));
      i += n;
    }
  }
  return v;
}
std::vector<std::string> bytes(const std::string& s) {
  std::vector<std::string> v;
  // Lead bytes are not paired here, so rows can hold bytes such as 80h or FFh one by one.
  for (char c : s) v.push_back(std::string(1, c));
  return v;
}

struct foldcase {
  const char* description;
  // Entry k of in belongs to entry k of out, and the one kind holds for the whole row.
  std::vector<std::string> in;   // characters
  std::vector<std::string> out;  // what each becomes; empty for invalid characters
  foldkind kind;
};

// What TEMP.T1 shows for one character of the kind.
std::string marked(foldkind kind, const std::string& out) {
  // Invalid characters ignore out and show a marked asterisk, while plain and widened ones share
  // the default branch because neither is marked in TEMP.T1.
  std::string y = pivar::YELLOWMARK, w = pivar::WHITEMARK;
  switch (kind) {
    case foldkind::converted:
      return y + out + w;
    case foldkind::invalid:
      return y + "*" + w;
    default:
      return out;
  }
}

// Runs the characters through stage 1 inside a list ("#(" ... ")") or outside one ("#(" ")"
// first), and compares both work files with what the kind gives.
void checkfold(const foldcase& c, bool inlist) {
  // This guards the c.out[k] below: a row whose lists differ in length stops here instead of
  // reading past the end. Invalid rows are exempt, since their out is empty and not read.
  ASSERT_TRUE(c.kind == foldkind::invalid || c.in.size() == c.out.size()) << c.description;
  std::string src, t1, t2;
  for (size_t k = 0; k < c.in.size(); ++k) {
    src += c.in[k];
    std::string out = c.kind == foldkind::invalid ? "" : c.out[k];
    t2 += out;
    // Each character gets its own pair of marks, so two converted neighbours are expected as two
    // marks, not as one around both.
    t1 += marked(c.kind, out);
  }
  // Inside a list the closing bracket is needed, because an item left open at the end counts as an
  // error. Outside, "#()" opens and closes a list first, so the row also shows that folding stops
  // at the close. The rows themselves must hold no bracket characters, which would change the
  // state.
  std::string before = inlist ? "#(" : "#()", after = inlist ? ")" : "";
  pivar::stage1result r = pivar::stage1bytes(before + src + after);
  EXPECT_EQ(r.errorcount, 0);
  EXPECT_EQ(r.t2, before + t2 + after);
  EXPECT_EQ(r.t1, before + t1 + after);
}

class FoldInList : public ::testing::TestWithParam<foldcase> {};
class FoldOutside : public ::testing::TestWithParam<foldcase> {};

TEST_P(FoldInList, WorkFilesAsTheRuleGives) {
  checkfold(GetParam(), true);
}
TEST_P(FoldOutside, WorkFilesAsTheRuleGives) {
  checkfold(GetParam(), false);
}

const char* const kKatakana =
    "ァアィイゥウェエォオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂッツヅテデトドナニヌネノ"
    "ハバパヒビピフブプヘベペホボポマミムメモャヤュユョヨラリルレロヮワヰヱヲンヴヵヶ";
// Entries pair by position with kKatakana, so both lists must change together. ヮ, ヰ, ヱ, ヵ and ヶ
// stand for themselves here, yet they belong to a converted row and so are still expected in a
// yellow mark.
const char* const kHalfWidth =
    "ｧ ｱ ｨ ｲ ｩ ｳ ｪ ｴ ｫ ｵ ｶ ｶﾞ ｷ ｷﾞ ｸ ｸﾞ ｹ ｹﾞ ｺ ｺﾞ ｻ ｻﾞ ｼ ｼﾞ ｽ ｽﾞ ｾ ｾﾞ ｿ ｿﾞ ﾀ ﾀﾞ ﾁ ﾁﾞ ｯ ﾂ ﾂﾞ ﾃ ﾃﾞ "
    "ﾄ ﾄﾞ ﾅ ﾆ ﾇ ﾈ ﾉ ﾊ ﾊﾞ ﾊﾟ ﾋ ﾋﾞ ﾋﾟ ﾌ ﾌﾞ ﾌﾟ ﾍ ﾍﾞ ﾍﾟ ﾎ ﾎﾞ ﾎﾟ ﾏ ﾐ ﾑ ﾒ ﾓ ｬ ﾔ ｭ ﾕ ｮ ﾖ ﾗ ﾘ ﾙ ﾚ ﾛ ヮ ﾜ "
    "ヰ "
    "ヱ ｦ ﾝ ｳﾞ ヵ ヶ";

// Serves any short run of ASCII characters, digits included: '0' to '9' gives ten strings.
std::vector<std::string> upper(char from, char to) {
  std::vector<std::string> v;
  for (char c = from; c <= to; ++c) v.push_back(std::string(1, c));
  return v;
}

// NEC row 10 (859Fh-85DDh) stands for A1h-DFh at double width.
std::vector<std::string> necrow10(int first, int last) {
  return codes(first, last);
}
std::vector<std::string> halfbytes(int first, int last) {
  std::vector<std::string> v;
  // The int counter holds A6h as 166 whether or not char is signed; only the stored byte is
  // narrowed.
  for (int c = first; c <= last; ++c) v.push_back(std::string(1, char(c)));
  return v;
}

// Rows expected inside a list. Letters of either width end as single-byte capitals. In NEC row 10
// the code 85AEh, the partner of B0h, is left out of the katakana rows because it becomes "-" in
// the dash row. The punctuation 859Fh to 85A3h is dropped as a whole, although the single bytes
// A4h and A5h, the partners of 85A2h and 85A3h, become "," and "-".
INSTANTIATE_TEST_SUITE_P(
    Rows, FoldInList,
    ::testing::Values(
        foldcase{"1 full width blank", chars("　"), {}, foldkind::invalid},
        foldcase{"2 full width capitals", codes(0x8260, 0x8279), upper('A', 'Z'),
                 foldkind::converted},
        foldcase{"3 full width small letters", codes(0x8281, 0x829A), upper('A', 'Z'),
                 foldkind::converted},
        foldcase{"4 every katakana", chars(kKatakana), chars(kHalfWidth, true),
                 foldkind::converted},
        foldcase{"4 no katakana at 837F", {code(0x837F)}, {}, foldkind::invalid},
        foldcase{"5 full width commas", chars("，、"), {",", ","}, foldkind::converted},
        foldcase{"6 full width digits", codes(0x824F, 0x8258), upper('0', '9'),
                 foldkind::converted},
        foldcase{"7 NEC roman numerals", codes(0x8754, 0x875D), codes(0x8754, 0x875D),
                 foldkind::plain},
        foldcase{"8 IBM roman numerals", codes(0xFA4A, 0xFA53), codes(0xFA4A, 0xFA53),
                 foldkind::plain},
        foldcase{"9 NEC digits", codes(0x854F, 0x8558), upper('0', '9'), foldkind::converted},
        foldcase{"10 dashes",
                 {code(0x815B), code(0x815C), code(0x815D), code(0x817C), code(0x854C),
                  code(0x85AE), code(0x8145)},
                 bytes("-------"),
                 foldkind::converted},
        foldcase{"11 small greek", chars("αβγψω"), chars("αβγψω"), foldkind::plain},
        foldcase{"11 capital greek", chars("ΑΒΩ"), {}, foldkind::invalid},
        foldcase{"12 NEC capitals", codes(0x8560, 0x8579), upper('A', 'Z'), foldkind::converted},
        foldcase{"13 NEC small letters", codes(0x8581, 0x859A), upper('A', 'Z'),
                 foldkind::converted},
        foldcase{"14 NEC half width katakana wo to small tsu", necrow10(0x85A4, 0x85AD),
                 halfbytes(0xA6, 0xAF), foldkind::converted},
        foldcase{"14 NEC half width katakana a to handakuten", necrow10(0x85AF, 0x85DD),
                 halfbytes(0xB1, 0xDF), foldkind::converted},
        foldcase{"14 NEC half width punctuation", necrow10(0x859F, 0x85A3), {}, foldkind::invalid},
        foldcase{"15 hiragana and kanji of both levels", chars("ぁあんうっ亜腕弌龠血"),
                 chars("ぁあんうっ亜腕弌龠血"), foldkind::plain},
        foldcase{"16 kanji after the second level", codes(0xEA9F, 0xEAA4), {}, foldkind::invalid},
        foldcase{"16 IBM extension kanji",
                 {code(0xFA5C), code(0xFB40), code(0xFC4B)},
                 {},
                 foldkind::invalid},
        foldcase{"16 NEC row 13 symbols",
                 {code(0x8740), code(0x8753), code(0x875F)},
                 {},
                 foldkind::invalid},
        foldcase{"16 full width symbols and latin punctuation",
                 chars("。．／＠！￥※〒"),
                 {},
                 foldkind::invalid},
        foldcase{"16 pairs with a byte that cannot follow a lead byte",
                 {code(0x810D), code(0x883F), code(0x887F), code(0x88FD), code(0xE02C)},
                 {},
                 foldkind::invalid},
        foldcase{
            "16 gaps inside the kanji ranges", {code(0x8900), code(0x98FD)}, {}, foldkind::invalid},
        foldcase{"single small letters", bytes("abyz"), bytes("ABYZ"), foldkind::converted},
        foldcase{"single long vowel and middle dot", bytes("\xB0\xA5"), bytes("--"),
                 foldkind::converted},
        foldcase{"single half width comma", bytes("\xA4"), bytes(","), foldkind::converted},
        foldcase{"single kept bytes", bytes("AZ09,-\xA6\xB1\xDD\xDE\xDF"),
                 bytes("AZ09,-\xA6\xB1\xDD\xDE\xDF"), foldkind::plain},
        foldcase{"single blanks and line breaks", bytes(" \t\r\n\f\x1A"), {}, foldkind::invalid},
        foldcase{
            "single punctuation", bytes("./!\"$%&'*+:;<=>?@[\\]^_`{|}~"), {}, foldkind::invalid},
        foldcase{
            "single half width brackets and stop", bytes("\xA1\xA2\xA3"), {}, foldkind::invalid},
        foldcase{"single bytes that are no character",
                 bytes("\x80\xA0\xFD\xFE\xFF\x7F"),
                 {},
                 foldkind::invalid}),
    testsupport::casename<&foldcase::description>);

// Rows expected outside a list, where most text passes unchanged. A TAB gives four spaces whatever
// its column, and a full width blank gives two, as many bytes as it had. Damaged pairs are kept
// unless the second byte is 23h, 28h or 29h, the codes of "#", "(" and ")": kept in TEMP.T2, that
// byte could be taken for a bracket by a reader going byte by byte.
INSTANTIATE_TEST_SUITE_P(
    Rows, FoldOutside,
    ::testing::Values(
        foldcase{"full width blank becomes two spaces", chars("　"), {"  "}, foldkind::widened},
        foldcase{"TAB becomes four spaces", bytes("\t"), {"    "}, foldkind::widened},
        foldcase{"full width letters digits katakana stay", chars("ＡａＺ０９ガンヴヵ"),
                 chars("ＡａＺ０９ガンヴヵ"), foldkind::plain},
        foldcase{"NEC and IBM codes stay",
                 {code(0x8560), code(0x8754), code(0xFA4A), code(0x85AE)},
                 {code(0x8560), code(0x8754), code(0xFA4A), code(0x85AE)},
                 foldkind::plain},
        foldcase{"damaged pairs stay",
                 {code(0x810D), code(0x8800), code(0x882C)},
                 {code(0x810D), code(0x8800), code(0x882C)},
                 foldkind::plain},
        foldcase{"damaged pairs that swallowed a bracket byte are dropped",
                 {code(0x8123), code(0x8828), code(0xE029)},
                 {},
                 foldkind::invalid},
        foldcase{"single bytes stay", bytes("aZ .,/\r\n\f\x1A\x80\xA0\xB0\xFF"),
                 bytes("aZ .,/\r\n\f\x1A\x80\xA0\xB0\xFF"), foldkind::plain}),
    testsupport::casename<&foldcase::description>);

TEST(FoldChar, VoicedKanaAreOneMarkAndItemTextKeepsItsKatakana) {
  // ガン in the item text stays four bytes; in the list it is ｶﾞﾝ, the voiced kana in one mark.
  pivar::stage1result r = pivar::stage1bytes(tosjis("#ガン(ガン)"));
  // Inside the list ガ becomes the two bytes B6 DE and ン the single byte DD, so four source bytes
  // shrink to three.
  EXPECT_EQ(r.t2, tosjis("#ガン(") + "\xB6\xDE\xDD)");
  std::string y = pivar::YELLOWMARK, w = pivar::WHITEMARK;
  EXPECT_EQ(r.t1, tosjis("#ガン(") + y + "\xB6\xDE" + w + y + "\xDD" + w + ")");
}

TEST(FoldChar, ListTextOfLettersAndABlank) {
  pivar::stage1result r = pivar::stage1bytes("#x(a, b)");
  // The blank leaves no byte in TEMP.T2, so the comma and B become neighbours.
  EXPECT_EQ(r.t2, "#x(A,B)");
  std::string y = pivar::YELLOWMARK, w = pivar::WHITEMARK;
  // The comma is already in its final form and stays unmarked, while the dropped blank still shows
  // as a marked asterisk in TEMP.T1.
  EXPECT_EQ(r.t1, "#x(" + y + "A" + w + "," + y + "*" + w + y + "B" + w + ")");
}

TEST(FoldChar, LikeDigitsAndLettersMeetInOneForm) {
  // Full width and NEC digits each give 012, the four forms of the letter A give AAAA, and 859Ah,
  // the last NEC small letter, gives Z.
  std::string list = tosjis("０１２") + code(0x854F) + code(0x8550) + code(0x8551) +
                     tosjis("Ａａ") + code(0x8560) + code(0x8581) + code(0x859A);
  EXPECT_EQ(pivar::stage1bytes("#(" + list + ")").t2, "#(012012AAAAZ)");
}

}  // namespace
