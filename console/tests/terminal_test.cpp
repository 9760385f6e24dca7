// The console test program on a terminal: the screen it leaves behind at every end (normal, by
// a signal, on suspend), the terminal growing and shrinking under it, and the refusals of a
// start without a usable terminal.
#include <gtest/gtest.h>

#include <string>

#include "console/tests/headlesstest.h"
#include "console/tests/termtest.h"

namespace {

const std::string kProgram = SUITE_TESTBIN_DIR "/consoledemo";
const std::string kShellText = "shell text";  // short: the smallest terminal keeps it

// Everything a normal end gives back: the user's screen and text, the line settings, the
// attributes, auto-wrap and the cursor.
void expectgivenback(const termtest::Terminal& t) {
  EXPECT_FALSE(t.altscreen());
  EXPECT_EQ(t.row(1).substr(0, kShellText.size()), kShellText);
  EXPECT_EQ(t.colouredcells(), 0) << t.text();
  EXPECT_TRUE(t.penreset());
  EXPECT_EQ(t.lastmode("7"), 'h') << "auto-wrap on again";
  EXPECT_TRUE(t.cursorvisible());
  EXPECT_TRUE(t.modesrestored());
}

class TerminalEnd : public ::testing::Test {
 protected:
  termtest::Terminal t{80, 25};
  void start() {
    ASSERT_TRUE(t.start({kProgram}, "", {}, kShellText + "\n"));
    ASSERT_TRUE(t.waitfor("READY")) << t.text();
    ASSERT_TRUE(t.altscreen());
    ASSERT_EQ(t.lastmode("7"), 'l') << "drawn with auto-wrap off";
    ASSERT_EQ(t.text().find(kShellText), std::string::npos);
  }
};

TEST_F(TerminalEnd, NormalEndGivesTheUsersScreenBack) {
  start();
  t.send("\x1bOQ");  // f.2: the end
  int status = t.waitend();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  expectgivenback(t);
}

class TerminalSignal : public TerminalEnd, public ::testing::WithParamInterface<int> {};

TEST_P(TerminalSignal, EndsAsANormalEndDoes) {
  start();
  kill(t.program(), GetParam());
  int status = t.waitend();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), GetParam());
  expectgivenback(t);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignal, ::testing::Values(SIGTERM, SIGINT, SIGQUIT),
                         [](const auto& p) { return std::string(sigabbrev_np(p.param)); });

TEST_F(TerminalEnd, SuspendGivesTheTerminalBackAndContinueRedraws) {
  start();
  t.send("x");
  ASSERT_TRUE(t.waitfor("KEY 120"));
  t.drawn();
  std::string drawn = t.snapshot();
  kill(t.program(), SIGTSTP);
  ASSERT_TRUE(t.waituntil([&] { return termtest::processstate(t.program()) == 'T'; }));
  ASSERT_TRUE(t.waituntil([&] { return !t.altscreen(); }));
  t.drawn();
  expectgivenback(t);

  kill(t.program(), SIGCONT);
  ASSERT_TRUE(t.waituntil([&] { return t.altscreen() && t.snapshot() == drawn; })) << t.text();
  EXPECT_FALSE(t.modesrestored()) << "raw mode again";
  t.send("y");  // keys as before
  ASSERT_TRUE(t.waitfor("KEY 121")) << t.text();
  t.send("\x1bOQ");
  EXPECT_EQ(t.waitend(), 0);
  expectgivenback(t);
}

// The centred notice of a terminal smaller than the program's screen, and nothing else.
void expectnotice(const termtest::Terminal& t, const std::string& notice) {
  int row = t.rows() / 2 + 1;
  for (int y = 1; y <= t.rows(); ++y) {
    std::string r = t.row(y);
    if (y != row) {
      EXPECT_EQ(r.find_first_not_of(' '), std::string::npos) << "row " << y << ": " << r;
      continue;
    }
    size_t from = r.find_first_not_of(' ');
    ASSERT_NE(from, std::string::npos) << t.text();
    EXPECT_EQ(r.substr(from, notice.size()), notice) << r;
    EXPECT_EQ(r.find_first_not_of(' ', from + notice.size()), std::string::npos) << r;
  }
  EXPECT_EQ(t.colouredcells(), 0);
}

