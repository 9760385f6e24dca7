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
    plat::sessionstart("", {.keyfile = keys, .statefile = state});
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

TEST(Session, SettingsAreReadFromTheEnvironment) {
  const char* vars[] = {"DOSCON_KEYS", "DOSCON_SCREEN", "DOSCON_SIZE", "DOSCON_SESSION"};
  for (const char* v : vars) setenv(v, (std::string("/x/") + v).c_str(), 1);
  plat::SessionOptions o = plat::sessionenv();
  EXPECT_EQ(o.keyfile, "/x/DOSCON_KEYS");
  EXPECT_EQ(o.screenfile, "/x/DOSCON_SCREEN");
  EXPECT_EQ(o.size, "/x/DOSCON_SIZE");
  EXPECT_EQ(o.statefile, "/x/DOSCON_SESSION");
  for (const char* v : vars) unsetenv(v);
  o = plat::sessionenv();
  EXPECT_TRUE(o.keyfile.empty() && o.screenfile.empty() && o.size.empty() && o.statefile.empty());
}
