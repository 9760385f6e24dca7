// In-process fixture for the console library: a headless session on the virtual screen, keys
// from a token string, and the program's end caught instead of leaving the test.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/console.h"
#include "console/tests/headlesstest.h"
#include "platform/session.h"
#include "platform/vram.h"

struct ProgramEnd {
  int status;
};

class ConsoleTest : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override { dir = headlesstest::tempdir("console"); }
  void TearDown() override {
    plat::setexithook(nullptr);
    std::filesystem::remove_all(dir);
    for (const char* v : {"DOSCON_KEYS", "DOSCON_SIZE", "DOSCON_PRN", "DOSCON_PRN_STATUS"})
      unsetenv(v);
  }
  // A fresh console of the given size whose getkey reads the given tokens.
  void start(const std::string& keys = "", const std::string& size = "80x25",
             const std::string& screenfile = "") {
    headlesstest::writefile(dir + "/keys", keys);
    setenv("DOSCON_KEYS", (dir + "/keys").c_str(), 1);
    setenv("DOSCON_SIZE", size.c_str(), 1);
    if (screenfile.empty())
      unsetenv("DOSCON_SCREEN");
    else
      setenv("DOSCON_SCREEN", screenfile.c_str(), 1);
    unsetenv("DOSCON_SESSION");
    plat::sessionstart("");
    unsetenv("DOSCON_SCREEN");
    plat::setexithook([](int status) { throw ProgramEnd{status}; });
    printeroff = 1;  // as at a program's start
    initconsole();
  }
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
