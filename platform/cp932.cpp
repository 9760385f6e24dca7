// Shift-JIS (CP932) to Unicode and back through the tables of cp932tables.cpp, and the decoder
// of Shift-JIS text.
#include "platform/cp932.h"

#include <algorithm>

#include "platform/cp932tables.h"

namespace plat {

namespace {

// Valid only for a byte that passed sjisleadbyte. The gap A0h-DFh is closed up: 9Fh gives 30, E0h
// gives 31 and FCh gives 59, the last of the leadcount rows.
size_t leadindex(uint8_t b) {
  return b <= 0x9F ? size_t(b - 0x81) : size_t(b - 0xE0 + 0x1F);
}
// 7Fh is no trail byte, so 80h comes right after 7Eh: 7Eh gives 62, 80h gives 63, FCh gives 187.
size_t trailindex(uint8_t b) {
  return b <= 0x7E ? size_t(b - 0x40) : size_t(b - 0x80 + 0x3F);
}

bool iscontrol(char32_t u) {
  return u < 0x20 || (u >= 0x7F && u < 0xA0);
}

}  // namespace

char32_t cp932tounicode(uint16_t code) {
  if (code < 0x100) return cp932data::singlebyte[code];
  uint8_t lead = uint8_t(code >> 8), trail = uint8_t(code & 0xFF);
  // Must come before the lookup: a byte outside the ranges would give an index into another row or
  // outside the table.
  if (!sjisleadbyte(lead) || !sjistrailbyte(trail)) return 0;
  return cp932data::doublebyte[leadindex(lead) * cp932data::trailcount + trailindex(trail)];
}

int unicodetocp932(char32_t u) {
  if (u < 0x80) return int(u);
  if (u > 0xFFFF) return -1;
  const cp932data::CodeOf* end = cp932data::fromunicode + cp932data::fromunicodecount;
  // The search stops at the first entry not below u, which may be a later character, hence the
  // equality test after it.
  const cp932data::CodeOf* it =
      std::lower_bound(cp932data::fromunicode, end, u,
                       [](const cp932data::CodeOf& e, char32_t v) { return char32_t(e.u) < v; });
  return it != end && char32_t(it->u) == u ? int(it->code) : -1;
}

bool cp932narrow(uint16_t code) {
  const cp932data::CodeRange* end = cp932data::narrow + cp932data::narrowcount;
  // Finds the first range that ends at or after code; a code in a gap lands on the range above it,
  // whose first is then greater.
  const cp932data::CodeRange* it =
      std::lower_bound(cp932data::narrow, end, code,
                       [](const cp932data::CodeRange& r, uint16_t c) { return r.last < c; });
  return it != end && it->first <= code;
}

void appendutf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out.push_back(char(u));
  } else if (u < 0x800) {
    out.push_back(char(0xC0 | (u >> 6)));
    out.push_back(char(0x80 | (u & 0x3F)));
  } else if (u < 0x10000) {
    out.push_back(char(0xE0 | (u >> 12)));
    out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(char(0x80 | (u & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (u >> 18)));
    out.push_back(char(0x80 | ((u >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(char(0x80 | (u & 0x3F)));
  }
}

char32_t nextutf8(const std::string& s, size_t& i) {
  uint8_t b = uint8_t(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0 || b >= 0xF8) return 0xFFFD;
  // Keeps the payload bits of the first byte: 1Fh, 0Fh or 07h for 1, 2 or 3 further bytes. E3h 81h
  // 82h gives 3, then C1h, then 3042h.
  char32_t u = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call starts at it.
    if (i >= s.size() || (uint8_t(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    u = (u << 6) | (uint8_t(s[i++]) & 0x3F);
  }
  return u;
}

bool decodesjis(std::string_view sjis, size_t& i, std::string& out, Unmapped fallback,
                char32_t* ch) {
  uint8_t b = uint8_t(sjis[i]);
  size_t len = 1;
  uint16_t code = b;
  if (sjisleadbyte(b) && i + 1 < sjis.size() && sjistrailbyte(uint8_t(sjis[i + 1]))) {
    code = uint16_t(b * 256 + uint8_t(sjis[i + 1]));
    len = 2;
  }
  i += len;
  char32_t u = cp932tounicode(code);
  if (ch) *ch = u;
  // Code 0 is the real NUL character, so a zero result means "none" only for other codes.
  bool none = (u == 0 && code != 0) || (fallback == Unmapped::blanks && iscontrol(u));
  if (!none) {
    appendutf8(out, u);
    return true;
  }
  if (fallback == Unmapped::question) out.push_back('?');
  // One blank for each byte keeps the width at two columns for a double-byte code.
  if (fallback == Unmapped::blanks) out.append(len, ' ');
  return false;
}

bool decodesjis(std::string_view sjis, std::string& out, Unmapped fallback) {
  for (size_t i = 0; i < sjis.size();)
    if (!decodesjis(sjis, i, out, fallback) && fallback == Unmapped::refuse) return false;
  return true;
}

bool sjistoutf8(const std::string& sjis, std::string& utf8) {
  utf8.clear();
  return decodesjis(sjis, utf8, Unmapped::refuse);
}

bool utf8tosjis(const std::string& utf8, std::string& sjis) {
  sjis.clear();
  for (size_t i = 0; i < utf8.size();) {
    char32_t u = nextutf8(utf8, i);
    int c = unicodetocp932(u);
    // On failure sjis keeps the characters converted so far.
    if (c < 0) return false;
    if (c >= 0x100) sjis.push_back(char(c >> 8));
    sjis.push_back(char(c & 0xFF));
  }
  return true;
}

}  // namespace plat
