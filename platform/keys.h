// Terminal input bytes to BIOS key events (character byte AL, scan code AH), as a pure
// function of the bytes and an injected clock, so that tests need no sleeps.
#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace plat {

struct BiosKey {
  uint8_t al = 0;
  uint8_t ah = 0;
  bool operator==(const BiosKey&) const = default;
};

// Scan codes of the keys the suite tells apart.
enum : uint8_t {
  SCAN_F1 = 0x3B,
  SCAN_F2,
  SCAN_F3,
  SCAN_F4,
  SCAN_F5,
  SCAN_F6,
  SCAN_F7,
  SCAN_F8,
  SCAN_F9,
  SCAN_F10 = 0x44,
  SCAN_SHIFTF1 = 0x54,  // to Shift+F10 at 5Dh
  SCAN_UP = 0x48,
  SCAN_PGUP = 0x49,
  SCAN_LEFT = 0x4B,
  SCAN_RIGHT = 0x4D,
  SCAN_DOWN = 0x50,
  SCAN_PGDN = 0x51,
  SCAN_HOME = 0x47,
  SCAN_END = 0x4F,
  SCAN_INS = 0x52,
  SCAN_DEL = 0x53,
  SCAN_F11 = 0x85,
  SCAN_F12 = 0x86,
  SCAN_ENTER = 0x1C,
  SCAN_ESC = 0x01,
  SCAN_BS = 0x0E,
  SCAN_TAB = 0x0F,
  SCAN_SPACE = 0x39,
  SCAN_KPENTER = 0xE0,
  SCAN_CTRLRET = 0x1C,
};

// Milliseconds of silence after which a lone ESC counts as the ESC key.
constexpr long kEscTimeoutMs = 50;

class KeyDecoder {
 public:
  KeyDecoder();
  // Adds sequences from terminfo (or elsewhere); a built-in table entry is kept.
  void addsequence(const std::string& bytes, BiosKey key);
  // Feeds terminal bytes that arrived at time now (ms).
  void feed(const std::string& bytes, long now);
  // Takes the next complete key event, if any, as of time now.
  bool next(BiosKey& key, long now);
  // True when bytes wait that may still become a longer sequence; deadline is when they stop
  // waiting.
  bool pending(long& deadline) const;
  // Non-ASCII input is UTF-8 (default) or Shift-JIS, as the terminal's locale says.
  void setutf8(bool on) { utf8_ = on; }

 private:
  std::map<std::string, BiosKey> table_;
  std::string buf_;
  long lastbyte_ = 0;
  std::deque<BiosKey> ready_;
  bool utf8_ = true;
  bool dropping_ = false;  // inside an overlong sequence, dropped up to its final byte
  void decode(bool timedout);
};

// Loads the terminal's terminfo key strings for TERM into the decoder where libtinfo has them.
void addterminfokeys(KeyDecoder& dec);
// A boolean capability of the terminal's terminfo entry ("bce"); false when terminfo has none
// or addterminfokeys found no entry.
bool terminfoflag(const char* capability);

}  // namespace plat
