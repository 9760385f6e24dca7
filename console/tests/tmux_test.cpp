// The console test program on a real terminal: tmux at 80 x 25, keys sent by name, the pane
// read back. Polls for markers instead of sleeping for fixed times.
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cwchar>
#include <thread>

#include "console/sjis.h"
#include "console/tests/headlesstest.h"

namespace {

std::string command(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

class Tmux : public ::testing::Test {
 protected:
  std::string sock, dir;
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is missing";
    // Settings left by other tests in this process would make the program run headless.
    for (const char* v : {"DOSCON_KEYS", "DOSCON_SCREEN", "DOSCON_SIZE", "DOSCON_SESSION"})
      unsetenv(v);
    dir = headlesstest::tempdir("tmux");
    // The server's socket in the test's own directory, so that nothing of it outlives the test.
    sock = dir + "/tmux.sock";
  }
  void TearDown() override {
    if (!sock.empty()) command("tmux -S " + sock + " kill-server 2>/dev/null");
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
  std::string tmux(const std::string& args) { return command("tmux -S " + sock + " " + args); }
  std::string pane(bool escapes = false) {
    return tmux(std::string("capture-pane -p") + (escapes ? " -e" : "") + " -t t");
  }
  // Waits until the pane shows text; false after the time limit.
  bool waitfor(const std::string& text, int seconds = 15) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
      if (pane().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
};

// Display columns of a UTF-8 text as a terminal counts them.
int columns(const std::string& utf8) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  std::wstring w(utf8.size() + 1, L'\0');
  size_t n = std::mbstowcs(w.data(), utf8.c_str(), w.size());
  if (n == size_t(-1)) return -1;
  w.resize(n);
  return wcswidth(w.c_str(), w.size());
}

std::string line(const std::string& screen, int row) {
  size_t pos = 0;
  for (int k = 1; k < row && pos != std::string::npos; ++k) {
    pos = screen.find('\n', pos);
    if (pos != std::string::npos) ++pos;
  }
  if (pos == std::string::npos) return "";
  return screen.substr(pos, screen.find('\n', pos) - pos);
}

}  // namespace

TEST_F(Tmux, TextLandsInItsColumnsAndKeysArriveAsTheirCodes) {
  headlesstest::writefile(dir + "/demo.hlp", tosjis("ヘルプの一行目\r\n"));
  std::string program = SUITE_TESTBIN_DIR "/consoledemo";
  tmux("-f /dev/null new-session -d -s t -x 80 -y 25 -e LANG=C.UTF-8 \"" + program + " " + dir +
       "/; echo ENDED \\$?; sleep 30\"");
  ASSERT_TRUE(waitfor("READY")) << pane();

  std::string screen = pane();
  std::string row3 = line(screen, 3);
  size_t ready = row3.find("READY");
  ASSERT_NE(ready, std::string::npos);
  // Columns 5 to 30 hold 日本語の表示 and six glyphs that terminals draw one column wide, each
  // padded to the two columns the suite gives it: READY must start in column 31.
  EXPECT_EQ(columns(row3.substr(0, ready)), 30) << row3;
  EXPECT_EQ(row3.substr(4, std::string("日本語の表示").size()), "日本語の表示");
  EXPECT_NE(line(screen, 1).find("2終了"), std::string::npos);
  std::string coloured = line(pane(true), 3);
  EXPECT_NE(coloured.find("\x1b[93m"), std::string::npos) << "bright yellow text";

  tmux("send-keys -t t F3 F4 F5 F6 F7 F8 F9 F10 Up Down Left Right PgUp PgDn Enter Escape");
  ASSERT_TRUE(waitfor("KEY 27")) << pane();
  screen = pane();
  const int codes[] = {17, 4, 5, 6, 18, 20, 21, 22, 11, 10, 8, 12, 23, 24, 13, 27};
  for (int k = 0; k < 16; ++k) {
    std::string got = line(screen, 5 + k);
    EXPECT_EQ(got.substr(0, got.find_last_not_of(' ') + 1), "KEY " + std::to_string(codes[k]))
        << "key " << k;
  }

  tmux("send-keys -t t F1");
  ASSERT_TRUE(waitfor("ヘルプの一行目")) << pane();
  EXPECT_NE(pane().find("ファイル表示画面"), std::string::npos);
  tmux("send-keys -t t Escape");
  ASSERT_TRUE(waitfor("READY")) << pane();
  tmux("send-keys -t t F2");
  ASSERT_TRUE(waitfor("ENDED 0")) << pane();
}

TEST_F(Tmux, TerminalBelowFortyColumnsGetsTheVideoModeMessage) {
  std::string program = SUITE_TESTBIN_DIR "/consoledemo";
  tmux("-f /dev/null new-session -d -s t -x 39 -y 20 -e LANG=C.UTF-8 \"" + program +
       "; echo ENDED \\$?; sleep 30\"");
  ASSERT_TRUE(waitfor("ビデオモード")) << pane();
  tmux("send-keys -t t Space");
  ASSERT_TRUE(waitfor("ENDED 1")) << pane();
}

TEST_F(Tmux, DumbTerminalGetsTheInstallMessage) {
  std::string program = SUITE_TESTBIN_DIR "/consoledemo";
  tmux("-f /dev/null new-session -d -s t -x 80 -y 25 -e LANG=C.UTF-8 \"env TERM=dumb " + program +
       "; echo ENDED \\$?; sleep 30\"");
  ASSERT_TRUE(waitfor("ENDED 1")) << pane();
  EXPECT_NE(pane().find("ANSI.SYSをインストールしてください."), std::string::npos);
}

TEST_F(Tmux, ControlLettersReachTheProgramAsTheirCodes) {
  std::string program = SUITE_TESTBIN_DIR "/consoledemo";
  tmux("-f /dev/null new-session -d -s t -x 80 -y 25 -e LANG=C.UTF-8 \"" + program +
       "; echo ENDED \\$?; sleep 30\"");
  ASSERT_TRUE(waitfor("READY")) << pane();
  // Flow control, the line discipline's editing keys and the signal keys all stay off. (Ctrl+A
  // and Ctrl+B would act as f.1 and f.2 here.)
  tmux("send-keys -t t C-q C-v C-s C-r C-t C-u C-w C-x C-o C-k C-l C-c C-z C-d C-h z");
  ASSERT_TRUE(waitfor("KEY 122")) << pane();
  std::string screen = pane();
  const int codes[] = {17, 22, 19, 18, 20, 21, 23, 24, 15, 11, 12, 3, 26, 4, 8, 122};
  for (int k = 0; k < 16; ++k) {
    std::string got = line(screen, 5 + k);
    EXPECT_EQ(got.substr(0, got.find_last_not_of(' ') + 1), "KEY " + std::to_string(codes[k]))
        << "key " << k;
  }
  tmux("send-keys -t t F2");
  ASSERT_TRUE(waitfor("ENDED 0")) << pane();
}
