// Starting programs by DOS name: the search order and names, the failure reasons, and that a
// spawned program is waited for, with scripts written to a temporary directory.
#include "platform/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/tests/testsupport.h"

namespace {

using testsupport::readfile;
using testsupport::writeprogram;

// Gives each test a temporary tree with separate directories for the current directory, the
// running program and PATH, so that the path findprogram returns shows which place it was found
// in. The current directory, the program path and the environment belong to the whole process, so
// they have to be put back after each test.
class Process : public ::testing::Test {
 protected:
  // The directories must exist before cwd.enter. A fatal failure here keeps the test body from
  // running in the wrong directory.
  void SetUp() override {
    ASSERT_FALSE(tmp.empty());
    for (const char* d : {"/cwd", "/prog", "/path"}) mkdir((tmp + d).c_str(), 0755);
    cwd_ = tmp + "/cwd";
    prog = tmp + "/prog";
    ASSERT_TRUE(cwd.enter(cwd_));
    // No file nolu is created: only the directory part of this path matters to the search.
    plat::setprogrampath(prog + "/nolu");
  }
  // Runs before the members are destroyed, so the process has left the temporary tree by the time
  // tmpdir goes.
  void TearDown() override {
    ASSERT_TRUE(cwd.restore());
    plat::setprogrampath("platform_tests");
  }
  // Must stay ahead of tmp, which is initialised from it; members are initialised in the order of
  // their declaration.
  testsupport::TempDir tmpdir{"process"};
  testsupport::CurrentDir cwd;
  testsupport::EnvGuard env{"SHELL", "PATH", "OUT"};
  std::string tmp = tmpdir.path(), cwd_, prog;
};

// The sleep exposes a spawn that does not wait: the output would not be there yet when the test
// reads it. printf repeats its format for each argument, so the bars show where one argument ends
// and the next begins.
const char* kRecord = "#!/bin/sh\nsleep 0.2\nprintf '%s|' \"$0\" \"$@\" > \"$OUT\"\n";

TEST_F(Process, SearchOrderAndNames) {
  writeprogram(cwd_ + "/both", kRecord);
  writeprogram(prog + "/both", kRecord);
  writeprogram(prog + "/pivar", kRecord);
  writeprogram(cwd_ + "/plain", kRecord, 0644);  // not executable
  mkdir((cwd_ + "/sub").c_str(), 0755);          // not a regular file
  // The directory of the same name in the current directory must be passed over, not end the
  // search.
  writeprogram(prog + "/sub", kRecord);
  writeprogram(tmp + "/path/onpath", kRecord);
  writeprogram(cwd_ + "/x.bat", kRecord);
  setenv("PATH", (tmp + "/path").c_str(), 1);
  // A DOS name matches in lower case and without .exe or .com, but .bat stays part of the name:
  // x.bat is found, x is not.
  struct Case {
    std::string dos, found;
  } cases[] = {
      {"both", cwd_ + "/both"},  // the current directory first
      {"BOTH.EXE", cwd_ + "/both"},
      {"pivar.exe", prog + "/pivar"},  // then the running program's directory
      {"Pivar.Com", prog + "/pivar"},
      {"PIVAR", prog + "/pivar"},
      {"C:\\NOLU\\PIVAR.EXE", prog + "/pivar"},  // by its base name only
      {"sub", prog + "/sub"},
      {"plain", ""},
      {"onpath", ""},  // never a PATH search
      {"x.bat", cwd_ + "/x.bat"},
      {"x", ""},
      {"", ""},
      {"..", ""},
      {"nosuch.exe", ""},
  };
  for (const auto& t : cases) EXPECT_EQ(plat::findprogram(t.dos), t.found) << t.dos;
}

TEST_F(Process, ProgramDirectoryOfBareName) {
  char exe[4096];
  // readlink adds no terminating zero, so the string is built from the length n.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  std::string self(exe, size_t(n));
  std::string base = self.substr(self.rfind('/') + 1);
  plat::setprogrampath(base);  // started by a PATH search: the kernel knows where
  EXPECT_EQ(plat::findprogram(base), self);
}

TEST_F(Process, SpawnWaitsAndPassesArguments) {
  writeprogram(prog + "/torvelis", kRecord);
  setenv("OUT", (tmp + "/out").c_str(), 1);
  EXPECT_EQ(plat::spawnprogram("TORVELIS.EXE", {"a b", "c"}), plat::StartFailure::None);
  // $0 is the full path of the file found, not the DOS name, and "a b" arrives as one argument.
  EXPECT_EQ(readfile(tmp + "/out"), prog + "/torvelis|a b|c|");
  unsetenv("OUT");
}

TEST_F(Process, SpawnGivesInterruptBackToChild) {
  // The waiting parent ignores Ctrl+C; the child must not inherit that.
  writeprogram(prog + "/child", "#!/bin/sh\nkill -INT $$\necho survived > \"$OUT\"\n");
  setenv("OUT", (tmp + "/out").c_str(), 1);
  struct sigaction before {
  }, after{};
  sigaction(SIGINT, nullptr, &before);
  // The child dies of its own signal, yet the result is None: it reports whether the program
  // started, not how it ended.
  EXPECT_EQ(plat::spawnprogram("child", {}), plat::StartFailure::None);
  sigaction(SIGINT, nullptr, &after);
  // Had the child inherited the ignored signal, the script would have run on and written
  // "survived".
  EXPECT_EQ(readfile(tmp + "/out"), "");
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  unsetenv("OUT");
}

TEST_F(Process, FailureReasons) {
  writeprogram(cwd_ + "/garbage", "not a program\n");  // ENOEXEC
  writeprogram(cwd_ + "/big", kRecord);
  // 3 MiB in a single argument, more than Linux accepts for one string.
  std::string huge(3 << 20, 'x');  // E2BIG
  EXPECT_EQ(plat::spawnprogram("missing", {}), plat::StartFailure::NotFound);
  EXPECT_EQ(plat::spawnprogram("garbage", {}), plat::StartFailure::NotFound);
  EXPECT_EQ(plat::spawnprogram("big", {huge}), plat::StartFailure::NoMemory);
  // The test carries on after these calls, so execprogram has to return when it cannot start the
  // program.
  EXPECT_EQ(plat::execprogram("missing", {}), plat::StartFailure::NotFound);
  EXPECT_EQ(plat::execprogram("garbage", {}), plat::StartFailure::NotFound);
  EXPECT_EQ(plat::execprogram("big", {huge}), plat::StartFailure::NoMemory);
}

TEST_F(Process, Shell) {
  writeprogram(tmp + "/myshell", "#!/bin/sh\nsleep 0.2\necho \"$0\" > \"$OUT\"\n");
  setenv("OUT", (tmp + "/out").c_str(), 1);
  setenv("SHELL", (tmp + "/myshell").c_str(), 1);
  EXPECT_EQ(plat::spawnshell(), plat::StartFailure::None);
  EXPECT_EQ(readfile(tmp + "/out"), tmp + "/myshell\n");

  setenv("SHELL", (tmp + "/noshell").c_str(), 1);
  // An absolute $SHELL that does not exist is a failure; there is no falling back to /bin/sh as
  // for the relative name below.
  EXPECT_EQ(plat::spawnshell(), plat::StartFailure::NotFound);

  // A relative $SHELL is not searched for: /bin/sh runs, here on an empty input.
  writeprogram(cwd_ + "/myshell", "#!/bin/sh\necho wrong > \"$OUT\"\n");
  // Clears the output of the first spawn, which would otherwise be read again at the end.
  std::remove((tmp + "/out").c_str());
  setenv("SHELL", "myshell", 1);
  // Kept before freopen closes the original input. With /dev/null in its place the shell meets end
  // of file at once instead of waiting for someone to type.
  int saved = dup(0);
  FILE* null = std::freopen("/dev/null", "r", stdin);
  ASSERT_NE(null, nullptr);
  EXPECT_EQ(plat::spawnshell(), plat::StartFailure::None);
  dup2(saved, 0);
  close(saved);
  EXPECT_EQ(readfile(tmp + "/out"), "");
  unsetenv("OUT");
}

}  // namespace
