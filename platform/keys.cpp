// Terminal input bytes to BIOS key events: a table of known sequences, a generic reader for
// the rest of the escape sequences, and UTF-8 or Shift-JIS text.
#include "platform/keys.h"

#include <array>
#include <cstdlib>

#include "platform/cp932.h"

#ifdef SUITE_HAVE_TINFO
#include <term.h>
#include <unistd.h>
#endif

namespace plat {

namespace {

constexpr char ESC = '\x1b';
// An unfinished escape sequence longer than this is dropped to its final byte.
constexpr size_t kMaxSequence = 32;
// Scan code given to half-width kana: any nonzero code lets getkey return the byte, as the
// kana arrives from the keyboard rather than from a front end.
constexpr uint8_t kScanKana = 0x70;
// Scan code of an extended key the BIOS has no code for; outside every table of getkey.
constexpr uint8_t kScanUnknown = 0xFF;

constexpr BiosKey kUnknownKey{0x00, kScanUnknown};
constexpr BiosKey kEscKey{0x1B, SCAN_ESC};

// Scan codes of the printable ASCII characters on a US keyboard.
const std::array<uint8_t, 128>& asciiscans() {
  static const std::array<uint8_t, 128> t = [] {
    std::array<uint8_t, 128> s{};
    auto row = [&s](const char* keys, uint8_t first) {
      for (int i = 0; keys[i] != '\0'; ++i) s[uint8_t(keys[i])] = uint8_t(first + i);
    };
    row("1234567890-=", 0x02);
    row("!@#$%^&*()_+", 0x02);
    row("qwertyuiop[]", 0x10);
    row("QWERTYUIOP{}", 0x10);
    row("asdfghjkl;'`", 0x1E);
    row("ASDFGHJKL:\"~", 0x1E);
    row("\\zxcvbnm,./", 0x2B);
    row("|ZXCVBNM<>?", 0x2B);
    s[' '] = SCAN_SPACE;
    return s;
  }();
  return t;
}

// One byte below 80h as the BIOS reports its key.
BiosKey asciikey(uint8_t c) {
  switch (c) {
    case 0x0D:
      return {0x0D, SCAN_ENTER};
    case 0x0A:
      return {0x0A, 0x24};  // Ctrl+J
    case 0x08:
    case 0x7F:
      return {0x08, SCAN_BS};
    case 0x09:
      return {0x09, SCAN_TAB};
    case 0x1B:
      return kEscKey;
    case 0x00:
      return {0x00, 0x03};  // Ctrl+@ is Ctrl+2, an extended key
    case 0x1C:
      return {0x1C, 0x2B};
    case 0x1D:
      return {0x1D, 0x1B};
    case 0x1E:
      return {0x1E, 0x07};
    case 0x1F:
      return {0x1F, 0x0C};
    default:
      break;
  }
  if (c < 0x20) return {c, asciiscans()[uint8_t('a' + c - 1)]};
  return {c, asciiscans()[c]};
}

// A key of the function or cursor block in its four BIOS forms.
struct NamedKey {
  BiosKey plain, shift, ctrl, alt;
};

constexpr NamedKey fkey(int n) {  // F1 to F10
  return {{0x00, uint8_t(SCAN_F1 + n - 1)},
          {0x00, uint8_t(0x54 + n - 1)},
          {0x00, uint8_t(0x5E + n - 1)},
          {0x00, uint8_t(0x68 + n - 1)}};
}

// The grey cursor block: Shift leaves the code as it is, as on an enhanced keyboard.
constexpr NamedKey greykey(uint8_t scan, uint8_t ctrl, uint8_t alt) {
  return {{0xE0, scan}, {0xE0, scan}, {0xE0, ctrl}, {0x00, alt}};
}

constexpr NamedKey kF11{{0, SCAN_F11}, {0, 0x87}, {0, 0x89}, {0, 0x8B}};
constexpr NamedKey kF12{{0, SCAN_F12}, {0, 0x88}, {0, 0x8A}, {0, 0x8C}};
constexpr NamedKey kUp = greykey(SCAN_UP, 0x8D, 0x98);
constexpr NamedKey kDown = greykey(SCAN_DOWN, 0x91, 0xA0);
constexpr NamedKey kLeft = greykey(SCAN_LEFT, 0x73, 0x9B);
constexpr NamedKey kRight = greykey(SCAN_RIGHT, 0x74, 0x9D);
constexpr NamedKey kHome = greykey(SCAN_HOME, 0x77, 0x97);
constexpr NamedKey kEnd = greykey(SCAN_END, 0x75, 0x9F);
constexpr NamedKey kPgUp = greykey(SCAN_PGUP, 0x84, 0x99);
constexpr NamedKey kPgDn = greykey(SCAN_PGDN, 0x76, 0xA1);
constexpr NamedKey kIns = greykey(SCAN_INS, 0x92, 0xA2);
constexpr NamedKey kDel = greykey(SCAN_DEL, 0x93, 0xA3);
constexpr NamedKey kKeypad5{{0, 0x4C}, {0, 0x4C}, {0, 0x8F}, {0, 0x4C}};

// xterm modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta).
BiosKey withmodifier(const NamedKey& k, long mod) {
  long bits = mod > 1 ? mod - 1 : 0;
  if (bits & (2 | 8)) return k.alt;
  if (bits & 4) return k.ctrl;
  if (bits & 1) return k.shift;
  return k.plain;
}

// The key of a final byte shared by the CSI and SS3 forms (ESC [1;5A, ESC O A), or null.
const NamedKey* letterkey(char final) {
  static const NamedKey f1 = fkey(1), f2 = fkey(2), f3 = fkey(3), f4 = fkey(4);
  switch (final) {
    case 'A':
      return &kUp;
    case 'B':
      return &kDown;
    case 'C':
      return &kRight;
    case 'D':
      return &kLeft;
    case 'H':
      return &kHome;
    case 'F':
      return &kEnd;
    case 'E':
      return &kKeypad5;
    case 'P':
      return &f1;
    case 'Q':
      return &f2;
    case 'R':
      return &f3;
    case 'S':
      return &f4;
    default:
      return nullptr;
  }
}

// The key of ESC [ n ~, or null.
const NamedKey* tildekey(long n) {
  static const std::array<NamedKey, 10> f = {fkey(1), fkey(2), fkey(3), fkey(4), fkey(5),
                                             fkey(6), fkey(7), fkey(8), fkey(9), fkey(10)};
  switch (n) {
    case 1:
    case 7:
      return &kHome;
    case 2:
      return &kIns;
    case 3:
      return &kDel;
    case 4:
    case 8:
      return &kEnd;
    case 5:
      return &kPgUp;
    case 6:
      return &kPgDn;
    case 23:
      return &kF11;
    case 24:
      return &kF12;
    default:
      break;
  }
  if (n >= 11 && n <= 15) return &f[n - 11];
  if (n >= 17 && n <= 21) return &f[n - 17 + 5];
  return nullptr;
}

// Numeric parameters of a sequence body such as "15;2"; false when it holds anything else
// (private markers, intermediates).
bool numericparams(const std::string& body, long& first, long& second) {
  first = 1;
  second = 1;
  long* cur = &first;
  long value = -1;
  for (char c : body) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 9999) return false;
    } else if (c == ';' && cur == &first) {
      if (value >= 0) first = value;
      value = -1;
      cur = &second;
    } else {
      return false;
    }
  }
  if (value >= 0) *cur = value;
  return true;
}

