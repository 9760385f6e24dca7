// The printer: the status byte from the settings, printouts appended to a file in text mode,
// and one job a printout for a command.
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/testsupport.h"

namespace {

using testsupport::readfile;
using testsupport::writefile;

void print(plat::PrinterStream& p, const std::string& bytes) {
  for (char c : bytes) p.put(uint8_t(c));
}

class Printer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tmp.empty());
    env.unset("DOSCON_PRN");
    env.unset("DOSCON_PRN_STATUS");
  }
  testsupport::TempDir tmpdir{"printer"};
  testsupport::EnvGuard env;
  std::string tmp = tmpdir.path();
};

TEST_F(Printer, NoSetting) {
  EXPECT_EQ(plat::biosprinterstatus(), 0x88);  // not busy, I/O error: no printer
  EXPECT_EQ(plat::biosprinterinit(), 0x88);
  EXPECT_EQ(plat::openprn(), nullptr);
}

TEST_F(Printer, StatusFile) {
  setenv("DOSCON_PRN", (tmp + "/prn").c_str(), 1);
  EXPECT_EQ(plat::biosprinterstatus(), 0x90);
  std::string status = tmp + "/status";
  setenv("DOSCON_PRN_STATUS", status.c_str(), 1);
  EXPECT_EQ(plat::biosprinterstatus(), 0x90);  // no file yet: the setting decides
  struct Case {
    std::string text;
    uint8_t status;
  } cases[] = {
      {"90", 0x90}, {"88\n", 0x88}, {"10", 0x10},  {" 18 \r\n", 0x18}, {"a8", 0xA8},
      {"", 0x88},   {"zz", 0x88},   {"190", 0x88}, {"9 0", 0x88},
  };
  for (const auto& t : cases) {
    writefile(status, t.text);  // read again at each call
    EXPECT_EQ(plat::biosprinterstatus(), t.status) << t.text;
    EXPECT_EQ(plat::biosprinterinit(), t.status) << t.text;
  }
}

TEST_F(Printer, FileAppendsInTextMode) {
  std::string prn = tmp + "/prn.txt";
  writefile(prn, "old\r\n");
  setenv("DOSCON_PRN", prn.c_str(), 1);
  auto p = plat::openprn();
  ASSERT_NE(p, nullptr);
  print(*p, "A \tB\n\x95\x5C\r\n\f");
  p->close();
  p->close();
  {
    auto q = plat::openprn();  // a second printout, closed by its end
    ASSERT_NE(q, nullptr);
    print(*q, "2\n");
  }
  EXPECT_EQ(readfile(prn), "old\r\nA \tB\r\n\x95\x5C\r\r\n\f2\r\n");

  setenv("DOSCON_PRN", (tmp + "/no/such/dir/prn").c_str(), 1);
  EXPECT_EQ(plat::openprn(), nullptr);
  setenv("DOSCON_PRN", tmp.c_str(), 1);  // a directory
  EXPECT_EQ(plat::openprn(), nullptr);
}

TEST_F(Printer, CommandJobs) {
  std::string out = tmp + "/job";
  setenv("DOSCON_PRN", ("|tee  " + out).c_str(), 1);
  auto p = plat::openprn();
  ASSERT_NE(p, nullptr);
  // 表, a half-width katakana, a code without Unicode (8540), a lone lead byte before LF.
  print(*p, "\x95\x5C\xB1 x\n\x85\x40\x81\nend\r\n");
  EXPECT_EQ(readfile(out), "");  // nothing before the printout ends
  p->close();
  EXPECT_EQ(readfile(out), "表ｱ x\n?\?\nend\n");
  {
    auto q = plat::openprn();  // one job a printout: tee starts again and truncates
    ASSERT_NE(q, nullptr);
    print(*q, "second\n");
  }
  EXPECT_EQ(readfile(out), "second\n");

  std::remove(out.c_str());
  plat::openprn()->close();  // an empty printout starts no command
  EXPECT_FALSE(std::ifstream(out).good());

  for (const char* bad : {"|", "|   ", "|no-such-printer-command-x", "|/bin/no-such"}) {
    setenv("DOSCON_PRN", bad, 1);
    EXPECT_EQ(plat::openprn(), nullptr) << bad;
  }
}

TEST_F(Printer, CommandWordsAreGroupedByQuotesAndNeverExpanded) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"lp", {"lp"}},
      {"  lp   -d  office ", {"lp", "-d", "office"}},
      {"sh -c \"cat >> ~/prn.txt\"", {"sh", "-c", "cat >> ~/prn.txt"}},
      {"sh -c 'echo \"$HOME\" *'", {"sh", "-c", "echo \"$HOME\" *"}},
      {"a\"b c\"d 'e'\"f\"", {"ab cd", "ef"}},
      {"x '' \"\"", {"x", "", ""}},
      {"$HOME ~ *.txt a\\b", {"$HOME", "~", "*.txt", "a\\b"}},
      {"\ttab\tsplit", {"tab", "split"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    ASSERT_TRUE(plat::commandwords(c.text, got)) << c.text;
    EXPECT_EQ(got, c.words) << c.text;
  }
  std::vector<std::string> got;
  EXPECT_FALSE(plat::commandwords("sh -c \"cat", got));
  EXPECT_FALSE(plat::commandwords("it's", got));
  for (const char* open : {"|sh -c \"cat", "|\"\"", "|''"}) {
    setenv("DOSCON_PRN", open, 1);
    EXPECT_EQ(plat::openprn(), nullptr) << open;
  }
}

TEST_F(Printer, QuotedCommandGetsTheJobWithoutAShellOfOurs) {
  std::string out = tmp + "/a file";
  writefile(out, "before\n");
  // The quotes keep the command one word for sh; the suite itself expands nothing.
  setenv("DOSCON_PRN", ("|sh -c \"cat >> '" + out + "'\"").c_str(), 1);
  auto p = plat::openprn();
  ASSERT_NE(p, nullptr);
  print(*p, "$HOME *\r\n");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(p->close());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(readfile(out), "before\n$HOME *\n");
}

TEST_F(Printer, FailedOrKilledCommandLosesThePrintoutAndSaysSo) {
  struct Case {
    std::string command, why;
  } cases[] = {
      {"|sh -c 'cat >/dev/null; echo no room for the job >&2; exit 3'", "ended with exit status 3"},
      {"|sh -c 'kill -KILL $$'", "was killed by signal 9"},
      {"|false", "ended with exit status 1"},
  };
  for (const Case& c : cases) {
    setenv("DOSCON_PRN", c.command.c_str(), 1);
    auto p = plat::openprn();
    ASSERT_NE(p, nullptr) << c.command;
    print(*p, "a printout\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(p->close()) << c.command;
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(": the printer command "), std::string::npos) << said;
    EXPECT_NE(said.find(c.why + "; the printout is lost"), std::string::npos) << said;
    EXPECT_TRUE(p->close()) << "a second close does nothing";
  }
  // What the command said comes with it.
  setenv("DOSCON_PRN", cases[0].command.c_str(), 1);
  auto p = plat::openprn();
  print(*p, "a printout\n");
  testing::internal::CaptureStderr();
  p->close();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("\nno room for the job\n"),
            std::string::npos);
}

TEST_F(Printer, CommandThatStopsReading) {
  // The program must survive a command that exits before the job is written (no SIGPIPE).
  setenv("DOSCON_PRN", "|true", 1);
  auto p = plat::openprn();
  ASSERT_NE(p, nullptr);
  print(*p, std::string(1 << 20, 'x'));
  p->close();
  SUCCEED();
}

}  // namespace
