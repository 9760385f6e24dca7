// Every entry of GANTRIX's code tables, checked against listings written in characters rather
// than codes and, where a code moves to the same character elsewhere, against glibc's CP932.
#include <gtest/gtest.h>
#include <iconv.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "codeconv/codes.h"
#include "console/sjis.h"

using namespace gantrix;

namespace {

// The Unicode text of Shift-JIS bytes by glibc's CP932; empty when iconv finds no character.
std::u32string cp932(const std::string& bytes) {
  // The descriptor is opened on the first call and shared by the later ones. If it cannot be
  // opened, each call returns an empty text, so a test that compares two texts must also check
  // that they are not empty.
  static iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == iconv_t(-1)) return {};
  // A call with null buffers puts the shared descriptor back into its initial state, so that a
  // sequence that failed earlier cannot affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string in = bytes;
  char out[64];
  char* ip = in.data();
  char* op = out;
  size_t il = in.size(), ol = sizeof out;
  // Bytes left over count as a failure too, so a half-converted text is never returned.
  if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || il != 0) return {};
  std::u32string u;
  // iconv has moved op to the end of what it wrote. Each character is four bytes, lowest first, so
  // 00 30 00 00 becomes U+3000.
  for (char* p = out; p + 4 <= op; p += 4) {
    auto b = reinterpret_cast<const uint8_t*>(p);
    u += char32_t(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24);
  }
  return u;
}

// Lead byte first, the order in which the code stands in a text: 0x8140 gives 81 40.
std::string bytesof(uint16_t code) {
  return std::string{char(code >> 8), char(code & 0xFF)};
}

std::u32string charof(uint16_t code) {
  return cp932(bytesof(code));
}

std::string hex(uint16_t code) {
  char s[8];
  std::snprintf(s, sizeof s, "%04X", code);
  return s;
}

// The bytes a replacement writes.
std::string written(const replacement& r) {
  return std::string(reinterpret_cast<const char*>(r.b), r.n);
}

// A replacement written as the text of its result: one double-byte character is a code, other
// text its bytes.
replacement astext(const std::string& utf8) {
  // The length alone cannot tell a code from two single bytes. "平" becomes 95 BD, whose first byte
  // is a lead byte, so it is a code; "ﾐﾘ" becomes D0 D8, two half-width katakana, so it is bytes.
  std::string s = tosjis(utf8);
  if (s.size() == 2 && sjislead(uint8_t(s[0]))) return tocode(codeof(uint8_t(s[0]), uint8_t(s[1])));
  if (s.size() == 1) return tobytes(uint8_t(s[0]));
  if (s.size() == 2) return tobytes(uint8_t(s[0]), uint8_t(s[1]));
  // Reached with any other length, so a listing may hold results of one to three bytes and no
  // empty text.
  return tobytes(uint8_t(s[0]), uint8_t(s[1]), uint8_t(s[2]));
}

// The valid codes of a range, in order.
std::vector<uint16_t> codes(uint16_t first, uint16_t last) {
  std::vector<uint16_t> v;
  // The counter is wider than a code, so the loop would also end for a last code of 0xFFFF, where
  // a 16-bit counter would wrap to 0. Values with an invalid trail byte are left out: 0x8540 to
  // 0x859E are 95 values but 94 codes, as 0x857F is none.
  for (unsigned c = first; c <= last; ++c)
    if (isvalidcode(uint16_t(c))) v.push_back(uint16_t(c));
  return v;
}

// --- Blank codes ---

