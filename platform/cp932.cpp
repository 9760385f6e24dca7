// Shift-JIS (CP932) to Unicode and back, through tables built once from glibc iconv.
#include "platform/cp932.h"

#include <iconv.h>

#include <unordered_map>
#include <vector>

namespace plat {

namespace {

struct Tables {
  std::vector<char32_t> toU;  // indexed by code, 0 to 0xFFFF
  std::unordered_map<char32_t, uint16_t> fromU;
  Tables() : toU(0x10000, 0) {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    auto conv = [&](const char* in, size_t len) -> char32_t {
      if (cd == (iconv_t)-1) return 0;
      char inbuf[2] = {in[0], len > 1 ? in[1] : '\0'};
      char outbuf[16];
      char* ip = inbuf;
      char* op = outbuf;
      size_t il = len, ol = sizeof outbuf;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || il != 0 || op - outbuf != 4) return 0;
      uint8_t* u = reinterpret_cast<uint8_t*>(outbuf);
      return char32_t(u[0] | (u[1] << 8) | (u[2] << 16) | (u[3] << 24));
    };
    for (int b = 0; b < 0x80; ++b) toU[b] = char32_t(b);  // ASCII as it stands, 5C included
    for (int b = 0xA1; b <= 0xDF; ++b) toU[b] = 0xFF61 + (b - 0xA1);
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!sjisleadbyte(uint8_t(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (!sjistrailbyte(uint8_t(trail))) continue;
        char in[2] = {char(lead), char(trail)};
        toU[lead * 256 + trail] = conv(in, 2);
      }
    }
    if (cd != (iconv_t)-1) iconv_close(cd);
    // Duplicates map back as Windows does: the lowest code, but the IBM extension (FAxx-FCxx)
    // before its NEC-selected copy (EDxx-EExx).
    auto necselected = [](int c) { return c >= 0xED00 && c <= 0xEEFF; };
    for (int pass = 0; pass < 2; ++pass)
      for (int c = 0; c < 0x10000; ++c)
        if ((toU[c] != 0 || c == 0) && necselected(c) == (pass == 1))
          fromU.emplace(toU[c], uint16_t(c));
  }
};

const Tables& tables() {
  static const Tables t;
  return t;
}

}  // namespace

char32_t cp932tounicode(uint16_t code) {
  return tables().toU[code];
}

int unicodetocp932(char32_t u) {
  const auto& m = tables().fromU;
  auto it = m.find(u);
  return it == m.end() ? -1 : it->second;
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
  char32_t u = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (uint8_t(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    u = (u << 6) | (uint8_t(s[i++]) & 0x3F);
  }
  return u;
}

bool sjistoutf8(const std::string& sjis, std::string& utf8) {
  utf8.clear();
  for (size_t i = 0; i < sjis.size(); ++i) {
    uint8_t b = uint8_t(sjis[i]);
    uint16_t code = b;
    if (sjisleadbyte(b)) {
      if (i + 1 >= sjis.size()) return false;
      code = uint16_t(b * 256 + uint8_t(sjis[++i]));
    }
    char32_t u = cp932tounicode(code);
    if (u == 0 && code != 0) return false;
    appendutf8(utf8, u);
  }
  return true;
}

bool utf8tosjis(const std::string& utf8, std::string& sjis) {
  sjis.clear();
  for (size_t i = 0; i < utf8.size();) {
    char32_t u = nextutf8(utf8, i);
    int c = u < 0x80 ? int(u) : unicodetocp932(u);
    if (c < 0) return false;
    if (c >= 0x100) sjis.push_back(char(c >> 8));
    sjis.push_back(char(c & 0xFF));
  }
  return true;
}

}  // namespace plat
