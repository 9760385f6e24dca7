// GANTRIX's code tables and the byte passes over a text, as pure functions: a block of bytes in,
// the bytes of the work files and the output, the screen echo and the counters out.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/sjis.h"

namespace gantrix {

// --- Bytes and codes (Shift-JIS as on code page 932) ---

// A code is a lead byte and a trail byte (sjislead, sjistrail; every lead byte is also a trail
// byte) as one number.
constexpr uint16_t codeof(uint8_t lead, uint8_t trail) {
  return uint16_t(lead << 8 | trail);
}
inline bool isvalidcode(uint16_t code) {
  return sjislead(uint8_t(code >> 8)) && sjistrail(uint8_t(code & 0xFF));
}

// What one byte starts in the pair scan.
enum class unitkind : uint8_t { single, code, malformed };

// The pair scan shared by every pass, over p[0..n): f(kind, i) for each whole unit at i (a code
// and a malformed pair take two bytes), until f answers false. A lead byte that is the last byte
// of the block is no whole unit: the scan stops before it. Returns where it stopped.
template <class F>
size_t pairscan(const uint8_t* p, size_t n, F&& f) {
  size_t i = 0;
  while (i < n) {
    uint8_t b = p[i];
    if (!sjislead(b)) {
      if (!f(unitkind::single, i)) return i;
      ++i;
      continue;
    }
    if (i + 1 == n) return i;
    if (!f(sjistrail(p[i + 1]) ? unitkind::code : unitkind::malformed, i)) return i;
    i += 2;
  }
  return i;
}

// --- Blank codes and pass 1 ---

// A range of codes, both ends included; only its valid codes count.
struct coderange {
  uint16_t first, last;
};

// The codes that display as an empty cell, other than the standard blank 0x8140.
extern const coderange blankranges[20];
extern const uint16_t blanksingles[7];
bool isblankcode(uint16_t code);

// Colour marks of the work files.
constexpr const char* BLANKMARK = "\x1b[0;5;41;30m";    // black on red, blinking
constexpr const char* CONVERTMARK = "\x1b[0;1;31;40m";  // red
constexpr const char* NORMALMARK = "\x1b[0;1;37;40m";   // normal white text

struct blankout {
  std::string temp0, temp1;
  int64_t blanks = 0;
};
enum class blankend : uint8_t { more, done, nottext };

// Pass 1 over a block: every blank code marked in temp0 and, with unify, made 0x8140 in temp1;
// used tells how many bytes were taken (the rest begins the next block). final: the block ends
// the input (a lone lead byte at its end is then dropped). nottext: a 0x1A byte that is not the
// last byte of the input; what came before it has been written.
blankend blankbytes(const uint8_t* p, size_t n, bool final, bool unify, blankout& out,
                    size_t& used);
void markblank(blankout& out, uint8_t lead, uint8_t trail, bool unify);
void countblank(blankout& out, uint16_t code, bool unify);

// --- Pass 2 ---

// The five counters, in the order of the counts screen.
enum counter : int { DOSV, PC98, EPSON, WIN3, SPECIAL, COUNTERS };
using countset = std::array<int64_t, COUNTERS>;

// One row of the count table: a code in the range adds 1 to each counter of its mask.
struct countrow {
  uint16_t first, last;
  uint8_t counters;  // bits 1 << counter
};
extern const countrow countrows[8];
// The counters bits of a code: its first row, 0 when none.
uint8_t countbits(uint16_t code);
// Pass 2 over a block; returns the bytes taken (a lone lead byte at the end is left, or dropped
// when final).
size_t countbytes(const uint8_t* p, size_t n, bool final, countset& counts);

// --- Conversions ---

// How a conversion writes a code: unchanged, not at all, as another code, or as 1-3 bytes.
enum class repkind : uint8_t { keep, drop, code, bytes };
struct replacement {
  repkind kind = repkind::keep;
  uint8_t n = 0;  // bytes written: 2 for a code
  uint8_t b[3] = {0, 0, 0};
  bool operator==(const replacement&) const = default;
};
constexpr replacement unchanged() {
  return {};
}
constexpr replacement dropped() {
  return {repkind::drop, 0, {0, 0, 0}};
}
constexpr replacement tocode(uint16_t code) {
  return {repkind::code, 2, {uint8_t(code >> 8), uint8_t(code & 0xFF), 0}};
}
constexpr replacement tobytes(uint8_t b1) {
  return {repkind::bytes, 1, {b1, 0, 0}};
}
constexpr replacement tobytes(uint8_t b1, uint8_t b2) {
  return {repkind::bytes, 2, {b1, b2, 0}};
}
constexpr replacement tobytes(uint8_t b1, uint8_t b2, uint8_t b3) {
  return {repkind::bytes, 3, {b1, b2, b3}};
}

// A range of codes moved by one offset.
struct offsetrow {
  uint16_t first, last;
  int offset;
};
// The code moved by the row that holds it; unchanged when none does.
template <size_t N>
replacement byoffset(const offsetrow (&rows)[N], uint16_t code) {
  for (const offsetrow& r : rows)
    if (code >= r.first && code <= r.last) return tocode(uint16_t(code + r.offset));
  return unchanged();
}

// Mapping routines, each given a code of its range.
replacement necseltoibm(uint16_t code);   // 0xED40-0xEEEC
replacement ibmtonecsel(uint16_t code);   // 0xFA5C-0xFC4B
replacement nechalfascii(uint16_t code);  // 0x8540-0x859E
replacement nechalfkana(uint16_t code);   // 0x859F-0x85DD
replacement necextkana(uint16_t code);    // 0x85DE-0x85FC
replacement necbrackets(uint16_t code);   // 0x8690-0x869E
replacement necrow13(uint16_t code);      // 0x875F-0x879C
replacement necboxhalf(uint16_t code);    // 0x86A2-0x86ED
replacement necgraphhalf(uint16_t code);  // 0x8641-0x868F
replacement boxtosymbol(uint16_t code);   // 0x849F-0x84BE
replacement row2symbol(uint16_t code);    // 0x81B8-0x81FC

// One row of a conversion table: the first row whose range holds a code converts it.
struct convrow {
  uint16_t first, last;
  replacement (*convert)(uint16_t code);
};
// A conversion target: its rows (codes in no row are kept).
struct convtarget {
  const char* name;
  const convrow* rows;
  size_t nrows;
};
extern const convtarget dosvtarget, pc98target, win3target;
// The replacement of a code by a target's rows.
replacement convertcode(const convtarget& target, uint16_t code);
// NEC rows 9 to 12 (0x8540-0x86ED) by the routines of their ranges: the rows that the IBM DOS/V
// and the Windows 3.x conversions share.
replacement necrows9to12(uint16_t code);

// What a conversion writes: the output, TEMP2 with every replacement marked, and the echo lines
// for standard output (text: each "\n" a line end).
struct convertout {
  std::string output, temp2, echo;
};
// The replacement writer and its echo lines.
void emitreplacement(convertout& out, uint8_t b1, uint8_t b2, uint8_t b3);
void reportcode(convertout& out, uint16_t source, uint16_t code);
void reportbyte(convertout& out, uint16_t source, uint8_t b);
void reporttwobytes(convertout& out, uint16_t source, uint8_t b1, uint8_t b2);
void reportthreebytes(convertout& out, uint16_t source, uint8_t b1, uint8_t b2, uint8_t b3);
// Writes a replacement with its echo (nothing at all for a dropped code).
void writereplacement(convertout& out, uint16_t source, const replacement& r);
// A conversion pass over a block; returns the bytes taken (as countbytes).
size_t convertbytes(const convtarget& target, const uint8_t* p, size_t n, bool final,
                    convertout& out);

}  // namespace gantrix
