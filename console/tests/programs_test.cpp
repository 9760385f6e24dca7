// Starting other programs: the failure reason comes back to the caller, and a waited-for start
// reports it on the cleared screen before the saved screen and cursor return.
#include <unistd.h>

#include <cstdlib>

#include "console/tests/consoletest.h"

namespace {

int reports = 0;
plat::StartFailure reported = plat::StartFailure::None;
uint8_t markwhenreported = 0;  // the first cell of the marked row, as the report saw it

void record(plat::StartFailure why) {
  ++reports;
  reported = why;
  markwhenreported = plat::screen().ch(0, 2);
}

class Programs : public ConsoleTest {
 protected:
  std::string oldshell;
  void SetUp() override {
    ConsoleTest::SetUp();
    if (const char* s = std::getenv("SHELL")) oldshell = s;
    reports = 0;
    reported = plat::StartFailure::None;
  }
  void TearDown() override {
    setenv("SHELL", oldshell.c_str(), 1);
    ConsoleTest::TearDown();
  }
  // A marked screen with the cursor at (7, 5).
  void drawmarked() {
    locate(1, 3);
    conputs("MARK");
    locate(7, 5);
  }
};

TEST_F(Programs, WaitedStartThatFailsIsReportedBeforeTheScreenReturns) {
  start();
  drawmarked();
  EXPECT_EQ(runwaited("no-such-program.exe", {}, record), plat::StartFailure::NotFound);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(reported, plat::StartFailure::NotFound);
  EXPECT_EQ(markwhenreported, ' ');  // the screen was cleared for the child
  EXPECT_EQ(cells(1, 3, 4), "MARK");
  EXPECT_EQ(cursorx(), 7);
  EXPECT_EQ(cursory(), 5);
  EXPECT_EQ(runwaited("no-such-program.exe", {}), plat::StartFailure::NotFound);  // no report
}

TEST_F(Programs, ShellFailureReasonAndSuccess) {
  start();
  drawmarked();
  setenv("SHELL", (dir + "/no-such-shell").c_str(), 1);
  EXPECT_EQ(runshell(record), plat::StartFailure::NotFound);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(cells(1, 3, 4), "MARK");
  setenv("SHELL", "/bin/true", 1);
  EXPECT_EQ(runshell(record), plat::StartFailure::None);
  EXPECT_EQ(reports, 1);  // a start that worked reports nothing
  EXPECT_EQ(cells(1, 3, 4), "MARK");
  EXPECT_EQ(cursorx(), 7);
}

TEST_F(Programs, ChildOfASessionGivenDirectlyIsInTheSameSession) {
  start("", "40x12", dir + "/frames");
  headlesstest::writefile(
      dir + "/child",
      "#!/bin/sh\necho \"$DOSCON_KEYS $DOSCON_SIZE $DOSCON_SCREEN\" > \"$0.env\"\n");
  std::filesystem::permissions(dir + "/child", std::filesystem::perms::owner_all);
  char* cwd = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  EXPECT_EQ(runwaited("child.exe", {}, record), plat::StartFailure::None);
  EXPECT_EQ(chdir(cwd), 0);
  std::free(cwd);
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(headlesstest::readfile(dir + "/child.env"), dir + "/keys 40x12 " + dir + "/frames\n");
}

TEST_F(Programs, FailedReplacementGivesItsReason) {
  start();
  EXPECT_EQ(replaceprogram("no-such-program.exe", {}), plat::StartFailure::NotFound);
}

}  // namespace
