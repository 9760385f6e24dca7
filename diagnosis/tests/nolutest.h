// In-process fixture for NOLU's start-up, listing and item routines: a console on the virtual
// screen, a working directory of its own, and NOLU's tables reset between tests.
#pragma once
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "console/tests/consoletest.h"
#include "diagnosis/nolufiles.h"

namespace nolu {

class NoluTest : public ConsoleTest {
 protected:
  std::string olddir;
  void SetUp() override {
    ConsoleTest::SetUp();
    char* cwd = getcwd(nullptr, 0);
    olddir = cwd ? cwd : ".";
    std::free(cwd);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    resettables();
  }
  void TearDown() override {
    if (chdir(olddir.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << olddir;
    ConsoleTest::TearDown();
  }
  static void resettables() {
    curdir.clear();
    symptomroot.clear();
    helpdir.clear();
    for (auto& s : dirname) s.clear();
    for (auto& s : filname) s.clear();
    std::memset(filflag, 0, sizeof filflag);
    std::memset(dirfno, 0, sizeof dirfno);
    std::memset(itemmark, 0, sizeof itemmark);
    std::memset(itempos, 0, sizeof itempos);
    subdirno = dirnum = filnum = 0;
    path.clear();
    dirdepth = 0;
    lastfno = -1;
    maxselsign = 0;
    except1a.clear();
    except1b.clear();
    exceptnum = 0;
    pno.clear();
  }
  // A host file below the working directory, its name given in UTF-8, its bytes as they are.
  void put(const std::string& rel, const std::string& bytes) {
    std::filesystem::path p = std::filesystem::path(dir) / rel;
    std::filesystem::create_directories(p.parent_path());
    headlesstest::writefile(p.string(), bytes);
  }
  void mkdir(const std::string& rel) {
    std::filesystem::create_directories(std::filesystem::path(dir) / rel);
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
  // A console whose frames go to a file, so that what a fatal screen showed can be read back.
  void start(const std::string& keys = "", const std::string& size = "80x25") {
    std::filesystem::remove(dir + "/frames");
    ConsoleTest::start(keys, size, dir + "/frames");
  }
  // True when the screen, or a frame shown at a key wait, holds the text (UTF-8).
  bool onscreen(const std::string& utf8) {
    for (int y = 1; y <= screenrows; ++y)
      if (rowutf8(y).find(utf8) != std::string::npos) return true;
    for (auto& f : headlesstest::parseframes(headlesstest::readfile(dir + "/frames")))
      if (f.contains(utf8)) return true;
    return false;
  }
};

}  // namespace nolu
