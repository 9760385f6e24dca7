// The character step of stage 1: what each character outside a disease list and inside one
// becomes. The rules are data, row by row as a code chart gives them; the lookup tables are built
// from them at compile time, so folding a character is one table read.
#include <array>
#include <cstdint>

#include "symptomconv/stages.h"

namespace pivar {

namespace {

enum class rule : uint8_t {
  invalid,
  plain,
  shift,  // one byte: the second byte (or the byte) + delta
  comma,  // ','
  dash,   // '-'
  kana,   // the katakana table
};

struct foldrow {
  uint16_t first, last;
  rule r;
  int delta;
};

// Double-byte codes inside a disease list, tested in order; the first row that holds the code
// decides. A pair whose second byte is no trail byte (40h-7Eh, 80h-FCh) is invalid before any row.
constexpr foldrow widerows[] = {
    {0x8140, 0x8140, rule::invalid, 0},    // full-width blank
    {0x8260, 0x8279, rule::shift, -0x1F},  // Ａ-Ｚ -> A-Z
    {0x8281, 0x829A, rule::shift, -0x40},  // ａ-ｚ -> A-Z
    {0x8340, 0x837E, rule::kana, 0},       // ァ-ミ (837Fh is no katakana)
    {0x8380, 0x8396, rule::kana, 0},       // ム-ヶ
    {0x8143, 0x8143, rule::comma, 0},      // ，
    {0x8141, 0x8141, rule::comma, 0},      // 、
    {0x824F, 0x8258, rule::shift, -0x1F},  // ０-９ -> 0-9
    {0x8754, 0x875D, rule::plain, 0},      // NEC Ⅰ-Ⅹ
    {0xFA4A, 0xFA53, rule::plain, 0},      // IBM Ⅰ-Ⅹ
    {0x854F, 0x8558, rule::shift, -0x1F},  // NEC row 9 '0'-'9'
    {0x815B, 0x815D, rule::dash, 0},       // ー ― ‐
    {0x817C, 0x817C, rule::dash, 0},       // －
    {0x854C, 0x854C, rule::dash, 0},       // NEC row 9 '-'
    {0x85AE, 0x85AE, rule::dash, 0},       // NEC row 10 ｰ
    {0x8145, 0x8145, rule::dash, 0},       // ・
    {0x83BF, 0x83D6, rule::plain, 0},      // α-ω
    {0x8560, 0x8579, rule::shift, -0x1F},  // NEC row 9 'A'-'Z'
    {0x8581, 0x859A, rule::shift, -0x40},  // NEC row 9 'a'-'z' -> A-Z
    {0x85A4, 0x85AD, rule::shift, 2},      // NEC row 10 ｦ-ｯ -> A6h-AFh
    {0x85AF, 0x85DD, rule::shift, 2},      // NEC row 10 ｱ-ﾟ -> B1h-DFh
    {0x829F, 0x82F1, rule::plain, 0},      // hiragana ぁ-ん
    {0x889F, 0x9872, rule::plain, 0},      // level-1 kanji 亜-腕
    {0x989F, 0xEA9E, rule::plain, 0},      // level-2 kanji 弌-龠
};

// Single bytes inside a disease list, in order; every byte no row holds is invalid (blanks, line
// breaks, '.', '/', other punctuation and control bytes, ｡｢｣, 80h, A0h, FDh-FFh).
constexpr foldrow narrowrows[] = {
    {0x61, 0x7A, rule::shift, -0x20},  // a-z -> A-Z
    {0xB0, 0xB0, rule::dash, 0},       // ｰ
    {0xA5, 0xA5, rule::dash, 0},       // ･
    {0xA4, 0xA4, rule::comma, 0},      // ､
    {0x41, 0x5A, rule::plain, 0},      // A-Z
    {0x30, 0x39, rule::plain, 0},      // 0-9
    {0xA6, 0xDF, rule::plain, 0},      // half-width katakana ｦ-ﾟ
    {0x2C, 0x2D, rule::plain, 0},      // ',' '-'
};

// The katakana 8340h-8396h as half-width bytes, one entry a code (837Fh unused): a voiced kana is
// its base and ﾞ (DEh), a semi-voiced one its base and ﾟ (DFh). An entry above FFh is two bytes:
// ヮ ヰ ヱ ヵ ヶ have no half-width form and keep their own.
constexpr uint16_t katakana[0x8396 - 0x8340 + 1] = {
    // 8340h-8349h ァアィイゥウェエォオ
    0xA7, 0xB1, 0xA8, 0xB2, 0xA9, 0xB3, 0xAA, 0xB4, 0xAB, 0xB5,
    // 834Ah-8361h カガキギクグケゲコゴサザシジスズセゼソゾタダチヂ
    0xB6, 0xB6DE, 0xB7, 0xB7DE, 0xB8, 0xB8DE, 0xB9, 0xB9DE, 0xBA, 0xBADE, 0xBB, 0xBBDE, 0xBC,
    0xBCDE, 0xBD, 0xBDDE, 0xBE, 0xBEDE, 0xBF, 0xBFDE, 0xC0, 0xC0DE, 0xC1, 0xC1DE,
    // 8362h-8368h ッツヅテデトド
    0xAF, 0xC2, 0xC2DE, 0xC3, 0xC3DE, 0xC4, 0xC4DE,
    // 8369h-836Dh ナニヌネノ
    0xC5, 0xC6, 0xC7, 0xC8, 0xC9,
    // 836Eh-837Ch ハバパヒビピフブプヘベペホボポ
    0xCA, 0xCADE, 0xCADF, 0xCB, 0xCBDE, 0xCBDF, 0xCC, 0xCCDE, 0xCCDF, 0xCD, 0xCDDE, 0xCDDF, 0xCE,
    0xCEDE, 0xCEDF,
    // 837Dh 837Eh マミ, 837Fh (none), 8380h-8382h ムメモ
    0xCF, 0xD0, 0, 0xD1, 0xD2, 0xD3,
    // 8383h-8388h ャヤュユョヨ
    0xAC, 0xD4, 0xAD, 0xD5, 0xAE, 0xD6,
    // 8389h-838Dh ラリルレロ
    0xD7, 0xD8, 0xD9, 0xDA, 0xDB,
    // 838Eh-8396h ヮワヰヱヲンヴヵヶ
    0x838E, 0xDC, 0x8390, 0x8391, 0xA6, 0xDD, 0xB3DE, 0x8395, 0x8396};

constexpr bool trailbyte(int b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

constexpr foldout one(foldkind k, int b) {
  foldout o;
  o.kind = k;
  o.n = 1;
  o.b[0] = uint8_t(b);
  return o;
}

constexpr foldout two(foldkind k, int b0, int b1) {
  foldout o;
  o.kind = k;
  o.n = 2;
  o.b[0] = uint8_t(b0);
  o.b[1] = uint8_t(b1);
  return o;
}

constexpr foldout apply(const foldrow& row, int code) {
  switch (row.r) {
    case rule::invalid:
      return foldout{};
    case rule::plain:
      return code > 0xFF ? two(foldkind::plain, code >> 8, code & 0xFF)
                         : one(foldkind::plain, code);
    case rule::shift:
      return one(foldkind::converted, (code & 0xFF) + row.delta);
    case rule::comma:
      return one(foldkind::converted, ',');
    case rule::dash:
      return one(foldkind::converted, '-');
    case rule::kana: {
      uint16_t k = katakana[code - 0x8340];
      return k > 0xFF ? two(foldkind::converted, k >> 8, k & 0xFF) : one(foldkind::converted, k);
    }
  }
  return foldout{};
}

template <size_t N>
constexpr foldout firstrow(const foldrow (&rows)[N], int code) {
  for (const foldrow& row : rows)
    if (code >= row.first && code <= row.last) return apply(row, code);
  return foldout{};
}

constexpr int LEADS = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);  // 60 lead bytes

constexpr int leadindex(int lead) {
  return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
}

constexpr std::array<foldout, LEADS * 256> makewidetable() {
  std::array<foldout, LEADS * 256> t{};
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int second = 0; second < 256; ++second) {
      int code = lead * 256 + second;
      t[size_t(leadindex(lead) * 256 + second)] =
          trailbyte(second) ? firstrow(widerows, code) : foldout{};
    }
  }
  return t;
}

