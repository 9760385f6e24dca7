// In-process fixture for NOLU's start-up, listing and item routines: a console on the virtual
// screen, the test's directory as the current directory, and NOLU's tables at their start state
// before and after each test.
#pragma once
#include "console/tests/consoletest.h"
#include "diagnosis/nolu.h"
#include "diagnosis/nolufiles.h"

namespace nolu {

class NoluTest : public InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    resettables();
  }
  void TearDown() override {
    resettables();
    InProcessTest::TearDown();
  }
  static void resettables() { resetstate(); }
};

}  // namespace nolu