TEST(BlankCodes, EveryBlankCodeAndNothingElse) {
  // The listing, as ranges and single codes.
  const std::vector<std::pair<uint16_t, uint16_t>> listed = {
      {0x81AD, 0x81B7}, {0x81C0, 0x81C7}, {0x81CF, 0x81D9}, {0x81E9, 0x81EF}, {0x81F8, 0x81FB},
      {0x8240, 0x824E}, {0x8259, 0x825F}, {0x827A, 0x8280}, {0x829B, 0x829E}, {0x82F2, 0x82FC},
      {0x8397, 0x839E}, {0x83B7, 0x83BE}, {0x83D7, 0x83FC}, {0x8461, 0x846F}, {0x8492, 0x849E},
      {0x84BF, 0x84FC}, {0x8776, 0x877D}, {0x879D, 0x889E}, {0x9873, 0x989E}, {0xEB9F, 0xEC9E},
      {0x8640, 0x8640}, {0x869F, 0x86A1}, {0x875E, 0x875E}, {0xEEED, 0xEEEE}};
  std::set<uint16_t> expected;
  for (auto [first, last] : listed)
    for (uint16_t c : codes(first, last)) expected.insert(c);
  // Checks the listing itself before it is used as the measure. The set holds a code once, so
  // ranges typed with an overlap or a gap would change the total.
  ASSERT_EQ(expected.size(), 664u);
  for (unsigned c = 0; c < 65536; ++c) {
    uint16_t code = uint16_t(c);
    if (!isvalidcode(code)) continue;
    // Compares in both directions: a listed code that is not recognised fails, and so does a
    // recognised code that is not listed.
    EXPECT_EQ(isblankcode(code), expected.count(code) == 1) << hex(code);
  }
  // 0x8140 is the blank that the others are unified to, so it must not count as one of them.
  EXPECT_FALSE(isblankcode(0x8140));
}

TEST(BlankCodes, NoBlankCodeHasACharacterInCp932) {
  // Without this check a missing CP932 converter would give an empty text for each code, and the
  // loop below would pass without having tested anything.
  ASSERT_EQ(charof(0x8140), U"\u3000");  // the standard blank decodes: iconv works here
  int blanks = 0;
  for (unsigned c = 0; c < 65536; ++c) {
    if (!isvalidcode(uint16_t(c)) || !isblankcode(uint16_t(c))) continue;
    ++blanks;
    EXPECT_EQ(charof(uint16_t(c)), U"") << hex(uint16_t(c));
  }
  // The total keeps the loop from passing merely because isblankcode recognised too few codes.
  EXPECT_EQ(blanks, 664);
}

// --- The count table ---

TEST(CountTable, RowsAndTheirCounters) {
  // A range of codes with the counters it adds to; the test turns each counter k into bit 1 << k.
  struct area {
    uint16_t first, last;
    std::set<counter> counters;
  };
  const std::vector<area> areas = {{0xFA40, 0xFC4B, {PC98, EPSON}}, {0x849F, 0x84BE, {PC98}},
                                   {0x81B8, 0x81FC, {PC98}},        {0xED40, 0xEEFC, {DOSV}},
                                   {0x8540, 0x85FC, {DOSV, WIN3}},  {0x8641, 0x869E, {DOSV, WIN3}},
                                   {0x86A2, 0x86ED, {DOSV, WIN3}},  {0x8740, 0x879C, {DOSV}}};
  std::map<uint16_t, uint8_t> expected;
  // The bits are joined with OR, so a code collects all its counters: 0xFA40 gets the PC98 bit and
  // the EPSON bit in one value.
  for (const area& a : areas)
    for (uint16_t c : codes(a.first, a.last))
      for (counter k : a.counters) expected[c] |= uint8_t(1 << k);
  for (unsigned c = 0; c < 65536; ++c) {
    uint16_t code = uint16_t(c);
    if (!isvalidcode(code)) continue;
    auto it = expected.find(code);
    // A code outside the areas has no entry and must give 0, so a row that reaches too far in the
    // count table fails as well.
    EXPECT_EQ(countbits(code), it == expected.end() ? 0 : it->second) << hex(code);
  }
  // Holes and edges named one by one: the codes between the areas of rows 11 and 12, those after
  // 0x86ED, and neighbours such as 0xFA3F just below 0xFA40.
  for (uint16_t c : {0x8640, 0x869F, 0x86A0, 0x86A1, 0x86EE, 0x86FC, 0x8140, 0x889F, 0xFA3F})
    EXPECT_EQ(countbits(c), 0) << hex(c);
}

