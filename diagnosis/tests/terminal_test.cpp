// NOLU on a terminal: every screen through a window that shrinks and grows, ESC and then Return
// typed quickly on the item screen (also through tmux, which joins them), and the ends by a
// signal while a child program or the command shell runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/tests/headlesstest.h"
#include "console/tests/termtest.h"

namespace fs = std::filesystem;

namespace {

const std::string kNolu = SUITE_BIN_DIR "/nolu";
const std::string kShellText = "shell text";

const char* const kEsc = "\x1b";
const char* const kRet = "\r";
const char* const kF1 = "\x1bOP";
const char* const kF2 = "\x1bOQ";
const char* const kF4 = "\x1bOS";
const char* const kF10 = "\x1b[21~";
const char* const kRight = "\x1b[C";

const char* const kTitle = "診断補助プログラム";
const char* const kTree = "症状ファイル選択画面";
const char* const kItems = "症状項目選択画面";
const char* const kPrompt = "次の症状選択 or 現時点での診断";
const char* const kResults = "診断病名表示画面";
const char* const kViewer = "ファイル表示画面";
const char* const kInitial = "ディレクトリの初期設定";

class NoluTerminal : public ::testing::Test {
 protected:
  std::string work;
  termtest::Terminal t{80, 25};
  bool throughtmux = false;
  void SetUp() override {
    work = headlesstest::tempdir("noluterm");
    fs::copy(std::string(SUITE_SOURCE_DIR) + "/demo", work, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(work); }

  void start(const termtest::Env& env = {}) {
    ASSERT_TRUE(t.start({kNolu}, work, env, kShellText + "\n"));
    ASSERT_TRUE(t.waitfor(kTitle)) << t.text();
  }
  // Sends a key and waits until the screen shows the text and its frame is complete (drawn by
  // NOLU: tmux and a shell draw in ways of their own).
  void key(const std::string& bytes, const std::string& shows, bool ours = true) {
    t.send(bytes);
    ASSERT_TRUE(t.waitfor(shows)) << shows << "\n" << t.text();
    if (ours && !throughtmux)
      t.drawn();
    else
      t.settle(100);
  }
  // From the title screen to the first item of the first symptom file, marked present.
  void toitems() {
    key(kEsc, kTree);
    key(kRet, "運動器\\");
    key(kRight, kTree);
    key(kRet, kItems);
    key(kRet, kItems);  // the first item marked present
  }
  // The terminal as the user had it before the start.
  void expectgivenback() {
    EXPECT_FALSE(t.altscreen());
    EXPECT_EQ(t.row(1).substr(0, kShellText.size()), kShellText);
    EXPECT_TRUE(t.penreset());
    EXPECT_EQ(t.lastmode("7"), 'h');
    EXPECT_TRUE(t.cursorvisible());
    EXPECT_TRUE(t.modesrestored());
  }
};

// Shrinks the window in both directions and grows it back: the notice, then the screen exactly
// as it was, cursor included.
void shrinkandgrow(termtest::Terminal& t, const std::string& screen) {
  t.drawn();
  std::string drawn = t.snapshot();
  for (auto [cols, rows] : {std::pair{79, 25}, std::pair{80, 24}, std::pair{60, 20}}) {
    t.resize(cols, rows);
    ASSERT_TRUE(t.waitfor("enlarge the terminal to 80x25"))
        << screen << " at " << cols << "x" << rows << "\n"
        << t.text();
    t.settle(30);
    int shown = 0;
    for (int y = 1; y <= rows; ++y) shown += t.row(y).find_first_not_of(' ') != std::string::npos;
    EXPECT_EQ(shown, 1) << screen << "\n" << t.text();
    t.resize(80, 25);
    ASSERT_TRUE(t.waituntil([&] { return t.snapshot() == drawn; }))
        << screen << " after " << cols << "x" << rows << "\n"
        << t.text();
  }
}

TEST_F(NoluTerminal, EveryScreenSurvivesASmallerWindow) {
  start();
  shrinkandgrow(t, "title");
  key(kEsc, kTree);
  shrinkandgrow(t, "tree");
  key(kF1, kViewer);
  shrinkandgrow(t, "viewer");
  key(kEsc, kTree);
  key(kRet, "運動器\\");
  key(kRight, kTree);
  key(kRet, kItems);
  key(kRet, kItems);
  shrinkandgrow(t, "items");
  key(kEsc, kPrompt);
  key(kRet, kResults);
  shrinkandgrow(t, "results");
  t.send(kF2);
  EXPECT_EQ(t.waitend(), 0);
  expectgivenback();
}

class NoluEscThenReturn : public NoluTerminal, public ::testing::WithParamInterface<int> {};

TEST_P(NoluEscThenReturn, LeavesTheItemScreenAndDiagnoses) {
  start();
  toitems();
  t.send(kEsc);
  if (GetParam() > 0) termtest::sleepms(GetParam());
  t.send(kRet);
  ASSERT_TRUE(t.waitfor(kResults)) << t.text();
  EXPECT_NE(t.text().find("痛風"), std::string::npos) << t.text();
}

INSTANTIATE_TEST_SUITE_P(Gaps, NoluEscThenReturn, ::testing::Values(0, 10, 100),
                         [](const auto& p) { return std::to_string(p.param) + "ms"; });

TEST_F(NoluTerminal, TermWhileTheSettingsProgramRunsEndsBoth) {
  start();
  key(kF10, kInitial);
  std::vector<pid_t> children = termtest::childrenof(t.program());
  ASSERT_EQ(children.size(), 1u);
  pid_t initial = children[0];
  kill(t.program(), SIGTERM);
  int status = t.waitend();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_FALSE(termtest::alive(initial)) << "initial outlived NOLU";
  expectgivenback();
  EXPECT_EQ(t.colouredcells(), 0) << t.text();
}

TEST_F(NoluTerminal, SuspendWhileTheSettingsProgramRunsStopsBothAndContinueGoesOn) {
  start();
  key(kF10, kInitial);
  std::string drawn = t.snapshot();
  std::vector<pid_t> children = termtest::childrenof(t.program());
  ASSERT_EQ(children.size(), 1u);
  kill(t.program(), SIGTSTP);
  ASSERT_TRUE(t.waituntil([&] {
    return termtest::processstate(t.program()) == 'T' && termtest::processstate(children[0]) == 'T';
  }));
  ASSERT_TRUE(t.waituntil([&] { return !t.altscreen(); }));
  t.drawn();
  expectgivenback();
  kill(-t.program(), SIGCONT);  // as the shell's fg does, to the whole job
  ASSERT_TRUE(t.waituntil([&] { return t.altscreen() && t.snapshot() == drawn; })) << t.text();
  key(kEsc, "初めて使用する時は");  // initial writes ini.dir and NOLU's title comes back
  t.send(kF2);
  EXPECT_EQ(t.waitend(), 0);
  expectgivenback();
}

TEST_F(NoluTerminal, CommandShellRunsOnTheUsersScreenAndTermEndsIt) {
  start({{"SHELL", "/bin/sh"}, {"PS1", "inner$ "}, {"ENV", ""}});
  key(kEsc, kTree);
  std::string drawn = t.snapshot();
  key(kF4, "inner$ ", false);
  EXPECT_FALSE(t.altscreen());
  EXPECT_EQ(t.row(1).substr(0, kShellText.size()), kShellText);
  EXPECT_EQ(t.colouredcells(), 0) << t.text();
  t.send("echo inner text; exit\r");
  ASSERT_TRUE(t.waituntil([&] { return t.altscreen() && t.snapshot() == drawn; })) << t.text();

  // A shell takes no notice of SIGTERM: NOLU ends it, and waits for it, before it ends.
  key(kF4, "inner$ ", false);
  std::vector<pid_t> children = termtest::childrenof(t.program());
  ASSERT_EQ(children.size(), 1u);
  kill(t.program(), SIGTERM);
  int status = t.waitend();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_FALSE(termtest::alive(children[0])) << "the shell outlived NOLU";
  expectgivenback();
  EXPECT_NE(t.text().find("inner text"), std::string::npos) << "the shell's text stays";
}

TEST_F(NoluTerminal, MissingShellIsNamedOnStandardErrorAfterTheEnd) {
  start({{"SHELL", "/no/such/shell"}});
  key(kEsc, kTree);
  key(kF4, "command.com");
  key(" ", kTree);
  t.send(kF2);
  EXPECT_EQ(t.waitend(), 0);
  expectgivenback();
  EXPECT_NE(t.text().find("nolu: SHELL is not an executable file: /no/such/shell"),
            std::string::npos)
      << t.text();
}

// Through tmux, whose escape-time (500 ms) joins an ESC and a Return typed 100 ms later into
// one "\e\r" for the program: the tmux client runs on the test's terminal.
TEST_F(NoluTerminal, EscThenReturnThroughTmux) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
  std::string sock = work + "/tmux.sock", conf = work + "/tmux.conf";
  // The server outlives its client: it goes whatever the test's outcome.
  struct Server {
    std::string sock;
    ~Server() { std::system(("tmux -S '" + sock + "' kill-server 2>/dev/null").c_str()); }
  } server{sock};
  headlesstest::writefile(conf, "set -g status off\nset -g escape-time 500\n");
  std::string cmd =
      "exec tmux -S '" + sock + "' -f '" + conf + "' new-session -s t 'exec " + kNolu + "'";
  throughtmux = true;
  ASSERT_TRUE(t.start({"/bin/sh", "-c", cmd}, work));
  ASSERT_TRUE(t.waitfor(kTitle)) << t.text();
  t.settle(100);
  toitems();
  t.send(kEsc);
  termtest::sleepms(100);
  t.send(kRet);
  ASSERT_TRUE(t.waitfor(kResults, 5000)) << t.text();
  EXPECT_NE(t.text().find("痛風"), std::string::npos) << t.text();
}

}  // namespace