constexpr std::array<foldout, 256> makenarrowtable() {
  std::array<foldout, 256> t{};
  for (int c = 0; c < 256; ++c) t[size_t(c)] = firstrow(narrowrows, c);
  return t;
}

constexpr std::array<foldout, LEADS* 256> widetable = makewidetable();
constexpr std::array<foldout, 256> narrowtable = makenarrowtable();

// The characters copied as they stand, a bit for each mode (1 outside a list, 2 inside one): no
// bracket character, and nothing folded, widened or dropped.
constexpr uint8_t OUTSIDE = 1, INSIDE = 2;

constexpr bool bracketcode(int code) {
  return code == 0x8194 || code == 0x8169 || code == 0x816A || code == 0x8542 || code == 0x8547 ||
         code == 0x8548;
}

constexpr std::array<uint8_t, LEADS * 256> makewideplain() {
  std::array<uint8_t, LEADS * 256> t{};
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead > 0x9F && lead < 0xE0) continue;
    for (int second = 0; second < 256; ++second) {
      int code = lead * 256 + second;
      if (bracketcode(code)) continue;
      size_t at = size_t(leadindex(lead) * 256 + second);
      uint8_t bits = 0;
      if (code != 0x8140 && second != '#' && second != '(' && second != ')') bits |= OUTSIDE;
      if (widetable[at].kind == foldkind::plain) bits |= INSIDE;
      t[at] = bits;
    }
  }
  return t;
}

