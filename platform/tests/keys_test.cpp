// The key decoder: terminal bytes, with the times they arrive, to BIOS key events.
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/tests/testsupport.h"

using plat::BiosKey;
using plat::KeyDecoder;

namespace {

// Bytes that reach the decoder together, with their arrival time in milliseconds. A case spreads
// one sequence over several of these to show what happens when the terminal delivers it in pieces.
struct Feed {
  std::string bytes;
  long at;
};

// One row of the table: feeds go in first, then every event is taken at drainat and compared with
// out. Setting drainat equal to the last arrival shows that a key needs no waiting; setting it
// later lets an unfinished sequence run out of time.
struct Case {
  const char* name;
  std::vector<Feed> feeds;
  long drainat;  // time at which the events are taken
  std::vector<BiosKey> out;
};

// Feeds everything before taking any event, so next is not called between feeds. A gap that
// outlasts the timeout must therefore count even though nobody asked in the meantime: ESC at 0 and
// "[A" at 60 must still come out as three keys, not as cursor up.
std::vector<BiosKey> run(KeyDecoder& dec, const std::vector<Feed>& feeds, long drainat) {
  std::vector<BiosKey> got;
  for (const Feed& f : feeds) dec.feed(f.bytes, f.at);
  BiosKey k;
  while (dec.next(k, drainat)) got.push_back(k);
  return got;
}

// Writes each event as al:ah in hex, so that a failed comparison prints both key lists readably.
// F1 becomes "00:3B ", six characters and the terminating zero, well within buf.
std::string show(const std::vector<BiosKey>& keys) {
  std::string s;
  char buf[16];
  for (const BiosKey& k : keys) {
    snprintf(buf, sizeof buf, "%02X:%02X ", k.al, k.ah);
    s += buf;
  }
  return s;
}

// The key code that the console's reader makes of an event (the suite's getkey table).
int keycode(BiosKey k) {
  // Must come before the test of al: a kanji such as 93:00 has a character byte but no scan code,
  // and would otherwise be returned as 0x93.
  if (k.ah == 0) return 0;
  // An al of 00 or E0 marks an extended key, which is looked up by its scan code. Any other al is
  // itself the key code, so both Return (0D:1C) and keypad Enter (0D:E0) give 13.
  if (k.al != 0x00 && k.al != 0xE0) return k.al;
  // Pairs of scan code and key code: F1 to F10, the arrows and the page keys. Home (47), End (4F),
  // F11 and the modified function keys have no entry and so end at the final return 0.
  static const int codes[][2] = {{0x3B, 1},  {0x3C, 2},  {0x3D, 17}, {0x3E, 4},
                                 {0x3F, 5},  {0x40, 6},  {0x41, 18}, {0x42, 20},
                                 {0x43, 21}, {0x44, 22}, {0x48, 11}, {0x49, 23},
                                 {0x4B, 8},  {0x4D, 12}, {0x50, 10}, {0x51, 24}};
  for (const auto& c : codes)
    if (c[0] == k.ah) return c[1];
  return 0;
}

// Right for F1 to F10 only: F(1) is 00:3B and F(10) is 00:44. F11 and F12 do not follow on from
// there, which is why the table spells them out as 00:85 and 00:86.
constexpr BiosKey F(int n) {
  return {0x00, uint8_t(0x3A + n)};
}
// The E0 in al tells these grey keys from the keypad ones with the same scan code: cursor up is
// E0:48, while keypad 8 in application mode is '8':48.
constexpr BiosKey kUp{0xE0, 0x48}, kDown{0xE0, 0x50}, kLeft{0xE0, 0x4B}, kRight{0xE0, 0x4D};
constexpr BiosKey kPgUp{0xE0, 0x49}, kPgDn{0xE0, 0x51}, kHome{0xE0, 0x47}, kEnd{0xE0, 0x4F};
// Keypad Enter carries its E0 in ah, not in al, so it keeps the character 0D and differs from
// Return only in the scan code.
constexpr BiosKey kEsc{0x1B, 0x01}, kRet{0x0D, 0x1C}, kKpEnter{0x0D, 0xE0}, kBs{0x08, 0x0E};

// Cases at 49 and 50 ms fix the timeout on both sides. When time runs out, a bare ESC or ESC [
// turns back into the keys typed, but once a parameter has arrived, as in ESC [ 1 ; the whole
// becomes a single 00:FF. Unknown sequences also give one 00:FF, whatever their length, and the
// text after them must survive. Some literals are split in two because a hex escape takes in every
// hex digit that follows it: "\x1b1" would not be ESC and '1'.
const std::vector<Case> kCases = {
    // xterm
    {"xterm F1-F4", {{"\x1bOP\x1bOQ\x1bOR\x1bOS", 0}}, 0, {F(1), F(2), F(3), F(4)}},
    {"F5-F10",
     {{"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", 0}},
     0,
     {F(5), F(6), F(7), F(8), F(9), F(10)}},
    {"arrows CSI", {{"\x1b[A\x1b[B\x1b[D\x1b[C", 0}}, 0, {kUp, kDown, kLeft, kRight}},
    {"arrows SS3", {{"\x1bOA\x1bOB\x1bOD\x1bOC", 0}}, 0, {kUp, kDown, kLeft, kRight}},
    {"page keys", {{"\x1b[5~\x1b[6~", 0}}, 0, {kPgUp, kPgDn}},
    {"keypad Enter", {{"\x1bOM", 0}}, 0, {kKpEnter}},
    // tmux, screen, rxvt, PuTTY
    {"F1-F4 tilde form", {{"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", 0}}, 0, {F(1), F(2), F(3), F(4)}},
    {"Home End rxvt and tmux",
     {{"\x1b[7~\x1b[8~\x1b[1~\x1b[4~", 0}},
     0,
     {kHome, kEnd, kHome, kEnd}},
    // Linux console
    {"Linux console F1-F5",
     {{"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", 0}},
     0,
     {F(1), F(2), F(3), F(4), F(5)}},
    // lone ESC against a sequence
    {"lone ESC before its time", {{"\x1b", 0}}, 49, {}},
    {"lone ESC after 50 ms", {{"\x1b", 0}}, 50, {kEsc}},
    {"sequence split across reads", {{"\x1b", 0}, {"[", 20}, {"A", 40}}, 40, {kUp}},
    {"sequence split at the bracket", {{"\x1bO", 0}, {"P", 30}}, 30, {F(1)}},
    {"ESC then a late bracket is ESC and text",
     {{"\x1b", 0}, {"[A", 60}},
     60,
     {kEsc, {'[', 0x1A}, {'A', 0x1E}}},
    {"two ESC presses in one read", {{"\x1b\x1b", 0}}, 50, {kEsc, kEsc}},
    {"ESC then an arrow", {{"\x1b\x1b[A", 0}}, 0, {kEsc, kUp}},
    {"ESC then kana", {{"\x1b\xef\xbd\xb1", 0}}, 0, {kEsc, {0xB1, 0x70}}},
    // control keys
    {"Return and Ctrl+J", {{"\r\n", 0}}, 0, {kRet, {0x0A, 0x24}}},
    {"DEL and BS are Backspace", {{"\x7f\x08", 0}}, 0, {kBs, kBs}},
    {"Tab", {{"\t", 0}}, 0, {{0x09, 0x0F}}},
    {"control letters",
     {{"\x01\x11\x13\x16\x1a", 0}},
     0,
     {{0x01, 0x1E}, {0x11, 0x10}, {0x13, 0x1F}, {0x16, 0x2F}, {0x1A, 0x2C}}},
    {"printable",
     {{"aA1 ~", 0}},
     0,
     {{'a', 0x1E}, {'A', 0x1E}, {'1', 0x02}, {' ', 0x39}, {'~', 0x29}}},
    // other keys: extended, with a code getkey maps to 0
    {"F11 F12", {{"\x1b[23~\x1b[24~", 0}}, 0, {{0x00, 0x85}, {0x00, 0x86}}},
    {"Home End SS3 and CSI", {{"\x1bOH\x1bOF\x1b[H\x1b[F", 0}}, 0, {kHome, kEnd, kHome, kEnd}},
    {"Ins Del", {{"\x1b[2~\x1b[3~", 0}}, 0, {{0xE0, 0x52}, {0xE0, 0x53}}},
    {"Shift+F3 in three forms",
     {{"\x1b[1;2R\x1b[13;2~\x1bO2R", 0}},
     0,
     {{0x00, 0x56}, {0x00, 0x56}, {0x00, 0x56}}},
    {"modified function keys",
     {{"\x1b[1;2P\x1b[15;2~\x1b[1;5P\x1b[21;3~\x1b[24;2~", 0}},
     0,
     {{0x00, 0x54}, {0x00, 0x58}, {0x00, 0x5E}, {0x00, 0x71}, {0x00, 0x88}}},
    {"modified arrows",
     {{"\x1b[1;5A\x1b[1;3D\x1b[1;2B", 0}},
     0,
     {{0xE0, 0x8D}, {0x00, 0x9B}, kDown}},  // Shift leaves a grey arrow as it is
    // ESC and then a key that starts no sequence: both keys, however quickly they came
    {"ESC then a letter and ESC then a digit",
     {{"\x1bx\x1b"
       "1",
       0}},
     0,
     {kEsc, {'x', 0x2D}, kEsc, {'1', 0x02}}},
    {"ESC then Return in one read", {{"\x1b\r", 0}}, 0, {kEsc, kRet}},
    {"ESC then Return 10 ms later", {{"\x1b", 0}, {"\r", 10}}, 10, {kEsc, kRet}},
    {"ESC then Space and a digit",
     {{"\x1b \x1b"
       "5",
       0}},
     0,
     {kEsc, {' ', 0x39}, kEsc, {'5', 0x06}}},
    {"ESC then Ctrl+V", {{"\x1b\x16", 0}}, 0, {kEsc, {0x16, 0x2F}}},
    {"ESC then F1", {{"\x1b\x1bOP", 0}}, 0, {kEsc, F(1)}},
    {"ESC then Return after the SS3 introducer", {{"\x1bO\r", 0}}, 0, {kEsc, {'O', 0x18}, kRet}},
    {"ESC then a bracket and Return", {{"\x1b[\r", 0}}, 0, {kEsc, {'[', 0x1A}, kRet}},
    {"Shift+Tab", {{"\x1b[Z", 0}}, 0, {{0x00, 0x0F}}},
    {"keypad in application mode",
     {{"\x1bOp\x1bOx\x1bOk", 0}},
     0,
     {{'0', 0x52}, {'8', 0x48}, {'+', 0x4E}}},
    // sequences nobody knows are swallowed whole
    {"terminal report",
     {{"\x1b[?1;2c"
       "a",
       0}},
     0,
     {{0x00, 0xFF}, {'a', 0x1E}}},
    {"paste bracket", {{"\x1b[200~x\x1b[201~", 0}}, 0, {{0x00, 0xFF}, {'x', 0x2D}, {0x00, 0xFF}}},
    {"overlong sequence",
     {{"\x1b[" + std::string(100, '1') + "~b", 0}},
     0,
     {{0x00, 0xFF}, {'b', 0x30}}},
    {"overlong sequence over several reads",
     {{"\x1b[" + std::string(40, '2'), 0}, {std::string(40, '3') + ";4", 10}, {"~c", 20}},
     20,
     {{0x00, 0xFF}, {'c', 0x2E}}},
    {"unfinished sequence at its time", {{"\x1b[1;", 0}}, 50, {{0x00, 0xFF}}},
    {"unfinished sequence waits", {{"\x1b[1;", 0}}, 49, {}},
    {"ESC then a bracket at its time", {{"\x1b[", 0}}, 50, {kEsc, {'[', 0x1A}}},
    {"sequence broken by a control byte", {{"\x1b[1\r", 0}}, 0, {{0x00, 0xFF}, kRet}},
    // text from an input method
    {"half-width kana",
     {{"\xef\xbd\xb1\xef\xbe\x9f\xef\xbd\xa1", 0}},
     0,
     {{0xB1, 0x70}, {0xDF, 0x70}, {0xA1, 0x70}}},
    {"kanji and kana have no scan code", {{"日本あ", 0}}, 0, {{0x93, 0}, {0x96, 0}, {0x82, 0}}},
    {"character split across reads", {{"\xe6", 0}, {"\x97\xa5", 5}}, 5, {{0x93, 0}}},
    {"broken UTF-8 is a keyless byte",
     {{"\xc3"
       "a",
       0}},
     0,
     {{0x00, 0}, {'a', 0x1E}}},
    {"unfinished UTF-8 at its time", {{"\xe6\x97", 0}}, 50, {{0x00, 0}}},
};

TEST(KeyDecoderTest, SequencesGiveTheBiosEvents) {
  for (const Case& c : kCases) {
    // A new decoder for each case, so that bytes left waiting by one, such as the lone ESC at 49
    // ms, cannot run into the next.
    KeyDecoder dec;
    std::vector<BiosKey> got = run(dec, c.feeds, c.drainat);
    EXPECT_EQ(show(got), show(c.out)) << c.name;
  }
}

TEST(KeyDecoderTest, KeysOutsideTheTableGiveKeyCodeZero) {
  // Known keys without a key code, sequences the decoder does not know, and a kanji, whose scan
  // code is 0.
  const char* seqs[] = {"\x1b[23~",  "\x1b[24~",   "\x1b[H",     "\x1b[2~", "\x1b[3~",
                        "\x1b[1;2R", "\x1b[15;2~", "\x1b[?1;2c", "\x1b[Z",  "\x1b[1;5A",
                        "\x1b[E",    "\x1b[99~",   "\x1b[1;2Q",  "日"};
  for (const char* s : seqs) {
    KeyDecoder dec;
    std::vector<BiosKey> got = run(dec, {{s, 0}}, 0);
    // Each string must give exactly one event, at once. The check is fatal because the next line
    // reads got[0].
    ASSERT_EQ(got.size(), 1u) << s;
    EXPECT_EQ(keycode(got[0]), 0) << s << " " << show(got);
  }
  // and the keys the suite tells apart keep their codes
  KeyDecoder dec;
  // In order: F10, F3 as the Linux console sends it, keypad Enter, Ctrl+V, Backspace, Ctrl+J, a
  // half-width kana, ESC and Return. The value 22 appears twice in the expected codes, from F10 by
  // way of the table and from Ctrl+V as its own character 0x16.
  std::vector<BiosKey> got =
      run(dec, {{"\x1b[21~\x1b[[C\x1bOM\x16\x7f\n\xef\xbd\xb1\x1b\r", 0}}, 0);
  std::vector<int> codes;
  for (BiosKey k : got) codes.push_back(keycode(k));
  EXPECT_EQ(codes, (std::vector<int>{22, 17, 13, 22, 8, 10, 0xB1, 27, 13}));
}

TEST(KeyDecoderTest, PendingGivesTheDeadlineOfAnUnfinishedSequence) {
  KeyDecoder dec;
  long deadline = 0;
  EXPECT_FALSE(dec.pending(deadline));
  dec.feed("\x1b", 100);
  ASSERT_TRUE(dec.pending(deadline));
  EXPECT_EQ(deadline, 100 + plat::kEscTimeoutMs);
  BiosKey k;
  // Asking before the deadline must not use up the ESC: the O and S fed below still have to join
  // it to make F4.
  EXPECT_FALSE(dec.next(k, 120));
  dec.feed("O", 130);  // the clock starts again with each byte
  ASSERT_TRUE(dec.pending(deadline));
  EXPECT_EQ(deadline, 130 + plat::kEscTimeoutMs);
  dec.feed("S", 140);
  // ESC O S is complete, so there is no deadline left, although its event has not been taken yet.
  // pending speaks of unfinished input, not of waiting events.
  EXPECT_FALSE(dec.pending(deadline));
  ASSERT_TRUE(dec.next(k, 140));
  EXPECT_EQ(k, F(4));
}

TEST(KeyDecoderTest, ShiftJisInput) {
  KeyDecoder dec;
  dec.setutf8(false);
  // 93 FA is one double-byte character and reports its lead byte with no scan code; B1 is a kana
  // on its own. The 82 arrives last and is drained in the same millisecond, so it must still be
  // waiting and not appear in got.
  std::vector<BiosKey> got = run(dec,
                                 {{"\x93\xfa\xb1"
                                   "a",
                                   0},
                                  {"\x82", 1}},
                                 1);
  EXPECT_EQ(show(got), show({{0x93, 0}, {0xB1, 0x70}, {'a', 0x1E}}));
  BiosKey k;
  dec.feed("\xa0", 2);  // completes the lead byte, as a keyless character
  ASSERT_TRUE(dec.next(k, 2));
  EXPECT_EQ(k, (BiosKey{0x82, 0}));
}

TEST(KeyDecoderTest, AddedSequencesJoinTheBuiltInOnes) {
  KeyDecoder dec;
  // 00:44 is the event of F10, so the result below can be written as F(10).
  dec.addsequence("\x1b[99~", {0x00, 0x44});
  dec.addsequence("\x1bOP", {0x00, 0x86});  // a built-in entry is kept
  dec.addsequence("\x7f", {0x00, 0x53});    // a plain key is never taken over
  std::vector<BiosKey> got = run(dec, {{"\x1b[99~\x1bOP\x7f", 0}}, 0);
  EXPECT_EQ(show(got), show({F(10), F(1), kBs}));
}

TEST(KeyDecoderTest, UnknownTerminalKeepsTheBuiltInTable) {
  for (const char* term : {"no-such-terminal-here", ""}) {
    testsupport::EnvGuard env;
    // addterminfokeys is given only the decoder, so the terminal's name has to be in the
    // environment before the call.
    env.set("TERM", term);
    KeyDecoder dec;
    plat::addterminfokeys(dec);  // neither fails nor loses the built-in table
    EXPECT_EQ(show(run(dec, {{"\x1bOP\x1b[A", 0}}, 0)), show({F(1), kUp})) << term;
  }
}

TEST(KeyDecoderTest, TerminfoStringsOfTheTerminal) {
  testsupport::EnvGuard env;
  env.set("TERM", "vt52");  // ESC A is its cursor up, an Alt+A elsewhere
  KeyDecoder dec;
  plat::addterminfokeys(dec);
  std::vector<BiosKey> got = run(dec,
                                 {{"\x1b"
                                   "A\x1bP",
                                   0}},
                                 0);
  // Without a vt52 entry ESC A is read as two keys, and the first is then ESC. An empty result
  // does not skip: it goes on to fail the comparison.
  if (!got.empty() && got[0] == kEsc) GTEST_SKIP() << "no vt52 terminfo";
  EXPECT_EQ(show(got), show({kUp, F(1)}));
}

}  // namespace
