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
    plat::sessionstart("", {.keyfile = keys, .statefile = state});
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

TEST(Session, SettingsAreReadFromTheEnvironment) {
  const char* vars[] = {"DOSCON_KEYS", "DOSCON_SCREEN", "DOSCON_SIZE", "DOSCON_SESSION"};
  testsupport::EnvGuard env;
  for (const char* v : vars) env.set(v, std::string("/x/") + v);
  plat::SessionOptions o = plat::sessionenv();
  EXPECT_EQ(o.keyfile, "/x/DOSCON_KEYS");
  EXPECT_EQ(o.screenfile, "/x/DOSCON_SCREEN");
  EXPECT_EQ(o.size, "/x/DOSCON_SIZE");
  EXPECT_EQ(o.statefile, "/x/DOSCON_SESSION");
  for (const char* v : vars) env.unset(v);
  o = plat::sessionenv();
  EXPECT_TRUE(o.keyfile.empty() && o.screenfile.empty() && o.size.empty() && o.statefile.empty());
}
