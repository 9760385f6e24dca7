// The CP932 tables held as data, checked whole against glibc's iconv: every single byte and every
// double-byte code, every Unicode character back, and the set that terminals draw one column
// wide; and the decoder's fallbacks.
#include "platform/cp932.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// One conversion through iconv; -1 when iconv refuses it.
long viaiconv(iconv_t cd, const char* in, size_t len, size_t outwidth) {
  // iconv takes its input through a non-const pointer, so the bytes are copied first. The callers
  // pass 1, 2 or 4 bytes; a len above 4 would overrun inbuf.
  char inbuf[4];
  std::memcpy(inbuf, in, len);
  char outbuf[16];
  char* ip = inbuf;
  char* op = outbuf;
  size_t il = len, ol = sizeof outbuf;
  // Null buffers put the descriptor back into its initial state, so that an input refused earlier
  // cannot affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || il != 0) return -1;
  size_t n = size_t(op - outbuf);
  const auto* u = reinterpret_cast<const unsigned char*>(outbuf);
  if (outwidth == 4)
    return n == 4 ? long(u[0] | (u[1] << 8) | (u[2] << 16) | (long(u[3]) << 24)) : -1;
  // Packs the bytes the way the codes are numbered: 41 gives 0x41, and 82 A0 gives 0x82 * 256 +
  // 0xA0 = 0x82A0.
  return n == 1 ? long(u[0]) : n == 2 ? long(u[0] * 256 + u[1]) : -1;
}

class Cp932 : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the byte order keeps iconv from writing a byte order mark, which would make the
    // result longer than the four bytes viaiconv accepts.
    toU_ = iconv_open("UTF-32LE", "CP932");
    fromU_ = iconv_open("CP932", "UTF-32LE");
    ASSERT_NE(toU_, (iconv_t)-1);
    ASSERT_NE(fromU_, (iconv_t)-1);
  }
  void TearDown() override {
    // TearDown also runs after a failed assertion in SetUp, when a descriptor may still be -1 and
    // must not be closed.
    if (toU_ != (iconv_t)-1) iconv_close(toU_);
    if (fromU_ != (iconv_t)-1) iconv_close(fromU_);
  }
  // Gives 0 for a code iconv refuses, which is also what cp932tounicode must return for a code
  // without a character. Code 0 decodes to 0 too.
  char32_t decoded(uint16_t code) const {
    char in[2] = {char(code >> 8), char(code & 0xFF)};
    long u = code < 0x100 ? viaiconv(toU_, in + 1, 1, 4) : viaiconv(toU_, in, 2, 4);
    return u < 0 ? 0 : char32_t(u);
  }
  long encoded(char32_t u) const {
    char in[4];
    for (int k = 0; k < 4; ++k) in[k] = char((u >> (8 * k)) & 0xFF);
    return viaiconv(fromU_, in, 4, 2);
  }
  iconv_t toU_ = (iconv_t)-1, fromU_ = (iconv_t)-1;
};

TEST_F(Cp932, EverySingleByteAsIconv) {
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(plat::cp932tounicode(uint16_t(b)), decoded(uint16_t(b))) << std::hex << b;
}

TEST_F(Cp932, EveryDoubleByteCodeAsIconv) {
  int mapped = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!plat::sjisleadbyte(uint8_t(lead))) continue;
    for (int trail = 0; trail < 256; ++trail) {
      uint16_t code = uint16_t(lead * 256 + trail);
      // iconv is not asked about a second byte outside the trail range; the expected answer there
      // is 0.
      char32_t want = plat::sjistrailbyte(uint8_t(trail)) ? decoded(code) : 0;
      EXPECT_EQ(plat::cp932tounicode(code), want) << std::hex << code;
      mapped += want != 0;
    }
  }
  EXPECT_EQ(mapped, 9604);  // the CP932 repertoire with the user-defined area
}