// What a target converts is what pass 2 counts as not displayable there, but for the codes the
// conversions leave alone.
std::set<uint16_t> converted(const convtarget& t) {
  // Gathers the codes that the target does not keep; a dropped code therefore counts as converted.
  std::set<uint16_t> s;
  for (uint16_t c : codes(0x8140, 0xFCFC))
    if (convertcode(t, c).kind != repkind::keep) s.insert(c);
  return s;
}
std::set<uint16_t> counted(counter k) {
  std::set<uint16_t> s;
  for (uint16_t c : codes(0x8140, 0xFCFC))
    if (countbits(c) & (1 << k)) s.insert(c);
  return s;
}
// The first set is taken by value, so erasing from it leaves the caller's set as it was.
std::set<uint16_t> minus(std::set<uint16_t> a, const std::set<uint16_t>& b) {
  for (uint16_t c : b) a.erase(c);
  return a;
}

TEST(CountTable, CountsWhatEachConversionTakes) {
  // The two differences are checked separately, since the sets are not equal: nothing is converted
  // that was not counted, but three codes are counted and then kept. Those three are also in the
  // listing of blank codes above.
  EXPECT_EQ(minus(converted(dosvtarget), counted(DOSV)), std::set<uint16_t>{});
  EXPECT_EQ(minus(counted(DOSV), converted(dosvtarget)),
            (std::set<uint16_t>{0x875E, 0xEEED, 0xEEEE}));
  EXPECT_EQ(converted(win3target), counted(WIN3));
  EXPECT_EQ(minus(converted(pc98target), counted(PC98)), std::set<uint16_t>{});
  // Of JIS row 2 from 0x81B8 the 98 conversion takes 19 codes and counts all 69.
  std::set<uint16_t> row2kept = minus(counted(PC98), converted(pc98target));
  // 0x81B8 to 0x81FC are 69 codes, and row2symbol replaces 19 of them, which leaves 50. The loop
  // then shows that no code outside this range is counted and kept.
  EXPECT_EQ(row2kept.size(), 69u - 19u);
  for (uint16_t c : row2kept) EXPECT_TRUE(c >= 0x81B8 && c <= 0x81FC) << hex(c);
}

// --- The conversions, entry by entry ---

// Each table below lists its range's results in the order of its codes, as characters.
struct textrow {
  uint16_t source;
  const char* result;  // UTF-8; null: given by code below
  uint16_t code = 0;   // a result code where the character's text maps elsewhere
};

// Takes the routine as a pointer and calls it directly, so a failure points to the table and not
// to the choice of row in convertcode.
void checkrows(replacement (*routine)(uint16_t), const std::vector<textrow>& rows) {
  for (const textrow& r : rows) {
    replacement want = r.result ? astext(r.result) : tocode(r.code);
    EXPECT_EQ(routine(r.source), want) << hex(r.source);
  }
}

TEST(ConversionTables, NecSelectedKanjiAreTheSameKanjiAtIbmCodes) {
  // The NEC-selected rows and the IBM rows hold the same kanji in the same order.
  std::vector<uint16_t> nec = codes(0xED40, 0xEEEC), ibm = codes(0xFA5C, 0xFC4B);
  ASSERT_EQ(nec.size(), ibm.size());
  for (size_t k = 0; k < nec.size(); ++k) {
    EXPECT_EQ(necseltoibm(nec[k]), tocode(ibm[k])) << hex(nec[k]);
    EXPECT_EQ(ibmtonecsel(ibm[k]), tocode(nec[k])) << hex(ibm[k]);
    // Two codes unknown to CP932 would both give an empty text and compare equal, so the text is
    // first required to exist.
    EXPECT_NE(charof(nec[k]), U"") << hex(nec[k]);
    EXPECT_EQ(charof(nec[k]), charof(ibm[k])) << hex(nec[k]);
  }
}