// A complete CSI sequence: ESC [ body final.
BiosKey csikey(const std::string& body, char final) {
  long first, second;
  if (final == 'Z' && body.empty()) return {0x00, SCAN_TAB};  // Shift+Tab
  if (!numericparams(body, first, second)) return kUnknownKey;
  const NamedKey* k = final == '~' ? tildekey(first) : (first == 1 ? letterkey(final) : nullptr);
  return k ? withmodifier(*k, second) : kUnknownKey;
}

// A complete SS3 sequence: ESC O body final (old xterms put a modifier digit in the body).
BiosKey ss3key(const std::string& body, char final) {
  long mod = 1, unused;
  if (!body.empty() && (!numericparams(body, mod, unused) || body.find(';') != body.npos))
    return kUnknownKey;
  if (final == 'M') return {0x0D, SCAN_KPENTER};
  // The application keypad, as the BIOS reports the keys with NumLock on.
  static const char kpchars[] = "0123456789";
  static const uint8_t kpscans[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
  if (final >= 'p' && final <= 'y') return {uint8_t(kpchars[final - 'p']), kpscans[final - 'p']};
  switch (final) {
    case 'j':
      return {'*', 0x37};
    case 'k':
      return {'+', 0x4E};
    case 'l':
      return {',', 0x53};
    case 'm':
      return {'-', 0x4A};
    case 'n':
      return {'.', 0x53};
    case 'o':
      return {'/', 0xE0};
    case 'X':
      return {'=', 0x0D};
    default:
      break;
  }
  const NamedKey* k = letterkey(final);
  return k ? withmodifier(*k, mod) : kUnknownKey;
}

bool paramorintermediate(uint8_t b) {
  return b >= 0x20 && b <= 0x3F;
}
bool finalbyte(uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}

// One key read from the front of an escape sequence.
struct Sequence {
  size_t len = 0;  // 0: more bytes are needed
  BiosKey key;
  bool overlong = false;  // cut short; the rest up to its final byte is to be dropped
};

// The generic reader: ESC [ params final, ESC [ [ x (Linux console), ESC O x.
// With forced (the bytes have stopped coming) an unfinished sequence is taken as it stands.
Sequence readescape(const std::string& b, bool forced) {
  Sequence s;
  uint8_t second = uint8_t(b[1]);
  // The suite has no Alt keys: ESC and a byte that starts no sequence are ESC and then that
  // byte's own key (a multiplexer sends ESC and a quick next key in one piece).
  const Sequence esc{1, kEscKey, false};
  if (second != '[' && second != 'O') return esc;
  if (second == '[' && b.size() >= 3 && b[2] == '[') {  // Linux console F1-F5: ESC [ [ A-E
    if (b.size() < 4) {
      if (forced) s = {3, kUnknownKey};
      return s;
    }
    uint8_t c = uint8_t(b[3]);
    if (c >= 'A' && c <= 'E') return {4, {0x00, uint8_t(SCAN_F1 + c - 'A')}};
    return {3, kUnknownKey};
  }
  size_t i = 2;
  while (i < b.size() && paramorintermediate(uint8_t(b[i])) && i - 2 < kMaxSequence) ++i;
  if (i < b.size() && i - 2 >= kMaxSequence) return {i, kUnknownKey, true};
  if (i == b.size()) {
    if (!forced) return s;
    if (i == 2) return esc;  // ESC, then [ or O typed as text
    return {i, kUnknownKey};
  }
  uint8_t final = uint8_t(b[i]);
  if (!finalbyte(final)) {  // broken off by another key
    if (i == 2) return esc;
    return {i, kUnknownKey};
  }
  std::string body = b.substr(2, i - 2);
  s.len = i + 1;
  s.key = second == '[' ? csikey(body, char(final)) : ss3key(body, char(final));
  return s;
}

// Bytes from 80h up: one character of UTF-8 or Shift-JIS text. len 0: more bytes are needed.
size_t readtext(const std::string& b, bool utf8, bool forced, BiosKey& key) {
  uint8_t lead = uint8_t(b[0]);
  if (!utf8) {
    if (lead >= 0xA1 && lead <= 0xDF) {
      key = {lead, kScanKana};
      return 1;
    }
    key = {lead, 0};
    if (!sjisleadbyte(lead)) return 1;
    if (b.size() < 2) return forced ? 1 : 0;
    return sjistrailbyte(uint8_t(b[1])) ? 2 : 1;
  }
  size_t need = lead >= 0xC2 && lead <= 0xDF   ? 2
                : lead >= 0xE0 && lead <= 0xEF ? 3
                : lead >= 0xF0 && lead <= 0xF4 ? 4
                                               : 1;
  key = {0, 0};
  if (need == 1) return 1;  // not a UTF-8 lead byte: a character without a key
  size_t have = 1;
  while (have < need && have < b.size() && (uint8_t(b[have]) & 0xC0) == 0x80) ++have;
  if (have < need) {
    if (have == b.size() && !forced) return 0;
    return have;  // broken character
  }
  size_t i = 0;
  char32_t u = nextutf8(b, i);
  if (u >= 0xFF61 && u <= 0xFF9F) {
    key = {uint8_t(0xA1 + (u - 0xFF61)), kScanKana};
  } else {
    int code = unicodetocp932(u);
    key = {uint8_t(code < 0 ? 0 : code > 0xFF ? code >> 8 : code), 0};
  }
  return need;
}

}  // namespace

