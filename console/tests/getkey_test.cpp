// The key table: BIOS key events (from the headless key tokens) to the suite's key codes.
#include "console/tests/consoletest.h"
#include "platform/keys.h"

TEST_F(ConsoleTest, KeyTokensGiveTheSuitesKeyCodes) {
  const struct {
    const char* token;
    int code;
  } cases[] = {
      {"F1", 1},
      {"F2", 2},
      {"F3", 17},
      {"F4", 4},
      {"F5", 5},
      {"F6", 6},
      {"F7", 18},
      {"F8", 20},
      {"F9", 21},
      {"F10", 22},
      {"UP", 11},
      {"DOWN", 10},
      {"LEFT", 8},
      {"RIGHT", 12},
      {"PGUP", 23},
      {"PGDN", 24},
      {"RET", 13},
      {"ENTER", 13},
      {"C-RET", 10},
      {"ESC", 27},
      {"SPACE", 32},
      {"TAB", 9},
      {"BS", 8},
      {"C-v", 22},
      {"C-q", 17},
      {"C-a", 1},
      {"C-j", 10},
      {"C-h", 8},
      {"F11", 0},
      {"F12", 0},
      {"HOME", 0},
      {"END", 0},
      {"INS", 0},
      {"DEL", 0},
      {"S-F3", 0},
      {"a", 'a'},
      {"7", '7'},
      {"00:85", 0},
      {"41:00", 0},
      {"E0:48", 11},
      {"\"あ\"", 0},
      // every control letter whose code is a function-key or cursor-key code acts as that key
      {"C-b", 2},
      {"C-d", 4},
      {"C-e", 5},
      {"C-f", 6},
      {"C-r", 18},
      {"C-t", 20},
      {"C-u", 21},
      {"C-k", 11},
      {"C-l", 12},
      {"C-w", 23},
      {"C-x", 24},
      {"C-m", 13},
      {"C-s", 19},
      {"C-c", 3},
  };
  std::string keys;
  for (auto& c : cases) keys += std::string(c.token) + " ";
  start(keys);
  for (auto& c : cases) {
    int code = getkey();
    EXPECT_EQ(code, c.code) << c.token;
    if (std::string(c.token) == "\"あ\"") {
      EXPECT_EQ(getkey(), 0);  // both bytes, no scan code
    }
  }
}

TEST_F(ConsoleTest, RunningOutOfKeysEndsTheProgram) {
  start("");
  EXPECT_EQ(ends([] { getkey(); }), 3) << "getkey returned without a key";
}

// The event behind a code: keys that getkey gives one code (8) or none (0) stay apart.
TEST_F(ConsoleTest, TheBiosKeyKeepsApartWhatGetkeyMergesOrDrops) {
  const struct {
    const char* token;
    plat::BiosKey key;
    int code;
  } cases[] = {
      {"BS", {0x08, plat::SCAN_BS}, 8},
      {"LEFT", {0xE0, plat::SCAN_LEFT}, 8},
      {"C-h", {0x08, 0x23}, 8},
      {"HOME", {0xE0, plat::SCAN_HOME}, 0},
      {"END", {0xE0, plat::SCAN_END}, 0},
      {"DEL", {0xE0, plat::SCAN_DEL}, 0},
      {"RIGHT", {0xE0, plat::SCAN_RIGHT}, 12},
      {"a", {'a', 0x1E}, 'a'},
  };
  std::string keys;
  for (auto& c : cases) keys += std::string(c.token) + " ";
  start(keys);
  for (auto& c : cases) {
    plat::BiosKey key = getbioskey();
    EXPECT_EQ(key, c.key) << c.token;
    EXPECT_EQ(mapbioskey(key.al, key.ah), c.code) << c.token;
  }
  EXPECT_EQ(ends([] { getbioskey(); }), 3) << "getbioskey returned without a key";
}
