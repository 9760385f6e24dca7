// Shift-JIS (CP932) to Unicode and back, through tables built once from glibc iconv.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

// The Unicode character of a one-byte code (ASCII, half-width katakana) or of a double-byte
// code lead * 256 + trail; 0 when the code has none.
char32_t cp932tounicode(uint16_t code);
// The Shift-JIS code of a Unicode character (one byte when below 0x100), or -1 when it has none.
int unicodetocp932(char32_t u);

void appendutf8(std::string& out, char32_t u);
// Decodes one UTF-8 character at s[i]; advances i; returns 0xFFFD for a malformed sequence.
char32_t nextutf8(const std::string& s, size_t& i);

// Whole strings; false when a character has no form in the other code.
bool sjistoutf8(const std::string& sjis, std::string& utf8);
bool utf8tosjis(const std::string& utf8, std::string& sjis);

inline bool sjisleadbyte(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
inline bool sjistrailbyte(uint8_t b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

}  // namespace plat