KeyDecoder::KeyDecoder() {
  const std::pair<const char*, BiosKey> builtin[] = {
      {"\x1bOP", {0, SCAN_F1}},       {"\x1bOQ", {0, SCAN_F2}},
      {"\x1bOR", {0, SCAN_F3}},       {"\x1bOS", {0, SCAN_F4}},
      {"\x1b[11~", {0, SCAN_F1}},     {"\x1b[12~", {0, SCAN_F2}},
      {"\x1b[13~", {0, SCAN_F3}},     {"\x1b[14~", {0, SCAN_F4}},
      {"\x1b[[A", {0, SCAN_F1}},      {"\x1b[[B", {0, SCAN_F2}},
      {"\x1b[[C", {0, SCAN_F3}},      {"\x1b[[D", {0, SCAN_F4}},
      {"\x1b[[E", {0, SCAN_F5}},      {"\x1b[15~", {0, SCAN_F5}},
      {"\x1b[17~", {0, SCAN_F6}},     {"\x1b[18~", {0, SCAN_F7}},
      {"\x1b[19~", {0, SCAN_F8}},     {"\x1b[20~", {0, SCAN_F9}},
      {"\x1b[21~", {0, SCAN_F10}},    {"\x1b[A", {0xE0, SCAN_UP}},
      {"\x1b[B", {0xE0, SCAN_DOWN}},  {"\x1b[C", {0xE0, SCAN_RIGHT}},
      {"\x1b[D", {0xE0, SCAN_LEFT}},  {"\x1bOA", {0xE0, SCAN_UP}},
      {"\x1bOB", {0xE0, SCAN_DOWN}},  {"\x1bOC", {0xE0, SCAN_RIGHT}},
      {"\x1bOD", {0xE0, SCAN_LEFT}},  {"\x1b[5~", {0xE0, SCAN_PGUP}},
      {"\x1b[6~", {0xE0, SCAN_PGDN}}, {"\x1bOM", {0x0D, SCAN_KPENTER}},
  };
  for (const auto& [bytes, key] : builtin) table_.emplace(bytes, key);
}

