// In-process fixture for NOLU's start-up, listing and item routines: a console on the virtual
// screen, the test's directory as the current directory, and NOLU's tables at their start state
// before and after each test.
#pragma once
#include "console/tests/consoletest.h"
#include "diagnosis/nolu.h"
#include "diagnosis/nolufiles.h"

namespace nolu {

// The exception pairs (specific, general) as loadexcept would hold them, given as UTF-8.
inline void setexceptions(const std::vector<std::pair<const char*, const char*>>& pairs) {
  except1a.clear();
  except1b.clear();
  for (auto& [specific, general] : pairs) {
    except1a.push_back(sjisreverse(tosjis(specific)));
    except1b.push_back(sjisreverse(tosjis(general)));
  }
  exceptnum = int16_t(pairs.size());
}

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