constexpr std::array<uint8_t, 256> makenarrowplain() {
  std::array<uint8_t, 256> t{};
  for (int c = 0; c < 256; ++c) {
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    if (lead || c == '#' || c == '(' || c == ')') continue;
    t[size_t(c)] = uint8_t((c != '\t' ? OUTSIDE : 0) |
                           (narrowtable[size_t(c)].kind == foldkind::plain ? INSIDE : 0));
  }
  return t;
}

constexpr std::array<uint8_t, LEADS* 256> wideplain = makewideplain();
constexpr std::array<uint8_t, 256> narrowplain = makenarrowplain();

constexpr foldout widenedblank(int spaces) {
  foldout o;
  o.kind = foldkind::widened;
  o.n = uint8_t(spaces);
  for (int k = 0; k < spaces; ++k) o.b[k] = ' ';
  return o;
}

}  // namespace

size_t plainrun(const uint8_t* b, size_t n, bool inlist) {
  uint8_t mode = inlist ? INSIDE : OUTSIDE;
  size_t i = 0;
  while (i < n) {
    uint8_t c = b[i];
    if (narrowplain[c] & mode) {
      ++i;
    } else if (c >= 0x81 && c <= 0xFC && (c <= 0x9F || c >= 0xE0) && i + 1 < n &&
               (wideplain[size_t(leadindex(c) * 256 + b[i + 1])] & mode)) {
      i += 2;
    } else {
      break;
    }
  }
  return i;
}

foldout foldnarrow(uint8_t c, bool inlist) {
  if (inlist) return narrowtable[c];
  if (c == '\t') return widenedblank(4);
  return one(foldkind::plain, c);
}

foldout foldwide(uint16_t code, bool inlist) {
  int lead = code >> 8, second = code & 0xFF;
  if (inlist) {
    if (lead < 0x81 || lead > 0xFC || (lead > 0x9F && lead < 0xE0)) return foldout{};
    return widetable[size_t(leadindex(lead) * 256 + second)];
  }
  if (code == 0x8140) return widenedblank(2);
  // A damaged pair that swallowed a bracket byte keeps no stray "#", "(" or ")" in the text.
  if (second == '#' || second == '(' || second == ')') return foldout{};
  return two(foldkind::plain, lead, second);
}

}  // namespace pivar
