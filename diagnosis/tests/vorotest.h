// Fixture of the category diagnosis tests: a headless console in a temporary working directory,
// a small writer of category files, and disease entries set up as step 1 leaves them.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "console/sjis.h"
#include "console/tests/consoletest.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/voro.h"

namespace nolu {

// One category of a test file: name in UTF-8, parents and groups without the LISTEND.
struct catdef {
  std::string name;
  std::vector<int16_t> adress = {NOPARENT};
  std::vector<int16_t> group = {0};
  uint8_t shoflag = 0;
};

inline void put16(std::string& b, int v) {
  b.push_back(char((v >> 8) & 0xFF));
  b.push_back(char(v & 0xFF));
}

// The bytes of a category file, column by column, as the builder writes them.
inline std::string catbytes(const std::vector<catdef>& cats, bool sign) {
  std::string b;
  put16(b, int(cats.size()));
  for (auto& c : cats) {
    for (int16_t v : c.adress) put16(b, v);
    put16(b, LISTEND);
  }
  for (auto& c : cats) {
    for (int16_t v : c.group) put16(b, v);
    put16(b, LISTEND);
  }
  for (auto& c : cats) {
    b += tosjis(c.name);
    b.push_back('\0');
  }
  b.append(cats.size(), '\0');
  if (sign)
    for (auto& c : cats) b.push_back(char(c.shoflag));
  return b;
}

// One disease entry: its text (UTF-8), its line and the line's mark.
struct entrydef {
  std::string str;
  int lineno = 0;
  int mark = 1;
};

class VoroTest : public ConsoleTest {
 protected:
  std::string olddir;
  void SetUp() override {
    ConsoleTest::SetUp();
    char buf[PATH_MAX];
    olddir = getcwd(buf, sizeof buf) ? buf : "/";
    ASSERT_EQ(chdir(dir.c_str()), 0);
    catloaded = 0;
    scatnum = lcatnum = 0;
    aidiaxnum = 0;
    dis2num = 0;
  }
  // A fresh headless console whose frames go to the screen file; getkey reads keys.
  void start(const std::string& keys = "RET") {
    headlesstest::writefile(dir + "/keys", keys);
    std::filesystem::remove(dir + "/screen");
    setenv("DOSCON_KEYS", (dir + "/keys").c_str(), 1);
    setenv("DOSCON_SIZE", "80x25", 1);
    setenv("DOSCON_SCREEN", (dir + "/screen").c_str(), 1);
    unsetenv("DOSCON_SESSION");
    plat::sessionstart("");
    plat::setexithook([](int status) { throw ProgramEnd{status}; });
    initconsole();
  }
  void TearDown() override {
    unsetenv("DOSCON_SCREEN");
    if (chdir(olddir.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << olddir;
    catloaded = 0;
    ConsoleTest::TearDown();
  }
  void writesign(const std::vector<catdef>& cats) {
    headlesstest::writefile(dir + "/aisign.bin", catbytes(cats, true));
  }
  void writeloca(const std::vector<catdef>& cats) {
    headlesstest::writefile(dir + "/ailoca.bin", catbytes(cats, false));
  }
  // Both files written and loaded as the first diagnosis loads them.
  void load(const std::vector<catdef>& sign, const std::vector<catdef>& loca) {
    writesign(sign);
    writeloca(loca);
    start("RET");
    loadcategories();
  }
  static void setentries(const std::vector<entrydef>& entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
      dis2[i].str = tosjis(entries[i].str);
      dis2[i].lineno = int16_t(entries[i].lineno);
      dis2[i].mark = int16_t(entries[i].mark);
    }
    dis2num = int16_t(entries.size());
  }
  // The whole screen as one UTF-8 text, rows joined by line feeds.
  static std::string screentext() {
    std::string s;
    for (int y = 1; y <= screenrows; ++y) s += rowutf8(y) + "\n";
    return s;
  }
  // Runs f, which must end the program through a fatal message screen showing message.
  template <class F>
  void expectfatal(F f, const std::string& message) {
    try {
      f();
      ADD_FAILURE() << "no fatal end; expected " << message;
    } catch (const ProgramEnd& e) {
      EXPECT_EQ(e.status, 1);
      bool shown = false;
      for (auto& frame : headlesstest::parseframes(headlesstest::readfile(dir + "/screen")))
        shown = shown || frame.contains(message);
      EXPECT_TRUE(shown) << "no frame shows \"" << message << "\"";
    }
  }
};

// The result k as "loca:sign" in UTF-8.
inline std::string result(int k) {
  return toutf8(aidiax[k].loca + ":" + aidiax[k].sign);
}

}  // namespace nolu