void KeyDecoder::addsequence(const std::string& bytes, BiosKey key) {
  // Only escape sequences: a terminfo string of one byte would take over a plain key.
  if (bytes.size() < 2 || bytes.size() > kMaxSequence || bytes[0] != ESC) return;
  table_.emplace(bytes, key);
}

void KeyDecoder::feed(const std::string& bytes, long now) {
  // Bytes that waited out their time before these came are keys of their own.
  if (!buf_.empty() && now - lastbyte_ >= kEscTimeoutMs) decode(true);
  buf_ += bytes;
  lastbyte_ = now;
  decode(false);
}

bool KeyDecoder::next(BiosKey& key, long now) {
  if (ready_.empty() && !buf_.empty() && now - lastbyte_ >= kEscTimeoutMs) decode(true);
  if (ready_.empty()) return false;
  key = ready_.front();
  ready_.pop_front();
  return true;
}

bool KeyDecoder::pending(long& deadline) const {
  if (buf_.empty()) return false;
  deadline = lastbyte_ + kEscTimeoutMs;
  return true;
}

void KeyDecoder::decode(bool timedout) {
  size_t pos = 0;
  while (pos < buf_.size()) {
    uint8_t b = uint8_t(buf_[pos]);
    if (dropping_) {  // the tail of an overlong sequence
      if (paramorintermediate(b)) {
        ++pos;
        continue;
      }
      dropping_ = false;
      if (finalbyte(b)) ++pos;
      continue;
    }
    if (b >= 0x80) {
      BiosKey key;
      size_t n = readtext(buf_.substr(pos, 4), utf8_, timedout, key);
      if (n == 0) break;
      ready_.push_back(key);
      pos += n;
      continue;
    }
    if (b != uint8_t(ESC)) {
      ready_.push_back(asciikey(b));
      ++pos;
      continue;
    }
    // A sequence is at most kMaxSequence bytes plus its introducer and final byte.
    std::string rest = buf_.substr(pos, kMaxSequence + 4);
    if (rest.size() == 1) {
      if (!timedout) break;
      ready_.push_back(kEscKey);
      ++pos;
      continue;
    }
    // The longest table entry at the front, and whether a longer one may still come.
    size_t tablelen = 0;
    BiosKey tablekey;
    for (size_t n = 2; n <= rest.size() && n <= kMaxSequence; ++n) {
      auto it = table_.find(rest.substr(0, n));
      if (it != table_.end()) {
        tablelen = n;
        tablekey = it->second;
      }
    }
    auto after = table_.upper_bound(rest);
    bool longer = after != table_.end() && after->first.compare(0, rest.size(), rest) == 0;
    Sequence seq = readescape(rest, timedout);
    if (!timedout && (seq.len == 0 || longer)) break;
    if (tablelen > 0 && tablelen >= seq.len) {
      ready_.push_back(tablekey);
      pos += tablelen;
      continue;
    }
    ready_.push_back(seq.key);
    pos += seq.len;
    if (seq.overlong) dropping_ = true;
  }
  buf_.erase(0, pos);
}

