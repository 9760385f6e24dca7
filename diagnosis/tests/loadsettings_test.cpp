// ini.dir and except1.txt: records, NULs, lengths and the exception test.
#include <ostream>
#include <string>
#include <vector>

#include "diagnosis/tests/nolutest.h"

namespace nolu {

namespace {

// Pads the text with NULs to one record of 80 bytes, so that text shorter than 80 is followed by a
// NUL. Text over the size would be cut.
std::string record(const std::string& text, size_t size = 80) {
  std::string r = text;
  r.resize(size, '\0');
  return r;
}

// The file's bytes and the two strings a load must give: root from bytes 0 to 79, help from bytes
// 80 to 159.
struct IniCase {
  const char* what;
  std::string bytes;
  std::string root, help;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IniCase.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const IniCase& c, std::ostream* os) {
  *os << c.what;
}

// Serves both TEST_P and TEST_F. The TEST_F cases have no parameter and must not call GetParam().
class IniDirTest : public NoluTest, public ::testing::WithParamInterface<IniCase> {};

TEST_P(IniDirTest, Records) {
  const IniCase& c = GetParam();
  put("ini.dir", c.bytes);
  start();
  loadinidir("ini.dir");
  EXPECT_EQ(symptomroot, c.root) << c.what;
  EXPECT_EQ(helpdir, c.help) << c.what;
}

// Strings with a NUL inside are given their length, 7 and 5 here, because construction from a
// plain literal would stop at the NUL and the junk behind it would never reach the file.
INSTANTIATE_TEST_SUITE_P(
    Settings, IniDirTest,
    ::testing::Values(IniCase{"two records", record("SYM\\") + record("HLP\\"), "SYM\\", "HLP\\"},
                      IniCase{"a third record is ignored",
                              record("A\\") + record("B\\") + record("C\\"), "A\\", "B\\"},
                      IniCase{
                          "bytes after the NUL are ignored",
                          record(std::string("R\\\0junk", 7)) + record(std::string("H\\\0x\\", 5)),
                          "R\\", "H\\"},
                      IniCase{"a record without NUL is its 80 bytes",
                              std::string(80, 'a') + record("H\\"), std::string(80, 'a'), "H\\"},
                      IniCase{"two records without NUL", std::string(160, 'b'),
                              std::string(80, 'b'), std::string(80, 'b')}));

TEST_F(IniDirTest, AShortFileLeavesTheRestAsItWas) {
  put("ini.dir", record("LONGROOT\\") + record("HELPDIR\\"));
  start();
  loadinidir("ini.dir");
  put("ini.dir", "AB");
  // This load relies on the one before it: only the two bytes of "AB" are replaced, so L and O of
  // LONGROOT give way and record 1 is untouched.
  loadinidir("ini.dir");
  // Bytes 0 and 1 of record 0 are new, the rest of the old record stays behind them.
  EXPECT_EQ(symptomroot, "ABNGROOT\\");
  EXPECT_EQ(helpdir, "HELPDIR\\");
}

TEST_F(IniDirTest, MissingFileIsFatal) {
  start("RET");
  EXPECT_EQ(ends([] { loadinidir("ini.dir"); }), 1);
  EXPECT_TRUE(onscreen("初期設定をini.dirよりロードできない"));
}

struct ExceptCase {
  const char* what;
  std::string text;  // UTF-8
  std::vector<std::pair<std::string, std::string>> pairs;
};

void PrintTo(const ExceptCase& c, std::ostream* os) {
  *os << c.what;
}

class ExceptTest : public NoluTest, public ::testing::WithParamInterface<ExceptCase> {};

// Names are held reversed, so each is turned back before it is compared with the case. The size is
// asserted first because the loop indexes both tables by the expected count.
TEST_P(ExceptTest, Pairs) {
  const ExceptCase& c = GetParam();
  put("except1.txt", tosjis(c.text));
  start();
  loadexcept();
  ASSERT_EQ(except1a.size(), c.pairs.size()) << c.what;
  EXPECT_EQ(exceptnum, int(c.pairs.size())) << c.what;
  for (size_t i = 0; i < c.pairs.size(); ++i) {
    EXPECT_EQ(toutf8(sjisreverse(except1a[i])), c.pairs[i].first) << c.what;
    EXPECT_EQ(toutf8(sjisreverse(except1b[i])), c.pairs[i].second) << c.what;
  }
}

std::string longname(size_t n) {
  return std::string(n, 'X');
}

// Gives pairs A0 to A(n-1), each with the general name B, so each pair can be told apart by its
// specific name.
std::string manypairs(int n) {
  std::string s;
  for (int k = 0; k < n; ++k) s += "A" + std::to_string(k) + "!B\r\n";
  return s;
}

// A line counts only once its CR is read: "!X\r" loads without any LF, while "A!B\nC!D\n" has no
// CR and loads nothing. The first "!" splits the names, so "A!B!C" gives A and B!C.
INSTANTIATE_TEST_SUITE_P(
    Settings, ExceptTest,
    ::testing::Values(
        ExceptCase{"a line without ! is ignored", "蕁麻疹!麻疹\r\n麻疹\r\n", {{"蕁麻疹", "麻疹"}}},
        ExceptCase{"a last line without CR is not loaded", "A!B\r\nC!D", {{"A", "B"}}},
        ExceptCase{"LF-only lines load nothing", "A!B\nC!D\n", {}},
        ExceptCase{"LF inside a line is ignored", "A\n!B\r\n", {{"A", "B"}}},
        ExceptCase{"an empty specific name", "!X\r", {{"", "X"}}},
        ExceptCase{"a second ! belongs to the general name", "A!B!C\r\n", {{"A", "B!C"}}},
        ExceptCase{"long names are kept whole",
                   longname(70) + "!" + longname(65) + "\r\n",
                   {{longname(70), longname(65)}}},
        ExceptCase{
            "a long line without ! is ignored", longname(120) + "\r\nA!B\r\n", {{"A", "B"}}}));

TEST_F(ExceptTest, MoreThanTwentyPairsAreKept) {
  put("except1.txt", manypairs(25));
  start();
  loadexcept();
  ASSERT_EQ(except1a.size(), 25u);
  // A24 is the last of the 25 pairs, so the search as well as the storage must go beyond twenty.
  EXPECT_EQ(isexcept(sjisreverse("A24"), sjisreverse("B")), 1);
}

// The specific name comes first, the general one second, both reversed as the table holds them.
TEST_F(ExceptTest, OrderOfTheArgumentsMatters) {
  put("except1.txt", tosjis("蕁麻疹!麻疹\r\n偽痛風!痛風\r\n"));
  start();
  loadexcept();
  std::string hives = sjisreverse(tosjis("蕁麻疹")), measles = sjisreverse(tosjis("麻疹"));
  EXPECT_EQ(isexcept(hives, measles), 1);
  EXPECT_EQ(isexcept(measles, hives), 0);
  EXPECT_EQ(isexcept(sjisreverse(tosjis("偽痛風")), sjisreverse(tosjis("痛風"))), 1);
  // Both names are in the table but in different pairs, so a match needs both halves of the same
  // pair.
  EXPECT_EQ(isexcept(hives, sjisreverse(tosjis("痛風"))), 0);
  // A key longer than any name simply does not match.
  EXPECT_EQ(isexcept(std::string(300, 'x'), measles), 0);
}

TEST_F(ExceptTest, MissingFileKeepsThePairsAndSaysSo) {
  put("except1.txt", "A!B\r\n");
  start();
  loadexcept();
  std::filesystem::remove(dir + "/except1.txt");
  // The second load finds no file and must leave the pair from the first in place, hence the size
  // of 1 below.
  loadexcept();
  EXPECT_EQ(except1a.size(), 1u);
  EXPECT_TRUE(onscreen("例外設定ファイルexcept1.txtがカレントディレクトリに存在しない"));
  EXPECT_TRUE(onscreen("例：蕁麻疹が麻疹に属すると判断してしまう."));
}

TEST_F(ExceptTest, UnopenableFileGetsTheNotice) {
  mkdir("except1.txt");  // exists, but a directory never opens as a file
  start("RET");
  loadexcept();
  EXPECT_TRUE(except1a.empty());
  EXPECT_TRUE(
      onscreen("except1.txt:このファイルが指定ディレクトリに無いかもしくはオープンできません."));
  EXPECT_TRUE(onscreen("このままでプログラムは動作しますが，次の様な事が起こる可能性があります."));
  // The path exists, so the notice for a missing file must not appear; only the one for a failed
  // opening does. The load still returns, with no pairs.
  EXPECT_FALSE(onscreen("例外設定ファイルexcept1.txtがカレントディレクトリに存在しない"));
}

}  // namespace

}  // namespace nolu