TEST(ConversionTables, HalfWidthFormsOfRows9And10) {
  std::vector<uint16_t> ascii = codes(0x8540, 0x859E), kana = codes(0x859F, 0x85DD);
  // The sizes show that the two-byte codes and the single bytes pair off one to one: 94 for the
  // ASCII forms and 63 for the katakana.
  ASSERT_EQ(ascii.size(), size_t(0x7E - 0x21 + 1));
  ASSERT_EQ(kana.size(), size_t(0xDF - 0xA1 + 1));
  // The expected byte simply counts up, while the codes jump over 0x857F: position 62 is 0x857E
  // for 0x5F, and position 63 is 0x8580 for 0x60.
  for (size_t k = 0; k < ascii.size(); ++k)
    EXPECT_EQ(nechalfascii(ascii[k]), tobytes(uint8_t(0x21 + k))) << hex(ascii[k]);
  for (size_t k = 0; k < kana.size(); ++k)
    EXPECT_EQ(nechalfkana(kana[k]), tobytes(uint8_t(0xA1 + k))) << hex(kana[k]);
}

TEST(ConversionTables, KatakanaOfRow10) {
  // The width of the characters matters here. The first two are full-width and so expected as
  // codes; the rest are half-width and expected as one byte, or as two with the voicing mark.
  const char* results[] = {"ヰ", "ヱ", "ﾜ",  "ｶ",  "ｹ",  "ｳﾞ", "ｶﾞ", "ｷﾞ", "ｸﾞ", "ｹﾞ", "ｺﾞ",
                           "ｻﾞ", "ｼﾞ", "ｽﾞ", "ｾﾞ", "ｿﾞ", "ﾀﾞ", "ﾁﾞ", "ﾂﾞ", "ﾃﾞ", "ﾄﾞ", "ﾊﾞ",
                           "ﾊﾟ", "ﾋﾞ", "ﾋﾟ", "ﾌﾞ", "ﾌﾟ", "ﾍﾞ", "ﾍﾟ", "ﾎﾞ", "ﾎﾟ"};
  std::vector<uint16_t> src = codes(0x85DE, 0x85FC);
  // The results are matched by position, so a missing or extra entry has to stop the test before
  // the loop.
  ASSERT_EQ(src.size(), std::size(results));
  for (size_t k = 0; k < src.size(); ++k)
    EXPECT_EQ(necextkana(src[k]), astext(results[k])) << hex(src[k]);
}

TEST(ConversionTables, BracketsOfRow11) {
  // The quotes and the hyphen of ASCII are expected as single bytes, the others as two-byte codes,
  // in the order of the sources from 0x8690.
  const char* results[] = {"'",  "\"", "‘",  "“",  "〔", "〕", "〈", "〉",
                           "《", "》", "『", "』", "【", "】", "-"};
  std::vector<uint16_t> src = codes(0x8690, 0x869E);
  ASSERT_EQ(src.size(), std::size(results));
  for (size_t k = 0; k < src.size(); ++k)
    EXPECT_EQ(necbrackets(src[k]), astext(results[k])) << hex(src[k]);
}

TEST(ConversionTables, SpecialCharactersOfRow13) {
  const std::vector<textrow> rows = {
      {0x875F, "ﾐﾘ"},  {0x8760, "ｷﾛ"}, {0x8761, "cm"},  {0x8762, "m"},  {0x8763, "g"},
      {0x8764, "ﾄﾝ"},  {0x8765, "a"},  {0x8766, "ha"},  {0x8767, "l"},  {0x8768, "W"},
      {0x8769, "cal"}, {0x876A, "＄"}, {0x876B, "￠"},  {0x876C, "％"}, {0x876D, "mmb"},
      {0x876E, "p."},  {0x876F, "mm"}, {0x8770, "cm"},  {0x8771, "km"}, {0x8772, "mg"},
      {0x8773, "kg"},  {0x8774, "cc"}, {0x8775, "m^2"}, {0x877E, "平"}, {0x8780, "″"},
      {0x8781, "〃"},  {0x8783, "KK"}, {0x8785, "上"},  {0x8786, "中"}, {0x8787, "下"},
      {0x8788, "左"},  {0x8789, "右"}, {0x878B, "有"},  {0x878C, "代"}, {0x878D, "明"},
      {0x878E, "大"},  {0x878F, "昭"}, {0x8793, "∫"},   {0x8794, "Σ"},  {0x8798, "└"},
      {0x8799, "Δ"},
  };
  checkrows(necrow13, rows);
  for (uint16_t c : codes(0x8776, 0x877D)) EXPECT_EQ(necrow13(c), dropped()) << hex(c);
  // The same character at a code that DOS/V displays.
  const std::map<uint16_t, uint16_t> same = {{0x8782, 0xFA59}, {0x8784, 0xFA5A}, {0x878A, 0xFA58},
                                             {0x8790, 0x81E0}, {0x8791, 0x81DF}, {0x8792, 0x81E7},
                                             {0x8795, 0x81E3}, {0x8796, 0x81DB}, {0x8797, 0x81DA},
                                             {0x879A, 0xFA5B}, {0x879B, 0x81BF}, {0x879C, 0x81BE}};
  for (auto [src, result] : same) {
    EXPECT_EQ(necrow13(src), tocode(result)) << hex(src);
    EXPECT_NE(charof(src), U"") << hex(src);
    EXPECT_EQ(charof(src), charof(result)) << hex(src);
  }
  // The three groups together must cover the range: 41 rows, 8 dropped codes and 12 moved ones
  // make 61, which is the 62 values from 0x875F to 0x879C without 0x877F.
  EXPECT_EQ(rows.size() + 8 + same.size(), codes(0x875F, 0x879C).size());
}