namespace {
bool g_terminfoloaded = false;
}  // namespace

bool terminfoflag(const char* capability) {
#ifdef SUITE_HAVE_TINFO
  if (!g_terminfoloaded) return false;
  return tigetflag(const_cast<char*>(capability)) > 0;
#else
  (void)capability;
  return false;
#endif
}

void addterminfokeys(KeyDecoder& dec) {
#ifdef SUITE_HAVE_TINFO
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return;
  int err = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &err) != 0) return;  // unknown TERM: built-ins only
  g_terminfoloaded = true;
  const NamedKey f[10] = {fkey(1), fkey(2), fkey(3), fkey(4), fkey(5),
                          fkey(6), fkey(7), fkey(8), fkey(9), fkey(10)};
  const std::pair<const char*, BiosKey> caps[] = {
      {"kf1", f[0].plain},
      {"kf2", f[1].plain},
      {"kf3", f[2].plain},
      {"kf4", f[3].plain},
      {"kf5", f[4].plain},
      {"kf6", f[5].plain},
      {"kf7", f[6].plain},
      {"kf8", f[7].plain},
      {"kf9", f[8].plain},
      {"kf10", f[9].plain},
      {"kcuu1", kUp.plain},
      {"kcud1", kDown.plain},
      {"kcub1", kLeft.plain},
      {"kcuf1", kRight.plain},
      {"kpp", kPgUp.plain},
      {"knp", kPgDn.plain},
      {"kent", {0x0D, SCAN_KPENTER}},
      {"khome", kHome.plain},
      {"kend", kEnd.plain},
      {"kich1", kIns.plain},
      {"kdch1", kDel.plain},
      {"kf11", kF11.plain},
      {"kf12", kF12.plain},
  };
  for (const auto& [name, key] : caps) {
    const char* s = tigetstr(name);
    if (s != nullptr && s != reinterpret_cast<const char*>(-1)) dec.addsequence(s, key);
  }
  del_curterm(cur_term);  // the strings are copied; nothing else here uses terminfo
#else
  (void)dec;
#endif
}

}  // namespace plat