TEST_F(TerminalEnd, SmallerTerminalShowsTheSizeItNeedsAndTheScreenComesBack) {
  start();
  t.drawn();
  std::string drawn = t.snapshot();
  const std::string full = "80x25 以上に広げてください / enlarge the terminal to 80x25";
  struct Size {
    int cols, rows;
    std::string notice;
  } sizes[] = {{79, 25, full},
               {80, 24, full},
               {60, 20, full},
               {50, 12, "80x25 以上に広げてください"},
               {20, 5, "80x25"}};
  for (const Size& s : sizes) {
    t.resize(s.cols, s.rows);
    ASSERT_TRUE(t.waitfor(s.notice)) << s.cols << "x" << s.rows << "\n" << t.text();
    t.settle(50);
    expectnotice(t, s.notice);
    EXPECT_EQ(t.lastmode("7"), 'l');
    t.resize(80, 25);
    ASSERT_TRUE(t.waituntil([&] { return t.snapshot() == drawn; }))
        << s.cols << "x" << s.rows << "\n"
        << t.text();
  }
  // Keys typed meanwhile reach the program; a larger terminal shows the screen at its top left.
  t.resize(70, 25);
  ASSERT_TRUE(t.waitfor("enlarge"));
  t.send("z");
  t.settle(50);
  t.resize(90, 30);
  ASSERT_TRUE(t.waitfor("KEY 122")) << t.text();
  EXPECT_NE(t.row(3).find("READY"), std::string::npos);
  EXPECT_EQ(t.row(26).find_first_not_of(' '), std::string::npos);
  t.send("\x1bOQ");
  EXPECT_EQ(t.waitend(), 0);
  expectgivenback(t);
}

// The install message, the exit status 1 and the line on standard error of a start without a
// usable terminal. The message goes to standard output, a file when it is redirected.
struct Refusal {
  const char* name;
  const char* command;  // run by sh with $P the program, $O a file
  const char* said;     // on standard error, after "consoledemo: "
};

class TerminalRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(TerminalRefusal, InstallMessageAndTheConditionOnStandardError) {
  std::string dir = headlesstest::tempdir("refusal");
  termtest::Terminal t(80, 25);
  ASSERT_TRUE(
      t.start({"/bin/sh", "-c", GetParam().command}, dir, {{"P", kProgram}, {"O", dir + "/out"}}));
  int status = t.waitend();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  std::string shown = t.text() + headlesstest::readfile(dir + "/out");
  EXPECT_NE(shown.find("  ANSI.SYSをインストールしてください.  "), std::string::npos) << shown;
  EXPECT_NE(t.text().find(std::string("consoledemo: ") + GetParam().said), std::string::npos)
      << t.text();
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, TerminalRefusal,
    ::testing::Values(
        Refusal{"dumb", "TERM=dumb exec $P", "TERM is \"dumb\"; set it to the terminal's type"},
        Refusal{"unset", "unset TERM; exec $P", "TERM is not set; set it to the terminal's type"},
        Refusal{"output_redirected", "exec $P >$O", "standard output is not a terminal"},
        Refusal{"input_redirected", "exec $P </dev/null", "standard input is not a terminal"},
        Refusal{"both_redirected", "$P </dev/null >$O 2>&1; s=$?; cat $O; exit $s",
                "standard input and output are not a terminal"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(TerminalSmall, VideoModeMessageThenTheSizeOnStandardError) {
  termtest::Terminal t(39, 20);
  ASSERT_TRUE(t.start({kProgram}, ""));
  ASSERT_TRUE(t.waitfor("ビデオモード")) << t.text();
  t.send(" ");
  int status = t.waitend();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_NE(t.flat().find("consoledemo: the terminal (39x20) is smaller than 40x12"),
            std::string::npos)
      << t.text();
  EXPECT_FALSE(t.altscreen());
}

}  // namespace
