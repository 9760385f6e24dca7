// Shift-JIS (CP932) to Unicode and back, through tables that are data in the source, and the one
// decoder of Shift-JIS text to UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// The Unicode character of a one-byte code (ASCII, half-width katakana) or of a double-byte
// code lead * 256 + trail; 0 when the code has none.
char32_t cp932tounicode(uint16_t code);
// The Shift-JIS code of a Unicode character (one byte when below 0x100), or -1 when it has none.
int unicodetocp932(char32_t u);
// A double-byte code whose character terminals draw one column wide (○ ● ★ ① Ⅰ α Ж ─ and the
// user-defined area), although the suite gives it two columns.
bool cp932narrow(uint16_t code);

void appendutf8(std::string& out, char32_t u);
// Decodes one UTF-8 character at s[i]; advances i; returns 0xFFFD for a malformed sequence.
char32_t nextutf8(const std::string& s, size_t& i);

inline bool sjisleadbyte(uint8_t b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
inline bool sjistrailbyte(uint8_t b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// What a code without a character becomes in the decoded text.
enum class Unmapped {
  refuse,    // nothing: the text has no UTF-8 form (names)
  question,  // one "?" for the code (messages, printouts)
  blanks,    // a blank for each of its bytes; control bytes too, so none reaches a terminal
};

// Decodes the character at sjis[i] and appends it to out as UTF-8, or its fallback; advances i.
// A lead byte and a trail byte after it are one double-byte code, every other byte a code of its
// own (as ANSI.SYS pairs them). False when the fallback stands for the code (with refuse,
// nothing is appended); ch, when given, receives the character.
bool decodesjis(std::string_view sjis, size_t& i, std::string& out, Unmapped fallback,
                char32_t* ch = nullptr);
// The whole text; false (with refuse) when a code has no character.
bool decodesjis(std::string_view sjis, std::string& out, Unmapped fallback);

// Whole strings; false when a character has no form in the other code.
bool sjistoutf8(const std::string& sjis, std::string& utf8);
bool utf8tosjis(const std::string& utf8, std::string& sjis);

}  // namespace plat
