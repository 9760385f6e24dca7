// In-process fixture for the console library: a headless session on the virtual screen, keys
// from a token string, frames kept in a file where a test wants them, and the program's end
// caught instead of leaving the test.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/tests/headlesstest.h"
#include "platform/session.h"
#include "platform/tests/testsupport.h"
#include "platform/vram.h"

// What the exit hook throws: the status the program ended with.
struct ProgramEnd {
  int status;
};

class ConsoleTest : public ::testing::Test, protected testsupport::WorkDir {
 protected:
  using Frame = headlesstest::Frame;
  ConsoleTest() : WorkDir("console") {}

 private:
  // The settings a session reads, back as they were after the test.
  testsupport::EnvGuard env_{"DOSCON_KEYS",    "DOSCON_SIZE", "DOSCON_SCREEN",
                             "DOSCON_SESSION", "DOSCON_PRN",  "DOSCON_PRN_STATUS"};

 protected:
  // The test's own directory, removed after it. Its files (path, put, read, exists, mkdir,
  // cleardir) are named below it in UTF-8.
  std::string dir = root();

  void SetUp() override { ASSERT_FALSE(dir.empty()); }
  void TearDown() override { plat::setexithook(nullptr); }

  // A headless session of the given size whose key waits read the given tokens and whose frames
  // go to screenfile (none when empty); the program's end throws ProgramEnd. No console yet.
  void session(const std::string& keys = "", const std::string& size = "80x25",
               const std::string& screenfile = "") {
    headlesstest::writefile(dir + "/keys", keys);
    plat::sessionstart("", {.keyfile = dir + "/keys", .screenfile = screenfile, .size = size});
    plat::setexithook([](int status) { throw ProgramEnd{status}; });
  }
  // A fresh console on such a session, as at a program's start.
  void start(const std::string& keys = "", const std::string& size = "80x25",
             const std::string& screenfile = "") {
    session(keys, size, screenfile);
    printeroff = 1;
    initconsole();
  }
  // The file where the fatal helpers keep the frames, and the frames written there.
  std::string framefile() const { return dir + "/frames"; }
  std::vector<Frame> frames() const {
    return headlesstest::parseframes(headlesstest::readfile(framefile()));
  }

  // Runs f; returns the status the program ended with, or -1 when it came back.
  template <class F>
  static int ends(F f) {
    try {
      f();
    } catch (const ProgramEnd& e) {
      return e.status;
    }
    return -1;
  }
  // Runs f on a fresh session of the given size, with one key for a message's wait and its frames
  // in framefile (f opens the console); returns as ends does.
  template <class F>
  int fatal(F f, const std::string& size = "80x25") {
    std::remove(framefile().c_str());
    session("SPACE", size, framefile());
    return ends(f);
  }
  // Runs f, which must end the program through a fatal message screen showing message (UTF-8)
  // in one of the frames of framefile.
  template <class F>
  void expectfatal(F f, const std::string& message) {
    int status = ends(f);
    if (status == -1) {
      ADD_FAILURE() << "no fatal end; expected " << message;
      return;
    }
    EXPECT_EQ(status, 1);
    bool shown = false;
    for (auto& frame : frames()) shown = shown || frame.contains(message);
    EXPECT_TRUE(shown) << "no frame shows \"" << message << "\"";
  }

  // The screen as the program left it: cells 1-based.
  static uint8_t ch(int x, int y) { return plat::screen().ch(x - 1, y - 1); }
  static uint8_t at(int x, int y) { return plat::screen().attr(x - 1, y - 1); }
  // The character bytes of row y, columns x to x + n - 1.
  static std::string cells(int x, int y, int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s.push_back(char(ch(x + k, y)));
    return s;
  }
  static std::string rowutf8(int y) { return toutf8(cells(1, y, screencols)); }
  static int cursorx() { return plat::screen().cx + 1; }
  static int cursory() { return plat::screen().cy + 1; }
};

// In-process fixture for a program's routines: ConsoleTest with the test's directory as the
// current directory, every console keeping its frames in framefile, and texts looked for on the
// screen and in those frames. A program's fixture adds the resets of its tables.
class InProcessTest : public ConsoleTest {
 protected:
  testsupport::CurrentDir cwd;
  void SetUp() override {
    ConsoleTest::SetUp();
    ASSERT_TRUE(cwd.enter(dir));
  }
  void TearDown() override {
    if (!cwd.restore()) ADD_FAILURE() << "cannot go back to " << cwd.old();
    ConsoleTest::TearDown();
  }
  // A console whose frames go to framefile, so that what a fatal screen showed can be read back.
  void start(const std::string& keys = "", const std::string& size = "80x25") {
    std::remove(framefile().c_str());
    ConsoleTest::start(keys, size, framefile());
  }
  // True when the screen, or a frame shown at a key wait, holds the text (UTF-8).
  bool onscreen(const std::string& utf8) {
    for (int y = 1; y <= screenrows; ++y)
      if (rowutf8(y).find(utf8) != std::string::npos) return true;
    for (auto& f : frames())
      if (f.contains(utf8)) return true;
    return false;
  }
};