TEST(ConversionTables, BoxPiecesOfRow12) {
  // Grouped by result, since several sources share one: the heavy and light variants of a piece
  // end in the same character.
  const std::vector<std::pair<const char*, std::vector<uint16_t>>> byresult = {
      {"─", {0x86A2, 0x86A6, 0x86AA}},
      {"━", {0x86A3, 0x86A7, 0x86AB}},
      {"│", {0x86A4, 0x86A8, 0x86AC}},
      {"┃", {0x86A5, 0x86A9, 0x86AD}},
      {"┌", codes(0x86AE, 0x86AF)},
      {"┏", codes(0x86B0, 0x86B1)},
      {"┐", codes(0x86B2, 0x86B3)},
      {"┓", codes(0x86B4, 0x86B5)},
      {"└", codes(0x86B6, 0x86B7)},
      {"┗", codes(0x86B8, 0x86B9)},
      {"┘", codes(0x86BA, 0x86BB)},
      {"┛", codes(0x86BC, 0x86BD)},
      {"├", {0x86BE}},
      {"┝", {0x86BF}},
      {"┠", codes(0x86C0, 0x86C2)},
      {"┣", codes(0x86C3, 0x86C5)},
      {"┤", {0x86C6}},
      {"┥", {0x86C7}},
      {"┨", codes(0x86C8, 0x86CA)},
      {"┫", codes(0x86CB, 0x86CD)},
      {"┬", {0x86CE}},
      {"┯", codes(0x86CF, 0x86D1)},
      {"┰", {0x86D2}},
      {"┳", codes(0x86D3, 0x86D5)},
      {"┴", {0x86D6}},
      {"┷", codes(0x86D7, 0x86D9)},
      {"┸", {0x86DA}},
      {"┻", codes(0x86DB, 0x86DD)},
      {"┼", {0x86DE}},
      {"┿", codes(0x86DF, 0x86E1)},
      {"╂", codes(0x86E2, 0x86E4)},
      {"╋", codes(0x86E5, 0x86ED)},
  };
  size_t n = 0;
  for (auto& [result, sources] : byresult)
    for (uint16_t c : sources) {
      ++n;
      replacement want = astext(result);
      EXPECT_EQ(necboxhalf(c), want) << hex(c);
      // Guards the listing against a look-alike character: the expected result must itself lie in
      // 0x849F-0x84BE, the box-drawing codes of JIS.
      EXPECT_TRUE(want.b[0] == 0x84 && want.b[1] >= 0x9F && want.b[1] <= 0xBE) << result;
    }
  // No code stands in two groups, so a total of 76 means that none of the range was left out.
  EXPECT_EQ(n, codes(0x86A2, 0x86ED).size());
}

