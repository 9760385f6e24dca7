// convert2: the character folding of the category names (TEMP.T2 to TEMP.T3). Latin letters
// become ASCII capitals, full-width and NEC digits ASCII digits, katakana half-width, the dash
// family "-"; every other code passes unchanged.
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "categorytools/bytepass.h"
#include "categorytools/teskorin.h"
#include "console/sjis.h"

namespace teskorin {

namespace {

enum foldrule : uint8_t {
  LESS1F,  // one byte: the second byte - 1Fh
  LESS40,  // one byte: the second byte - 40h
  KANA,    // the half-width form of kanatable
  DASH,    // "-"
  PLUS2,   // one byte: the second byte + 2
  KEEP,    // both bytes unchanged
};

struct foldrange {
  uint16_t lo, hi;
  foldrule rule;
};

// In the order of the folding rules; a code outside every range passes unchanged.
const foldrange foldranges[] = {
    {0x8260, 0x8279, LESS1F},  // Ａ-Ｚ: A-Z
    {0x8281, 0x829A, LESS40},  // ａ-ｚ: A-Z
    {0x8340, 0x8396, KANA},    // ァ-ヶ
    {0x824F, 0x8258, LESS1F},  // ０-９: 0-9
    {0x8754, 0x875C, KEEP},    // NEC Roman numerals one to nine
    {0xFA4A, 0xFA52, KEEP},    // IBM Roman numerals one to nine (the word table turns them)
    {0x854F, 0x8558, LESS1F},  // NEC row-9 digits: 0-9
    {0x815B, 0x815D, DASH},    // ー ― ‐
    {0x817C, 0x817C, DASH},    // －
    {0x854C, 0x854C, DASH},    // NEC hyphen
    {0x85AE, 0x85AE, DASH},    // NEC prolonged sound mark
    {0x8145, 0x8145, DASH},    // ・
    {0x83BF, 0x83D6, KEEP},    // α-ω
    {0x8560, 0x8579, LESS1F},  // NEC row-9 A-Z: A-Z
    {0x8581, 0x859A, LESS40},  // NEC row-9 a-z: A-Z
    {0x85A4, 0x85AD, PLUS2},   // NEC row-10 ｦ-ｯ: A6h-AFh
    {0x85AF, 0x85DD, PLUS2},   // NEC row-10 ｱ-ﾟ: B1h-DFh
};

// The half-width forms of 8340h-8396h, one entry a code; null: no half-width form (ヮ ヰ ヱ ヵ ヶ)
// or no character (837Fh), the code stays.
const char* const kanatable[] = {
    // 8340h-8349h ァ ア ィ イ ゥ ウ ェ エ ォ オ
    "\xA7", "\xB1", "\xA8", "\xB2", "\xA9", "\xB3", "\xAA", "\xB4", "\xAB", "\xB5",
    // 834Ah-8355h カ ガ キ ギ ク グ ケ ゲ コ ゴ サ ザ
    "\xB6", "\xB6\xDE", "\xB7", "\xB7\xDE", "\xB8", "\xB8\xDE", "\xB9", "\xB9\xDE", "\xBA",
    "\xBA\xDE", "\xBB", "\xBB\xDE",
    // 8356h-8361h シ ジ ス ズ セ ゼ ソ ゾ タ ダ チ ヂ
    "\xBC", "\xBC\xDE", "\xBD", "\xBD\xDE", "\xBE", "\xBE\xDE", "\xBF", "\xBF\xDE", "\xC0",
    "\xC0\xDE", "\xC1", "\xC1\xDE",
    // 8362h-8368h ッ ツ ヅ テ デ ト ド
    "\xAF", "\xC2", "\xC2\xDE", "\xC3", "\xC3\xDE", "\xC4", "\xC4\xDE",
    // 8369h-836Dh ナ ニ ヌ ネ ノ
    "\xC5", "\xC6", "\xC7", "\xC8", "\xC9",
    // 836Eh-837Ch ハ バ パ ヒ ビ ピ フ ブ プ ヘ ベ ペ ホ ボ ポ
    "\xCA", "\xCA\xDE", "\xCA\xDF", "\xCB", "\xCB\xDE", "\xCB\xDF", "\xCC", "\xCC\xDE", "\xCC\xDF",
    "\xCD", "\xCD\xDE", "\xCD\xDF", "\xCE", "\xCE\xDE", "\xCE\xDF",
    // 837Dh-837Eh マ ミ, 837Fh none, 8380h-8382h ム メ モ
    "\xCF", "\xD0", nullptr, "\xD1", "\xD2", "\xD3",
    // 8383h-8388h ャ ヤ ュ ユ ョ ヨ
    "\xAC", "\xD4", "\xAD", "\xD5", "\xAE", "\xD6",
    // 8389h-838Dh ラ リ ル レ ロ
    "\xD7", "\xD8", "\xD9", "\xDA", "\xDB",
    // 838Eh-8396h ヮ ワ ヰ ヱ ヲ ン ヴ ヵ ヶ
    nullptr, "\xDC", nullptr, nullptr, "\xA6", "\xDD", "\xB3\xDE", nullptr, nullptr};
static_assert(std::size(kanatable) == 0x8396 - 0x8340 + 1);

// The folded form of one code into out (at most two bytes) by the rules; 0 when the code stays
// as it is.
int foldbyrules(uint16_t code, char* out) {
  const uint8_t second = uint8_t(code & 0xFF);
  for (const foldrange& r : foldranges) {
    if (code < r.lo || code > r.hi) continue;
    switch (r.rule) {
      case LESS1F:
        out[0] = char(second - 0x1F);
        return 1;
      case LESS40:
        out[0] = char(second - 0x40);
        return 1;
      case KANA:
        if (const char* half = kanatable[code - 0x8340]) {
          out[0] = half[0];
          if (half[1] == 0) return 1;
          out[1] = half[1];
          return 2;
        }
        return 0;
      case DASH:
        out[0] = '-';
        return 1;
      case PLUS2:
        out[0] = char(second + 2);
        return 1;
      case KEEP:
        return 0;
    }
  }
  return 0;
}

// Every code of the lead bytes 81h-85h, the only ones that a rule changes, with its form worked
// out once by the rules (the code itself where it stays), so that the pass looks it up.
class foldlookup {
 public:
  struct folded {
    char bytes[2];
    uint8_t len;
  };

