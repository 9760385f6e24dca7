// Shift-JIS string routines that know double-byte characters, the character classes, and the
// _sj literal that turns a UTF-8 text of the sources into the suite's Shift-JIS bytes.
#include "console/sjis.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/cp932.h"

bool sjisboundary(const std::string& s, size_t pos) {
  if (pos >= s.size()) {
    size_t i = 0;
    while (i < pos) i += sjischarlen(s, i);
    return i == pos;
  }
  // Inside the text the bytes just before pos tell it: the byte before a run of bytes that could
  // all be lead bytes ends a character, so the run is read in pairs and pos starts a character
  // when the run is even. A name is then not walked from its start for its last character.
  size_t run = 0;
  while (run < pos && sjislead(uint8_t(s[pos - 1 - run]))) ++run;
  return run % 2 == 0;
}

bool endsbychar(const std::string& s, const std::string& ending) {
  if (ending.size() > s.size()) return false;
  size_t at = s.size() - ending.size();
  return s.compare(at, ending.size(), ending) == 0 && sjisboundary(s, at);
}

std::vector<std::string> sjischars(const std::string& s) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < s.size();) {
    size_t len = sjischarlen(s, i);
    chars.push_back(s.substr(i, len));
    i += len;
  }
  return chars;
}

size_t sjisfind(const std::string& hay, const std::string& needle, size_t from) {
  size_t i = 0;
  while (i < from && i < hay.size()) i += sjisleadlen(uint8_t(hay[i]));
  if (needle.empty()) return i <= hay.size() ? i : std::string::npos;
  // The first byte is tested before the whole needle: most positions differ there.
  for (; i + needle.size() <= hay.size(); i += sjisleadlen(uint8_t(hay[i])))
    if (hay[i] == needle[0] && hay.compare(i, needle.size(), needle) == 0) return i;
  return std::string::npos;
}

std::string sjisreverse(const std::string& s) {
  std::string out(s.size(), '\0');
  size_t w = s.size();
  for (size_t i = 0; i < s.size();) {
    size_t len = sjischarlen(s, i);
    w -= len;
    out.replace(w, len, s, i, len);
    i += len;
  }
  return out;
}

std::string sjiscut(const std::string& s, size_t n) {
  size_t i = 0;
  while (i < s.size()) {
    size_t len = sjisleadlen(uint8_t(s[i]));
    if (i + len > n) break;
    i += len;
  }
  return s.substr(0, std::min(i, s.size()));
}

void sjisappend(std::string& dst, const std::string& src, size_t n) {
  dst += sjiscut(src, n);
}

void sjisappendchars(std::string& dst, const std::string& src, size_t n) {
  size_t i = 0;
  for (size_t chars = 0; chars < n && i < src.size(); ++chars)
    i += std::min<size_t>(sjisunit(src.c_str() + i), src.size() - i);
  dst.append(src, 0, i);
}

namespace {
// Characters that the sources may carry in their JIS-mapping forms.
int fallbackcode(char32_t u) {
  switch (u) {
    case 0x301C:
      return 0x8160;  // wave dash
    case 0x2016:
      return 0x8161;  // double vertical line
    case 0x2212:
      return 0x817C;  // minus sign
    case 0x00A2:
      return 0x8191;
    case 0x00A3:
      return 0x8192;
    case 0x00AC:
      return 0x81CA;
    case 0x2014:
      return 0x815C;  // em dash
    case 0x00A5:
      return 0x5C;
    case 0x203E:
      return 0x7E;
    default:
      return -1;
  }
}

std::string convert(const std::string& utf8, bool* ok) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t u = plat::nextutf8(utf8, i);
    int c = u < 0x80 ? int(u) : plat::unicodetocp932(u);
    if (c < 0) c = fallbackcode(u);
    if (c < 0) {
      if (ok) *ok = false;
      c = '?';
    }
    if (c >= 0x100) out.push_back(char(c >> 8));
    out.push_back(char(c & 0xFF));
  }
  return out;
}
}  // namespace

const char* sjisliteral(const char* utf8, size_t n) {
  static std::unordered_map<const char*, std::string> interned;
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  auto it = interned.find(utf8);
  if (it == interned.end())
    it = interned.emplace(utf8, convert(std::string(utf8, n), nullptr)).first;
  return it->second.c_str();
}

std::string tosjis(const std::string& utf8) {
  return convert(utf8, nullptr);
}

std::string toutf8(const std::string& sjis) {
  std::string out;
  plat::decodesjis(sjis, out, plat::Unmapped::question);
  return out;
}
