// Shift-JIS string routines that know double-byte characters, the character classes, and the
// _sj literal that turns a UTF-8 text of the sources into the suite's Shift-JIS bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/cp932.h"

// Lead bytes 81h-9Fh and E0h-FCh; trail bytes 40h-7Eh and 80h-FCh.
inline bool sjislead(uint8_t b) {
  return plat::sjisleadbyte(b);
}
inline bool sjistrail(uint8_t b) {
  return plat::sjistrailbyte(b);
}

// Three rules for the bytes of one character, each used where its callers need it:
// by the first byte alone: 2 for a lead byte, else 1 (the search steps so; it may step past a
// lead byte that ends the text);
inline size_t sjisleadlen(uint8_t first) {
  return sjislead(first) ? 2 : 1;
}
// at i of s: 2 for a lead byte that has a byte after it, else 1 (a lead byte at the end stands
// alone);
inline size_t sjischarlen(const std::string& s, size_t i) {
  return (sjislead(uint8_t(s[i])) && i + 1 < s.size()) ? 2 : 1;
}
// at p of a NUL-terminated text: 2 for a lead byte with a valid second byte, else 1 (what the
// screen draws as one cell pair).
inline int sjisunit(const char* p) {
  return (sjislead(uint8_t(p[0])) && p[1] != '\0' && sjistrail(uint8_t(p[1]))) ? 2 : 1;
}

// Position of the first occurrence of needle in hay that starts at a character boundary, or
// std::string::npos.
size_t sjisfind(const std::string& hay, const std::string& needle, size_t from = 0);
// The text reversed by characters; a double-byte character keeps its two bytes in order.
std::string sjisreverse(const std::string& s);
// Appends at most n bytes of src to dst without splitting a double-byte character.
void sjisappend(std::string& dst, const std::string& src, size_t n);
// Appends at most n characters of src to dst (a double-byte character counts as one).
void sjisappendchars(std::string& dst, const std::string& src, size_t n);
// Cuts s to at most n bytes at a character boundary.
std::string sjiscut(const std::string& s, size_t n);
// True when byte position pos of s starts a character (is not a trail byte).
bool sjisboundary(const std::string& s, size_t pos);
// True when s ends with ending and the ending starts at a character boundary.
bool endsbychar(const std::string& s, const std::string& ending);
// The characters of s, one string each (by sjischarlen).
std::vector<std::string> sjischars(const std::string& s);

// Character classes on a double-byte code (lead * 256 + trail).
// Control bytes and DEL as blanks: text from a file or a name from the disk then cannot act on
// the console, and every byte keeps its column.
inline void blankcontrols(std::string& s) {
  for (char& c : s)
    if (uint8_t(c) < 0x20 || c == 0x7F) c = ' ';
}

inline bool ishiragana(uint16_t c) {
  return c >= 0x829F && c <= 0x82F1;
}
inline bool iskatakana(uint16_t c) {
  return c >= 0x8340 && c <= 0x8396 && c != 0x837F;
}
inline bool iskanji1(uint16_t c) {
  return c >= 0x889F && c <= 0x9872;
}
inline bool iskanji2(uint16_t c) {
  return c >= 0x989F && c <= 0xEA9E;
}

// UTF-8 to Shift-JIS and back for any text (tests, file names); unmappable characters become "?".
std::string tosjis(const std::string& utf8);
std::string toutf8(const std::string& sjis);

// UTF-8 to Shift-JIS for a text known only at run time; the result lives for the whole run.
const char* sjisliteral(const char* utf8, size_t n);

// A text of the sources as a template argument of the _sj literal.
template <size_t N>
struct SjisSource {
  char text[N];
  constexpr SjisSource(const char (&s)[N]) {  // NOLINT: converts each literal implicitly
    for (size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

// "..."_sj: the Shift-JIS bytes of a UTF-8 text of the sources, converted once, on first use.
template <SjisSource S>
const char* operator""_sj() {
  static const std::string converted = tosjis(std::string(S.text, sizeof S.text - 1));
  return converted.c_str();
}