  foldlookup() {
    for (unsigned code = FIRST; code <= LAST; ++code) {
      folded& f = codes_[code - FIRST];
      f.len = uint8_t(foldbyrules(uint16_t(code), f.bytes));
      if (f.len == 0) f = {{char(code >> 8), char(code & 0xFF)}, 2};
    }
  }
  static bool covers(uint8_t lead) { return lead >= FIRST >> 8 && lead <= LAST >> 8; }
  const folded& of(uint8_t lead, uint8_t second) const {
    return codes_[(lead << 8 | second) - FIRST];
  }

 private:
  static constexpr unsigned FIRST = 0x8100, LAST = 0x85FF;
  folded codes_[LAST - FIRST + 1] = {};
};

// The single bytes folded: a-z to capitals, ｰ and ･ to "-", every other byte as it is.
constexpr std::array<char, 256> singlefold = [] {
  std::array<char, 256> t{};
  for (int b = 0; b < 256; ++b) t[size_t(b)] = char(b);
  for (int b = 'a'; b <= 'z'; ++b) t[size_t(b)] = char(b - 0x20);
  t[0xB0] = t[0xA5] = '-';
  return t;
}();

}  // namespace

std::string foldtext(const std::string& t2) {
  const char* s = t2.data();
  const char* const end = s + t2.size();
  static const foldlookup folding;
  textwriter out(t2.size(), t2.size());  // the folding never lengthens the text
  char* w = out.start();
  while (s < end) {
    uint8_t b = uint8_t(*s++);
    if (sjislead(b)) {
      if (s == end) break;  // a lead byte without its second byte is dropped
      uint8_t t = uint8_t(*s++);
      if (foldlookup::covers(b)) {
        // Both bytes are written and the cursor moves by the length: the two bytes just read
        // leave room for them.
        const foldlookup::folded& f = folding.of(b, t);
        w[0] = f.bytes[0];
        w[1] = f.bytes[1];
        w += f.len;
      } else {
        *w++ = char(b);
        *w++ = char(t);
      }
    } else {
      *w++ = singlefold[b];
    }
  }
  return out.take(w);
}

void convert2() {
  writebytes(tem3, foldtext(readrest(tem2)));
  rewindfile(tem2);
  rewindfile(tem3);
}

}  // namespace teskorin