TEST_F(Cp932, EveryUnicodeCharacterBackAsIconv) {
  int roundtrip = 0;
  for (char32_t u = 0; u <= 0x10FFFF; ++u) {
    // Surrogates are not characters, and UTF-32 cannot carry them.
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    int code = plat::unicodetocp932(u);
    long want = encoded(u);
    if (code >= 0) {
      // A code the table gives must be iconv's and must decode to the same character again; a
      // refusal is checked in the other branch.
      ++roundtrip;
      EXPECT_EQ(code, want) << std::hex << uint32_t(u);
      EXPECT_EQ(plat::cp932tounicode(uint16_t(code)), u) << std::hex << uint32_t(u);
    } else if (want >= 0) {
      // Only iconv's one-way forms (U+00A5 for 5C, U+301C for 8160, ...) are left out: the
      // character of that code is another one.
      EXPECT_NE(decoded(uint16_t(want)), u) << std::hex << uint32_t(u);
    }
  }
  EXPECT_GT(roundtrip, 7900);
}

TEST(Cp932Width, TheNarrowSetIsWhatGlibcDrawsOneColumnWide) {
  // The next setlocale call may overwrite the string returned here, so it is copied. wcwidth below
  // depends on LC_CTYPE.
  std::string saved = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  int narrow = 0, userarea = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      uint16_t code = uint16_t(lead * 256 + trail);
      char32_t u = plat::cp932tounicode(code);
      // The loop also passes values that are no lead bytes, such as A0 to DF; those must not be
      // reported as narrow. Any width other than 2 counts as narrow.
      bool want = plat::sjisleadbyte(uint8_t(lead)) && u != 0 && wcwidth(wchar_t(u)) != 2;
      EXPECT_EQ(plat::cp932narrow(code), want) << std::hex << code;
      narrow += want;
      userarea += want && u >= 0xE000 && u <= 0xF8FF;
    }
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  // Ten lead bytes with 188 trail bytes each (40 to FC without 7F) make 1880.
  EXPECT_EQ(userarea, 1880);
  EXPECT_EQ(narrow - userarea, 306);  // ○ ● ★ ① Ⅰ Greek, Cyrillic, box drawing, ...
  for (const char* c : {"○", "●", "★", "☆", "①", "Ⅰ", "α", "Ж", "─"}) {
    std::string sj;
    ASSERT_TRUE(plat::utf8tosjis(c, sj)) << c;
    // The casts to uint8_t come first because char may be signed: ○ is 81 9B and must give 0x819B.
    EXPECT_TRUE(plat::cp932narrow(uint16_t(uint8_t(sj[0]) * 256 + uint8_t(sj[1])))) << c;
  }
  EXPECT_FALSE(plat::cp932narrow(0x93FA));  // 日
  EXPECT_FALSE(plat::cp932narrow(0x8540));  // no character
}

TEST(Cp932Decode, FallbacksForCodesWithoutACharacter) {
  struct Case {
    const char* what;
    std::string sjis;
    plat::Unmapped fallback;
    bool ok;
    std::string utf8;
  };
  using U = plat::Unmapped;
  const Case cases[] = {
      {"text", "a\x93\xfa\xb1", U::refuse, true, "a日ｱ"},
      {"a NUL is a character", std::string("a\0b", 3), U::refuse, true, std::string("a\0b", 3)},
      {"no character: refused", "a\x85\x40", U::refuse, false, "a"},
      {"a lead byte at the end", "a\x81", U::refuse, false, "a"},
      {"one question mark a code", "\x85\x40\x80x\x81", U::question, true, "??x?"},
      {"a lead byte before a byte that is no trail byte stands alone", "\x81\x31\n", U::question,
       true, "?1\n"},
      {"controls pass with question marks", "\x1b[\r\n", U::question, true, "\x1b[\r\n"},
      {"blanks of the code's width", "\x85\x40|\x80|\x81", U::blanks, true, "  | | "},
      {"controls as blanks", std::string("\x07\x1b\x7f\0", 4), U::blanks, true, "    "},
  };
  for (const Case& c : cases) {
    std::string out;
    // When a code is refused, out keeps the text decoded before it, hence the "a" expected in the
    // failing cases.
    EXPECT_EQ(plat::decodesjis(c.sjis, out, c.fallback), c.ok) << c.what;
    EXPECT_EQ(out, c.utf8) << c.what;
  }
}

}  // namespace
