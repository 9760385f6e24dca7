// The byte passes on their own: pass 1 into TEMP0 and TEMP1, pass 2's counters, and the
// conversions into the output, TEMP2 and the echo, whole and split into blocks anywhere.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "codeconv/codes.h"
#include "console/sjis.h"
#include "platform/tests/testsupport.h"

using namespace gantrix;

namespace {

// B, C and N are the marks expected around a code: B before and N after it in temp0, C before and
// N after it in temp2. kPass1 below is built from B and N, so they must stay defined above it,
// since objects of one source file are initialised in order.
const std::string B = BLANKMARK, C = CONVERTMARK, N = NORMALMARK;

const uint8_t* ptr(const std::string& s) {
  return reinterpret_cast<const uint8_t*>(s.data());
}

// A pass 1 over the whole input, fed in blocks cut at the given positions, as the file pass
// feeds it: what a block leaves starts the next one.
struct pass1 {
  // Both outputs and the blank count gather here over all the calls of one run, so the struct must
  // not be renewed between blocks.
  blankout out;
  blankend end = blankend::more;
};
// The cuts must ascend and not exceed the input's length: a cut below the one before would make
// cut - from wrap round and take the whole rest.
pass1 runpass1(const std::string& in, bool unify, std::vector<size_t> cuts = {}) {
  pass1 r;
  // The end of the input counts as a last cut, so even an uncut run feeds everything with the last
  // flag false first. The closing call then gets only what was left over, perhaps nothing.
  cuts.push_back(in.size());
  std::string pending;
  size_t from = 0;
  for (size_t cut : cuts) {
    pending += in.substr(from, cut - from);
    from = cut;
    size_t used = 0;
    r.end = blankbytes(ptr(pending), pending.size(), false, unify, r.out, used);
    // Any result but more is final: the bytes after it are not fed, and the outputs stay as they
    // were at that point.
    if (r.end != blankend::more) return r;
    // Only the used bytes go. A tail that could not be judged yet stays in front of the next
    // block.
    pending.erase(0, used);
  }
  size_t used = 0;
  r.end = blankbytes(ptr(pending), pending.size(), true, unify, r.out, used);
  return r;
}

struct pass1case {
  const char* what;
  std::string in;
  bool unify;
  blankend end;
  std::string temp0, temp1;
  int64_t blanks;
};

// GoogleTest finds this by the type's namespace and prints the case's description in its messages
// instead of the raw bytes.
void PrintTo(const pass1case& c, std::ostream* os) {
  *os << c.what;
}

class BlankPass : public ::testing::TestWithParam<pass1case> {};

TEST_P(BlankPass, Temp0Temp1AndCount) {
  const pass1case& c = GetParam();
  // Whole, and cut at every position: blocks change nothing.
  for (size_t cut = 0; cut <= c.in.size(); ++cut) {
    // Cut 0 stands for no cut. A cut at the input's full length adds a block that brings no new
    // bytes, which must change nothing either.
    pass1 r = runpass1(c.in, c.unify, cut == 0 ? std::vector<size_t>{} : std::vector<size_t>{cut});
    EXPECT_EQ(r.end, c.end) << "cut " << cut;
    EXPECT_EQ(r.out.temp0, c.temp0) << "cut " << cut;
    EXPECT_EQ(r.out.temp1, c.temp1) << "cut " << cut;
    EXPECT_EQ(r.out.blanks, c.blanks) << "cut " << cut;
  }
}

// The temp0 column keeps the original code inside its marks even where temp1 gets 81 40: 81 AD
// gives B 81 AD N in one and 81 40 in the other. A rejected input keeps what came before the
// Ctrl-Z. Some literals are split because a hex escape would take a following A or B as another
// digit.
const pass1case kPass1[] = {
    {"empty input", "", true, blankend::done, "", "", 0},
    {"common codes pass unchanged", "A\x88\x9F\x81\x40\r\n", true, blankend::done,
     "A\x88\x9F\x81\x40\r\n", "A\x88\x9F\x81\x40\r\n", 0},
    {"blank codes unified", "\x81\xAD\x86\x40\xEE\xEE", true, blankend::done,
     B + "\x81\xAD" + N + B + "\x86\x40" + N + B + "\xEE\xEE" + N, "\x81\x40\x81\x40\x81\x40", 3},
    {"blank codes kept but counted", "x\x81\xADy", false, blankend::done,
     "x" + B + "\x81\xAD" + N + "y", "x\x81\xADy", 1},
    {"blank range across a lead byte", "\x87\xFC\x88\x40\xEB\xFC\xEC\x40", true, blankend::done,
     B + "\x87\xFC" + N + B + "\x88\x40" + N + B + "\xEB\xFC" + N + B + "\xEC\x40" + N,
     "\x81\x40\x81\x40\x81\x40\x81\x40", 4},
    {"malformed pair passes",
     "\x81\x0A"
     "A",
     true, blankend::done,
     "\x81\x0A"
     "A",
     "\x81\x0A"
     "A",
     0},
    {"lead byte followed by lead byte is a code", "\x85\x85\x41", true, blankend::done,
     "\x85\x85\x41", "\x85\x85\x41", 0},
    {"last lone lead byte dropped", "AB\x88", true, blankend::done, "AB", "AB", 0},
    {"Ctrl-Z as the last byte accepted", "AB\x1A", true, blankend::done, "AB\x1A", "AB\x1A", 0},
    {"lead and Ctrl-Z as the last bytes accepted", "A\x88\x1A", true, blankend::done, "A\x88\x1A",
     "A\x88\x1A", 0},
    {"Ctrl-Z before a line end rejects", "AB\x1A\r\n", true, blankend::nottext, "AB", "AB", 0},
    {"lead and Ctrl-Z before more rejects",
     "\x81\xAD"
     "A\x88\x1A"
     "B",
     true, blankend::nottext, B + "\x81\xAD" + N + "A",
     "\x81\x40"
     "A",
     1},
    {"Ctrl-Z as a trail byte is no pair", "\x1A\x1A", true, blankend::nottext, "", "", 0},
};

// The test names come from the descriptions, and GoogleTest needs them unique within the suite, so
// no two cases may share one.
INSTANTIATE_TEST_SUITE_P(Cases, BlankPass, ::testing::ValuesIn(kPass1),
                         testsupport::casename<&pass1case::what>);

// With the cut at 3 the Ctrl-Z ends its block but not the input, so the first call must not accept
// it for good; the C that follows decides.
TEST(BlankPassBlocks, AByteAfterCtrlZInTheNextBlockRejects) {
  pass1 r = runpass1(
      "AB\x1A"
      "C",
      true, {3});
  EXPECT_EQ(r.end, blankend::nottext);
  EXPECT_EQ(r.out.temp1, "AB");
}

// --- Pass 2 ---

countset count(const std::string& in, size_t cut = 0) {
  countset c{};
  std::string rest = in;
  if (cut) {
    // The same counters go into both calls and add up. The second call starts at the first unused
    // byte, so a pair split by the cut is counted once.
    size_t used = countbytes(ptr(in), cut, false, c);
    rest = in.substr(used);
  }
  countbytes(ptr(rest), rest.size(), true, c);
  return c;
}

TEST(CountPass, EachCounter) {
  struct cc {
    std::string in;
    countset want;  // DOS/V, 98, EPSON, Windows, special
  };
  // One code may raise several counters, as FA 40 does for 98 and EPSON. In 85 85 41 the first two
  // bytes are one code and 41 is plain; reading 85 41 as a further code would give 2 instead of 1.
  const std::vector<cc> cases = {
      {"\xFA\x40", {0, 1, 1, 0, 0}},
      {"\x85\x41", {1, 0, 0, 1, 0}},
      {"\x84\x9F", {0, 1, 0, 0, 0}},
      {"\x81\xB8", {0, 1, 0, 0, 0}},
      {"\xED\x40", {1, 0, 0, 0, 0}},
      {"\x86\x41", {1, 0, 0, 1, 0}},
      {"\x86\xA2", {1, 0, 0, 1, 0}},
      {"\x87\x40", {1, 0, 0, 0, 0}},
      {"\x81\x0A", {0, 0, 0, 0, 1}},
      {"\x85\x85\x41", {1, 0, 0, 1, 0}},
      {"\x86\x40\x86\x9F\x86\xEE", {0, 0, 0, 0, 0}},
      {"A\x88\x9F\r\n\x81\x40", {0, 0, 0, 0, 0}},
      {"\xFA\x40\x88", {0, 1, 1, 0, 0}},  // a last lone lead byte counts nowhere
      {"\x81\x20\x81\x7F\xFC\xFD", {0, 0, 0, 0, 3}},
  };
  for (const cc& c : cases)
    for (size_t cut = 0; cut < c.in.size(); ++cut)
      EXPECT_EQ(count(c.in, cut), c.want) << testing::PrintToString(c.in) << " cut " << cut;
}

// --- Conversions ---

convertout convert(const convtarget& t, const std::string& in, size_t cut = 0) {
  convertout out;
  std::string rest = in;
  // convertbytes returns how many bytes it used; the rest, with a split pair's lead byte, is given
  // again in the closing call.
  if (cut) rest = in.substr(convertbytes(t, ptr(in), cut, false, out));
  convertbytes(t, ptr(rest), rest.size(), true, out);
  return out;
}

// Under dosvtarget 87 40 becomes 31 29, the two characters 1), and ED 40 becomes the pair FA 5C.
// The other bytes pass unchanged, unframed and without echo. Cut 4 parts 87 from 40.
TEST(Conversion, WorkedExampleAfterUnification) {
  const std::string temp1 = "\x41\x81\x40\x87\x40\xED\x40\x0D\x0A";
  for (size_t cut = 0; cut < temp1.size(); ++cut) {
    convertout out = convert(dosvtarget, temp1, cut);
    EXPECT_EQ(out.output, "\x41\x81\x40\x31\x29\xFA\x5C\x0D\x0A") << cut;
    EXPECT_EQ(out.temp2, "\x41\x81\x40" + C + "\x31\x29" + N + C + "\xFA\x5C" + N + "\x0D\x0A")
        << cut;
    // The last two bytes are added after tosjis, which takes UTF-8: FA 5C is already Shift-JIS.
    EXPECT_EQ(
        out.echo,
        tosjis("\nｼﾌﾄJIS:8740---convert--->31,29=1)\nｼﾌﾄJIS:ed40---convert--->fa5c=") + "\xFA\x5C")
        << cut;
  }
}

TEST(Conversion, EchoOfEachWidth) {
  struct ec {
    const convtarget* t;
    std::string in, output, echo;
  };
  // Single-byte results are echoed as separate hex values with commas, such as 31,39,29, and a
  // double-byte one as a single number, such as fc4b.
  const std::vector<ec> cases = {
      {&dosvtarget, "\x85\x41", "\x22", "\nｼﾌﾄJIS:8541---convert--->22=\""},
      {&dosvtarget, "\x85\x81", "a", "\nｼﾌﾄJIS:8581---convert--->61=a"},
      {&dosvtarget, "\x85\xA0", "\xA2", "\nｼﾌﾄJIS:85a0---convert--->a2=｢"},
      {&dosvtarget, "\x87\x52", "19)", "\nｼﾌﾄJIS:8752---convert--->31,39,29=19)"},
      {&dosvtarget, "\x87\x53", "20)", "\nｼﾌﾄJIS:8753---convert--->32,30,29=20)"},
      {&dosvtarget, "\x87\x6D", "mmb", "\nｼﾌﾄJIS:876d---convert--->6d,6d,62=mmb"},
      {&dosvtarget, "\xEE\xEC", "\xFC\x4B", "\nｼﾌﾄJIS:eeec---convert--->fc4b="},
      {&pc98target, "\xFA\x5C", "\xED\x40", "\nｼﾌﾄJIS:fa5c---convert--->ed40="},
      {&pc98target, "\x84\xB4", "\x81\x7B", "\nｼﾌﾄJIS:84b4---convert--->817b="},
      {&win3target, "\x86\xE5", "\x84\xB4", "\nｼﾌﾄJIS:86e5---convert--->84b4="},
  };
  for (const ec& c : cases) {
    convertout out = convert(*c.t, c.in);
    EXPECT_EQ(out.output, c.output) << c.echo;
    EXPECT_EQ(out.temp2, C + c.output + N) << c.echo;
    std::string echo = tosjis(c.echo);
    // The table leaves a double-byte result off the end of its echo, as its raw bytes cannot stand
    // in UTF-8 text; they are added here.
    if (c.output.size() == 2 && sjislead(uint8_t(c.output[0]))) echo += c.output;
    EXPECT_EQ(out.echo, echo) << c.echo;
  }
}

TEST(Conversion, DroppedKeptAndFramed) {
  // Dropped codes leave nothing; kept ones and malformed pairs pass plain, without echo.
  convertout out = convert(dosvtarget,
                           "\x87\x76"
                           "A\x87\x7D\x87\x5E\x86\x40\xEE\xED\x88\x9F\xFA\x5C\x81\x0A\x88");
  EXPECT_EQ(out.output, "A\x87\x5E\x86\x40\xEE\xED\x88\x9F\xFA\x5C\x81\x0A");
  // Equal to the output means no marks at all, neither round the kept codes nor where 87 76 and 87
  // 7D were dropped. The lone 88 at the end is gone from both.
  EXPECT_EQ(out.temp2, out.output);
  EXPECT_EQ(out.echo, "");
  // These four codes are dropped or converted under dosvtarget but all stay under win3target, so
  // the outcome depends on the target, not on the code alone.
  out = convert(win3target, "\x87\x76\x87\x40\x87\x6D\xED\x40");
  EXPECT_EQ(out.output, "\x87\x76\x87\x40\x87\x6D\xED\x40");
  EXPECT_EQ(out.echo, "");
  out = convert(pc98target, "\x87\x40\x85\x41\x81\xB8\x81\xC0");
  EXPECT_EQ(out.output, "\x87\x40\x85\x41\x81\xB8\x81\xC0");
  EXPECT_EQ(out.echo, "");
}

TEST(Conversion, TextWithoutNecCodesIsCopiedExactly) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += tosjis("診断 ｶﾅ abc\r\n") + "\x81\x40\xFA\x5C";
  // A row is 17 bytes and the text 34000, so the last cut, 17001, falls after the first byte of a
  // double-byte character, as cut 1 does. Cut 7 falls between characters.
  for (size_t cut : {size_t(0), size_t(1), size_t(7), text.size() / 2 + 1}) {
    // The added lone lead byte must vanish, so the results equal the text without it.
    convertout out = convert(dosvtarget, text + "\x88", cut);
    EXPECT_EQ(out.output, text);
    EXPECT_EQ(out.temp2, text);
    EXPECT_EQ(out.echo, "");
  }
}

}  // namespace
