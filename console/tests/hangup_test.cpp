// A terminal that goes away while a key is awaited ends the program as a fatal end does.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

// Runs consoledemo on a pseudo-terminal, waits until its screen shows READY, then closes the
// master side and expects exit status 1 within about five seconds.
TEST(Hangup, ClosedTerminalEndsTheProgramWithFailure) {
  int master = -1;
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Inherited settings could give the demo a key file in place of this terminal.
    for (const char* v : {"DOSCON_KEYS", "DOSCON_SCREEN", "DOSCON_SIZE", "DOSCON_SESSION"})
      unsetenv(v);
    setenv("TERM", "xterm", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(SUITE_TESTBIN_DIR "/consoledemo", "consoledemo", nullptr);
    _exit(127);
  }
  std::string seen;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Output accumulates because READY may arrive split between reads; the 100 ms poll keeps the
  // deadline checked.
  while (seen.find("READY") == std::string::npos && std::chrono::steady_clock::now() < end) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buf[4096];
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;
      seen.append(buf, size_t(n));
    }
  }
  ASSERT_NE(seen.find("READY"), std::string::npos);
  close(master);  // the terminal hangs up
  int status = 0;
  for (int k = 0; k < 500 && waitpid(pid, &status, WNOHANG) == 0; ++k) usleep(10000);
  // If the loop already reaped the child, this call returns -1 and status keeps its value; 0 means
  // it is still running.
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the program hung after the hang-up";
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
}
