// The headless session's state file: removed by the process that owns it, also after that
// process has replaced its program, and kept for the parent by a program it waits for.
#include "platform/session.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

bool exists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

// Runs a headless session in a child process whose state file names owner (0: the child itself)
// and ends it normally; true when the state file is still there afterwards.
bool statefilekept(bool childowns) {
  char tmpl[] = "/tmp/session-test-XXXXXX";
  EXPECT_NE(mkdtemp(tmpl), nullptr);
  std::string dir = tmpl, keys = dir + "/keys", state = dir + "/state";
  std::ofstream(keys) << "ESC";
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
  bool kept = exists(state);
  std::string cmd = "rm -rf '" + dir + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return kept;
}

}  // namespace

TEST(Session, ProgramThatReplacedTheOwnerRemovesTheStateFile) {
  EXPECT_FALSE(statefilekept(true));
}

TEST(Session, WaitedForProgramKeepsItsParentsStateFile) {
  EXPECT_TRUE(statefilekept(false));
}
