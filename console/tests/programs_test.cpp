// Starting other programs: the failure reason comes back to the caller, and a waited-for start
// reports it on the cleared screen before the saved screen and cursor return.
#include "console/tests/consoletest.h"
#include "platform/tests/testsupport.h"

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
  testsupport::EnvGuard env{"SHELL"};
  testsupport::CurrentDir cwd;
  void SetUp() override {
    ConsoleTest::SetUp();
    reports = 0;
    reported = plat::StartFailure::None;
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
  env.set("SHELL", dir + "/no-such-shell");
  EXPECT_EQ(runshell(record), plat::StartFailure::NotFound);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(cells(1, 3, 4), "MARK");
  env.set("SHELL", "/bin/true");
  EXPECT_EQ(runshell(record), plat::StartFailure::None);
  EXPECT_EQ(reports, 1);  // a start that worked reports nothing
  EXPECT_EQ(cells(1, 3, 4), "MARK");
  EXPECT_EQ(cursorx(), 7);
}

TEST_F(Programs, ChildOfASessionGivenDirectlyIsInTheSameSession) {
  start("", "40x12", dir + "/frames");
  testsupport::writeprogram(
      dir + "/child",
      "#!/bin/sh\necho \"$DOSCON_KEYS $DOSCON_SIZE $DOSCON_SCREEN\" > \"$0.env\"\n");
  ASSERT_TRUE(cwd.enter(dir));
  EXPECT_EQ(runwaited("child.exe", {}, record), plat::StartFailure::None);
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(headlesstest::readfile(dir + "/child.env"), dir + "/keys 40x12 " + dir + "/frames\n");
}

TEST_F(Programs, FailedReplacementGivesItsReason) {
  start();
  EXPECT_EQ(replaceprogram("no-such-program.exe", {}), plat::StartFailure::NotFound);
}

}  // namespace