TEST(ConversionTables, GraphicPiecesOfRow11) {
  std::map<uint16_t, std::string> want = {{0x8641, "｢"}, {0x8642, "｣"}};
  // Enters one result for a whole range. It goes through codes, so 0x867F gets no entry between
  // the ranges that end at 0x867E and start at 0x8680.
  auto put = [&](uint16_t first, uint16_t last, const char* s) {
    for (uint16_t c : codes(first, last)) want[c] = s;
  };
  for (auto [first, last] :
       {std::pair{0x8643, 0x8644}, {0x8647, 0x8648}, {0x864B, 0x864C}, {0x866F, 0x867E}})
    put(uint16_t(first), uint16_t(last), "-");
  for (auto [first, last] :
       {std::pair{0x8645, 0x8646}, {0x8649, 0x864A}, {0x864D, 0x864E}, {0x865F, 0x866E}})
    put(uint16_t(first), uint16_t(last), "|");
  put(0x864F, 0x865E, "･");
  put(0x8680, 0x868F, "+");
  // The range has 79 values and 78 codes. Ranges that overlapped would overwrite each other in the
  // map and make it smaller, so the size shows both gaps and overlaps.
  ASSERT_EQ(want.size(), codes(0x8641, 0x868F).size());
  for (auto& [c, s] : want) EXPECT_EQ(necgraphhalf(c), astext(s)) << hex(c);
}

TEST(ConversionTables, BoxDrawingAsSymbols) {
  // Lines, corners, tees and crosses are reduced to four symbols, so the weight and the direction
  // of a corner are lost and the conversion cannot be undone.
  const std::map<std::string, std::vector<uint16_t>> byresult = {
      {"―", {0x849F, 0x84A6, 0x84A8, 0x84AA, 0x84B1, 0x84B3, 0x84B6, 0x84B8, 0x84BB, 0x84BD}},
      {"｜", {0x84A0, 0x84A5, 0x84A7, 0x84AB, 0x84B0, 0x84B2, 0x84B5, 0x84B7, 0x84BA, 0x84BC}},
      {"・", {0x84A1, 0x84A2, 0x84A3, 0x84A4, 0x84AC, 0x84AD, 0x84AE, 0x84AF}},
      {"＋", {0x84A9, 0x84B4, 0x84B9, 0x84BE}}};
  size_t n = 0;
  for (auto& [result, sources] : byresult)
    for (uint16_t c : sources) {
      ++n;
      EXPECT_EQ(boxtosymbol(c), astext(result)) << hex(c);
      std::u32string box = charof(c);  // every source is a box-drawing character
      ASSERT_EQ(box.size(), 1u) << hex(c);
      // U+2500 to U+257F is the Unicode block of box-drawing characters, a check of the sources
      // that does not depend on the listing.
      EXPECT_TRUE(box[0] >= 0x2500 && box[0] <= 0x257F) << hex(c);
    }
  EXPECT_EQ(n, codes(0x849F, 0x84BE).size());
}

TEST(ConversionTables, SymbolsOfRow2For98) {
  // Sources as characters; results as characters, or as the NEC code of the same character.
  struct pair {
    const char* source;
    const char* result;
    // Used when result is null, and 0 otherwise.
    uint16_t same;
  };
  const std::vector<pair> pairs = {
      {"∪", nullptr, 0x879C}, {"∩", nullptr, 0x879B},  {"∧", "Λ", 0},
      {"∨", "Ｖ", 0},         {"￢", nullptr, 0xEEF9}, {"⇒", "→", 0},
      {"∠", nullptr, 0x8797}, {"⊥", nullptr, 0x8796},  {"≡", nullptr, 0x8791},
      {"≒", nullptr, 0x8790}, {"≪", "《", 0},          {"≫", "》", 0},
      {"√", nullptr, 0x8795}, {"∽", "∞", 0},           {"∝", "∞", 0},
      {"∵", nullptr, 0x879A}, {"∫", nullptr, 0x8792},  {"♯", "＃", 0},
      {"◯", "○", 0}};
  std::set<uint16_t> taken;
  for (const pair& p : pairs) {
    replacement src = astext(p.source);
    ASSERT_EQ(src.kind, repkind::code) << p.source;
    uint16_t code = codeof(src.b[0], src.b[1]);
    // The source is found from its character, and some of these characters have a second code in
    // NEC row 13. The range check makes sure that the code being tested is the one in JIS row 2,
    // such as 0x81BE for ∪ and not 0x879C.
    ASSERT_TRUE(code >= 0x81B8 && code <= 0x81FC) << p.source;
    taken.insert(code);
    if (p.result) {
      EXPECT_EQ(row2symbol(code), astext(p.result)) << p.source;
    } else {
      EXPECT_EQ(row2symbol(code), tocode(p.same)) << p.source;
      EXPECT_EQ(charof(code), charof(p.same)) << p.source;
    }
  }
  // The codes that the listing did not take must come back unchanged, so an extra entry in the
  // table would fail here.
  for (uint16_t c : codes(0x81B8, 0x81FC)) {
    if (!taken.count(c)) {
      EXPECT_EQ(row2symbol(c), unchanged()) << hex(c);
    }
  }
}

