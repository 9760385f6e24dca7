// Headless mode: keys from a token file (DOSCON_KEYS), frames of the screen appended to a file
// (DOSCON_SCREEN), and the session state that lets a child program read on where its parent stood.
#include "platform/headless.h"

#include <cctype>
#include <cstdio>
#include <map>

#include "platform/cp932.h"

namespace plat {

namespace {

// US keyboard scan codes of the printable characters, so that a typed character is a real key.
uint8_t scanofchar(uint8_t c) {
  // Both tables are indexed by the same r and k, and the loop stops at the end of the unshifted
  // row, so the paired strings must stay equal in length. Keys in a row have consecutive scan
  // codes: 'G' is at r 2, k 4, which gives 0x1E + 4 = 0x22.
  static const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "zxcvbnm,./"};
  static const uint8_t firsts[] = {0x02, 0x10, 0x1E, 0x2C};
  static const char* shifted[] = {"!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "ZXCVBNM<>?"};
  for (int r = 0; r < 4; ++r)
    for (int k = 0; rows[r][k]; ++k)
      if (rows[r][k] == c || shifted[r][k] == c) return uint8_t(firsts[r] + k);
  if (c == ' ') return SCAN_SPACE;
  if (c == '\\' || c == '|') return 0x2B;
  return 0x35;  // any other printable byte still comes from a key
}

// Built once, on the first call. Lookups are exact, so token names are case-sensitive.
const std::map<std::string, BiosKey>& namedkeys() {
  static const std::map<std::string, BiosKey> m = [] {
    std::map<std::string, BiosKey> k;
    for (int n = 0; n < 10; ++n) {
      k["F" + std::to_string(n + 1)] = {0x00, uint8_t(SCAN_F1 + n)};
      k["S-F" + std::to_string(n + 1)] = {0x00, uint8_t(SCAN_SHIFTF1 + n)};
    }
    k["F11"] = {0x00, SCAN_F11};
    k["F12"] = {0x00, SCAN_F12};
    k["UP"] = {0xE0, SCAN_UP};
    k["DOWN"] = {0xE0, SCAN_DOWN};
    k["LEFT"] = {0xE0, SCAN_LEFT};
    k["RIGHT"] = {0xE0, SCAN_RIGHT};
    k["PGUP"] = {0xE0, SCAN_PGUP};
    k["PGDN"] = {0xE0, SCAN_PGDN};
    k["HOME"] = {0xE0, SCAN_HOME};
    k["END"] = {0xE0, SCAN_END};
    k["INS"] = {0xE0, SCAN_INS};
    k["DEL"] = {0xE0, SCAN_DEL};
    // RET and ENTER give the same character and differ only in scan code, main key against keypad.
    k["RET"] = {0x0D, SCAN_ENTER};
    k["ENTER"] = {0x0D, SCAN_KPENTER};
    k["C-RET"] = {0x0A, SCAN_CTRLRET};
    k["ESC"] = {0x1B, SCAN_ESC};
    k["SPACE"] = {0x20, SCAN_SPACE};
    k["TAB"] = {0x09, SCAN_TAB};
    k["BS"] = {0x08, SCAN_BS};
    // Ctrl with a letter gives the letter's place in the alphabet but keeps the letter's own scan
    // code: C-c is character 3 with the scan code of 'c'.
    for (char c = 'a'; c <= 'z'; ++c)
      k[std::string("C-") + c] = {uint8_t(c - 'a' + 1), scanofchar(uint8_t(c))};
    return k;
  }();
  return m;
}

// Takes one or two hex digits, so a result always fits a byte ("1F" gives 31); -1 marks anything
// else, the empty string included.
int hexvalue(const std::string& s) {
  if (s.empty() || s.size() > 2) return -1;
  int v = 0;
  for (char c : s) {
    if (!std::isxdigit(uint8_t(c))) return -1;
    v = v * 16 + (std::isdigit(uint8_t(c)) ? c - '0' : std::tolower(uint8_t(c)) - 'a' + 10);
  }
  return v;
}

}  // namespace

// Keys are appended as they are read, so after a failure the vector still holds those before the
// bad token.
bool parsekeytokens(const std::string& text, std::vector<BiosKey>& keys, std::string& error) {
  size_t i = 0;
  while (i < text.size()) {
    if (std::isspace(uint8_t(text[i]))) {
      ++i;
      continue;
    }
    if (text[i] == '"') {
      // There is no escape for a quote inside a string; as a key of its own it can be written in
      // hex, 22:28.
      size_t end = text.find('"', i + 1);
      if (end == std::string::npos) {
        error = "unterminated string in key file";
        return false;
      }
      std::string s = text.substr(i + 1, end - i - 1);
      // No increment here: k moves by one for ASCII, and nextutf8 must move it past a longer
      // character.
      for (size_t k = 0; k < s.size();) {
        uint8_t b = uint8_t(s[k]);
        if (b < 0x80) {
          keys.push_back({b, scanofchar(b)});
          ++k;
          continue;
        }
        // Non-ASCII text arrives as from an input method: its Shift-JIS bytes, no scan code.
        char32_t u = nextutf8(s, k);
        int code = unicodetocp932(u);
        if (code < 0) code = '?';
        // A double-byte character becomes two key events, lead byte first: code 82A0 gives 82 and
        // then A0, both with scan code 0.
        if (code >= 0x100) keys.push_back({uint8_t(code >> 8), 0});
        keys.push_back({uint8_t(code & 0xFF), 0});
      }
      i = end + 1;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !std::isspace(uint8_t(text[end]))) ++end;
    std::string tok = text.substr(i, end - i);
    i = end;
    // Names are tried first, then single characters, then hex pairs, so a lone ":" is the colon
    // key and not a broken pair.
    auto it = namedkeys().find(tok);
    if (it != namedkeys().end()) {
      keys.push_back(it->second);
    } else if (tok.size() == 1 && tok[0] > 0x20 && tok[0] < 0x7F) {
      keys.push_back({uint8_t(tok[0]), scanofchar(uint8_t(tok[0]))});
    } else if (size_t colon = tok.find(':'); colon != std::string::npos &&
                                             hexvalue(tok.substr(0, colon)) >= 0 &&
                                             hexvalue(tok.substr(colon + 1)) >= 0) {
      // The character stands before the colon and the scan code after it, as in 0D:1C.
      keys.push_back(
          {uint8_t(hexvalue(tok.substr(0, colon))), uint8_t(hexvalue(tok.substr(colon + 1)))});
    } else {
      error = "unknown key token: " + tok;
      return false;
    }
  }
  return true;
}

std::string rowtext(const ScreenImage& s, int y) {
  // The row is gathered as raw bytes first because a double-byte character spans two cells and has
  // to be decoded whole.
  std::string row(size_t(s.cols), ' ');
  for (int x = 0; x < s.cols; ++x) row[size_t(x)] = char(s.ch(x, y));
  std::string out;
  decodesjis(row, out, Unmapped::blanks);
  return out;
}

std::string formatframe(const ScreenImage& s, int number) {
  // Cursor positions are written from 1, column first: cx 0, cy 4 appears as "1,5".
  std::string out = "=== frame " + std::to_string(number) + " cursor " + std::to_string(s.cx + 1) +
                    "," + std::to_string(s.cy + 1) + "\n";
  for (int y = 0; y < s.rows; ++y) out += rowtext(s, y) + "\n";
  static const char hex[] = "0123456789ABCDEF";
  // Pass 1 dumps the attributes and pass 0 the character bytes, which keep the exact cell values
  // behind the readable text.
  for (int pass = 1; pass >= 0; --pass) {
    out += pass ? "--- attributes\n" : "--- bytes\n";
    for (int y = 0; y < s.rows; ++y) {
      for (int x = 0; x < s.cols; ++x) {
        uint8_t v = pass ? s.attr(x, y) : s.ch(x, y);
        // Two digits per cell with no separator, so cell x starts at text column 2 * x.
        out.push_back(hex[v >> 4]);
        out.push_back(hex[v & 15]);
      }
      out.push_back('\n');
    }
  }
  return out;
}

}  // namespace plat
