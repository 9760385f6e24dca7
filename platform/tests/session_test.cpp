// The headless session's state file: removed by the process that owns it, also after that
// process has replaced its program, and kept for the parent by a program it waits for.
#include "platform/session.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/tests/testsupport.h"

namespace {

bool exists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

// Runs a headless session in a child process whose state file names owner (0: the child itself)
// and ends it normally; true when the state file is still there afterwards.
bool statefilekept(bool childowns) {
  testsupport::TempDir tmp("session");
  EXPECT_FALSE(tmp.path().empty());
  std::string dir = tmp.path(), keys = dir + "/keys", state = dir + "/state";
  testsupport::writefile(keys, "ESC");
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    long owner = childowns ? long(getpid()) : long(parent);
    std::ofstream(state) << "0 0 " << owner << "\n";
    setenv("DOSCON_KEYS", keys.c_str(), 1);
    setenv("DOSCON_SESSION", state.c_str(), 1);
    unsetenv("DOSCON_SCREEN");
    plat::sessionstart("");
    std::exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  return exists(state);
}

}  // namespace

TEST(Session, ProgramThatReplacedTheOwnerRemovesTheStateFile) {
  EXPECT_FALSE(statefilekept(true));
}

TEST(Session, WaitedForProgramKeepsItsParentsStateFile) {
  EXPECT_TRUE(statefilekept(false));
}