// --- Whole targets: the first matching row, code by code ---

// The expected replacement of every code by a target, from the routines checked above and the
// rows written here; codes outside every row stay.
replacement dosvexpected(uint16_t c) {
  // The ranges do not overlap, so the order of these lines has no effect on the result. A code
  // that falls between them, such as 0x875E or 0xEEED, reaches the end and stays.
  if (c >= 0xED40 && c <= 0xEEEC) return necseltoibm(c);
  if (c >= 0xEEEF && c <= 0xEEF8) return tocode(uint16_t(c - 0xEEEF + 0xFA40));  // ⅰ-ⅹ
  if (c >= 0xEEF9 && c <= 0xEEFC) return tocode(uint16_t(c - 0xEEF9 + 0xFA54));  // ￢ ￤ ＇ ＂
  if (c >= 0x8540 && c <= 0x859E) return nechalfascii(c);
  if (c >= 0x859F && c <= 0x85DD) return nechalfkana(c);
  if (c >= 0x85DE && c <= 0x85FC) return necextkana(c);
  if (c >= 0x8754 && c <= 0x875D) return tocode(uint16_t(c - 0x8754 + 0xFA4A));  // Ⅰ-Ⅹ
  if (c >= 0x8690 && c <= 0x869E) return necbrackets(c);
  // 0x8740 gives 1 and so "1)", and 0x8753 gives 19 + 1 and so "20)", whose three bytes are the
  // most that astext can take.
  if (c >= 0x8740 && c <= 0x8753) return astext(std::to_string(c - 0x8740 + 1) + ")");
  if (c >= 0x875F && c <= 0x879C) return necrow13(c);
  if (c >= 0x86A2 && c <= 0x86ED) return necboxhalf(c);
  if (c >= 0x8641 && c <= 0x868F) return necgraphhalf(c);
  return unchanged();
}

replacement pc98expected(uint16_t c) {
  if (c >= 0xFA5C && c <= 0xFC4B) return ibmtonecsel(c);
  // These three ranges run opposite to those of dosvexpected: 0xEEEF goes to 0xFA40 there, and
  // 0xFA40 goes back to 0xEEEF here.
  if (c >= 0xFA40 && c <= 0xFA49) return tocode(uint16_t(c - 0xFA40 + 0xEEEF));
  if (c >= 0xFA4A && c <= 0xFA53) return tocode(uint16_t(c - 0xFA4A + 0x8754));
  if (c >= 0xFA54 && c <= 0xFA57) return tocode(uint16_t(c - 0xFA54 + 0xEEF9));
  // Listed singly, because the four results do not follow one another and no common offset fits
  // them.
  const std::map<uint16_t, uint16_t> fa58 = {
      {0xFA58, 0x878A}, {0xFA59, 0x8782}, {0xFA5A, 0x8784}, {0xFA5B, 0x879A}};
  if (fa58.count(c)) return tocode(fa58.at(c));
  if (c >= 0x849F && c <= 0x84BE) return boxtosymbol(c);
  if (c >= 0x81B8 && c <= 0x81FC) return row2symbol(c);
  return unchanged();
}

