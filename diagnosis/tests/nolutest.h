// In-process fixture for NOLU's start-up, listing and item routines: a console on the virtual
// screen, the test's directory as the current directory, and NOLU's tables at their start state
// before and after each test.
#pragma once
#include <string>

#include "console/tests/consoletest.h"
#include "diagnosis/nolu.h"
#include "diagnosis/nolufiles.h"
#include "platform/tests/testsupport.h"

namespace nolu {

class NoluTest : public ConsoleTest {
 protected:
  testsupport::CurrentDir cwd;
  void SetUp() override {
    ConsoleTest::SetUp();
    ASSERT_TRUE(cwd.enter(dir));
    resettables();
  }
  void TearDown() override {
    resettables();
    if (!cwd.restore()) ADD_FAILURE() << "cannot go back to " << cwd.old();
    ConsoleTest::TearDown();
  }
  static void resettables() { resetstate(); }
  // A host file below the working directory, its name given in UTF-8, its bytes as they are.
  void put(const std::string& rel, const std::string& bytes) {
    testsupport::putfile(dir, rel, bytes);
  }
  void mkdir(const std::string& rel) {
    std::filesystem::create_directories(std::filesystem::path(dir) / rel);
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

}  // namespace nolu