// The two ranges borrow the DOS/V results, and all other codes stay. 0x869F to 0x86A1 lie inside
// the second range but are unchanged as well, since dosvexpected has no line for them.
replacement win3expected(uint16_t c) {
  if (c >= 0x8540 && c <= 0x85FC) return dosvexpected(c);
  if (c >= 0x8641 && c <= 0x86ED) return dosvexpected(c);
  return unchanged();
}

TEST(ConversionTargets, EveryCodeOfEveryTarget) {
  for (unsigned c = 0; c < 65536; ++c) {
    uint16_t code = uint16_t(c);
    if (!isvalidcode(code)) continue;
    // Goes through convertcode, so this also tests which row is chosen for a code, and that codes
    // outside the rows are kept.
    EXPECT_EQ(convertcode(dosvtarget, code), dosvexpected(code)) << "DOS/V " << hex(code);
    EXPECT_EQ(convertcode(pc98target, code), pc98expected(code)) << "98 " << hex(code);
    EXPECT_EQ(convertcode(win3target, code), win3expected(code)) << "Windows " << hex(code);
  }
}

TEST(ConversionTargets, CircledNumbersAndRomanNumerals) {
  // The samples stand at the ends and at the places where the number changes form: from one digit
  // to two between 9 and 10, and to the next ten between 19 and 20.
  EXPECT_EQ(written(convertcode(dosvtarget, 0x8740)), "1)");
  EXPECT_EQ(written(convertcode(dosvtarget, 0x8748)), "9)");
  EXPECT_EQ(written(convertcode(dosvtarget, 0x8749)), "10)");
  EXPECT_EQ(written(convertcode(dosvtarget, 0x8752)), "19)");
  EXPECT_EQ(written(convertcode(dosvtarget, 0x8753)), "20)");
  // Every move between NEC and IBM codes keeps the character.
  for (const convtarget* t : {&dosvtarget, &pc98target})
    for (uint16_t c : codes(0x8740, 0xFCFC)) {
      replacement r = convertcode(*t, c);
      // Results in single bytes spell a character out, as "cm" does, and cannot be compared as one
      // character.
      if (r.kind != repkind::code) continue;
      uint16_t to = codeof(r.b[0], r.b[1]);
      // Picks the moves where either end is an NEC or IBM extension code. 0x8782 to 0xFA59 is
      // compared, while 0x877E to 0x95BD is a replacement by another character and is passed over.
      bool necibm = (to >= 0xFA40 && to <= 0xFC4B) || (to >= 0xED40 && to <= 0xEEFC) ||
                    (c >= 0xFA40 && c <= 0xFC4B) || (c >= 0xED40 && c <= 0xEEFC) ||
                    (c >= 0x8754 && c <= 0x875D);
      if (!necibm) continue;
      EXPECT_NE(charof(c), U"") << t->name << " " << hex(c);
      EXPECT_EQ(charof(c), charof(to)) << t->name << " " << hex(c);
    }
}

TEST(ConversionTargets, NinetyEightUndoesWhatDosvMovedToIbmCodes) {
  // Collects the sources that DOS/V moves to IBM extension codes, including the four from row 13
  // that go to 0xFA58-0xFA5B.
  std::vector<uint16_t> restored = codes(0xED40, 0xEEEC);
  for (uint16_t c : codes(0xEEEF, 0xEEFC)) restored.push_back(c);
  for (uint16_t c : codes(0x8754, 0x875D)) restored.push_back(c);
  for (uint16_t c : {0x8782, 0x8784, 0x878A, 0x879A}) restored.push_back(c);
  for (uint16_t c : restored) {
    replacement r = convertcode(dosvtarget, c);
    // The two bytes are read as a code next, which makes sense only for a result of this kind.
    ASSERT_EQ(r.kind, repkind::code) << hex(c);
    // The second conversion must lead back to the start: 0x8782 becomes 0xFA59 for DOS/V, and
    // 0xFA59 becomes 0x8782 for the 98.
    EXPECT_EQ(convertcode(pc98target, codeof(r.b[0], r.b[1])), tocode(c)) << hex(c);
  }
}

}  // namespace
