// The real terminal: termios raw mode, the signals that touch it, presenting the virtual
// screen through the renderer and reading keys through the decoder.
#include "platform/tty.h"

#include <errno.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/cp932.h"
#include "platform/render.h"

namespace plat {

namespace {

struct TtyState {
  bool opened = false;  // ttyopen has run
  bool raw = false;     // the terminal is in our mode now
  bool saved = false;   // original holds the terminal's own settings
  termios original{};
  KeyDecoder decoder;
  ScreenImage drawn;  // what the terminal shows; no cells: unknown
  RenderOptions render;
  int termcols = 0, termrows = 0;  // the terminal's size as last asked
  bool noticeshown = false;        // the terminal shows the too-small notice
};

TtyState g_tty;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_hungup = 0;

// Signal-safe copies for the handlers.
termios g_original_for_signal{};
volatile sig_atomic_t g_restore_on_signal = 0;  // the terminal is in our mode
volatile sig_atomic_t g_child = 0;              // the program waited for, or 0
volatile sig_atomic_t g_childscreen = 0;        // it was handed the alternate screen
volatile sig_atomic_t g_foreground = 0;         // we had the terminal's foreground before it

// The program's screen mode: the alternate screen, auto-wrap off (no byte can make the terminal
// wrap or scroll). Leaving it resets the attributes before the clear the user may see (where
// the terminal has no alternate screen), then gives the user's screen back.
const char kEnterBytes[] = "\x1b[0m\x1b[?1049h\x1b[?7l";  // the pen saved with the cursor is plain
const char kLeaveBytes[] = "\x1b[0m\x1b[H\x1b[2J\x1b[?7h\x1b[?1049l\x1b[?25h";
// Before another program of the suite, which takes the alternate screen over as it stands, and
// after a child that gave the terminal back itself: modes and attributes only.
const char kResetBytes[] = "\x1b[0m\x1b[?7h\x1b[?25h";

// Lines for standard error held while the terminal shows the program's screen, written when
// it is given back (also by a signal handler, hence a fixed buffer).
char g_pending[4096];
volatile sig_atomic_t g_pendinglen = 0;

// The signals whose handlers write to the terminal, kept out while we write to it.
class SignalBlock {
 public:
  SignalBlock() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : {SIGTERM, SIGINT, SIGQUIT, SIGTSTP}) sigaddset(&set, sig);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalBlock() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;

 private:
  sigset_t old_;
};

void rawwrite(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    p += w;
    n -= size_t(w);
  }
}

template <size_t N>
void writebytes(const char (&bytes)[N]) {
  rawwrite(STDOUT_FILENO, bytes, N - 1);
}

void flushpending() {
  rawwrite(STDERR_FILENO, g_pending, size_t(g_pendinglen));
  g_pendinglen = 0;
}

void sleepms(long ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1000000};
  while (nanosleep(&ts, &ts) < 0 && errno == EINTR) {
  }
}

// Ends the child being waited for, and waits for it: asked first (a hang-up for a shell, which
// takes no notice of SIGTERM), killed when it does not end within a few seconds. True when it
// had to be killed, so that it gave nothing back.
bool endchild() {
  pid_t child = pid_t(g_child);
  if (child <= 0) return false;
  kill(child, SIGTERM);
  kill(child, SIGHUP);
  kill(child, SIGCONT);
  int status;
  for (int k = 0; k < 300; ++k) {
    pid_t r = waitpid(child, &status, WNOHANG);
    if (r == child || (r < 0 && errno != EINTR)) {
      g_child = 0;
      return false;
    }
    sleepms(10);
  }
  kill(child, SIGKILL);
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  g_child = 0;
  return true;
}

// A child that ran a shell of its own may have ended without giving the terminal's foreground
// back; we take it again if it was ours, as a shell does, without being stopped for it.
void takeforeground() {
  if (!g_foreground) return;
  sigset_t set, old;
  sigemptyset(&set);
  sigaddset(&set, SIGTTOU);
  sigprocmask(SIG_BLOCK, &set, &old);
  if (tcgetpgrp(STDIN_FILENO) != getpgrp()) tcsetpgrp(STDIN_FILENO, getpgrp());
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void onresize(int) {
  g_resized = 1;
}
void oncontinue(int) {
  g_continued = 1;
}
void onhangup(int) {
  g_hungup = 1;
  if (g_child > 0) kill(pid_t(g_child), SIGHUP);  // the child ends first, then the key wait
}

// A signal that ends the program: the child first, then the terminal as a normal end leaves
// it, then the default action.
void onfatalsignal(int sig) {
  bool hadchild = g_child > 0;
  bool killed = endchild();
  if (hadchild) takeforeground();
  // Nothing may stop us on the way out, whoever has the terminal now.
  sigset_t ttou;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, nullptr);
  if (g_restore_on_signal || hadchild) {
    // The user's screen is cleared only where it is ours: our own screen, or the alternate
    // screen of a program of the suite that could not give it back.
    if (g_restore_on_signal || (killed && g_childscreen))
      writebytes(kLeaveBytes);
    else
      writebytes(kResetBytes);
    if (g_tty.saved) tcsetattr(STDIN_FILENO, TCSADRAIN, &g_original_for_signal);
    g_restore_on_signal = 0;
  }
  flushpending();
  signal(sig, SIG_DFL);
  raise(sig);
}

void installhandler(int sig, void (*handler)(int)) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;  // poll still returns EINTR, other calls carry on
  sigaction(sig, &sa, nullptr);
}

// Suspend from outside: the terminal as for a child program, then stop; on continuing the key
// wait takes it back and redraws. While a child has the terminal, the child stops with us.
void onstop(int) {
  int saved = errno;
  pid_t child = pid_t(g_child);
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  sigprocmask(SIG_BLOCK, &ttou, &old);  // a shell that took the terminal already cannot stop us
  if (child > 0) {
    // The child gives the terminal back itself; we stop only once it has, so that the shell
    // does not take the terminal before.
    kill(child, SIGTSTP);
    for (int k = 0; k < 100; ++k) {
      siginfo_t info{};
      if (waitid(P_PID, id_t(child), &info, WSTOPPED | WEXITED | WNOHANG | WNOWAIT) != 0 ||
          info.si_pid != 0)
        break;
      sleepms(10);
    }
  } else if (g_restore_on_signal) {
    writebytes(kLeaveBytes);
    if (g_tty.saved) tcsetattr(STDIN_FILENO, TCSADRAIN, &g_original_for_signal);
    flushpending();
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  signal(SIGTSTP, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);  // stops here until SIGCONT
  installhandler(SIGTSTP, onstop);
  if (child > 0) kill(child, SIGCONT);
  g_continued = 1;  // also when nothing stopped us (an orphaned process group is not stopped)
  errno = saved;
}

long nowms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return long(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void writeall(const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    ssize_t n = write(STDOUT_FILENO, s.data() + done, s.size() - done);
    if (n > 0) {
      done += size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{STDOUT_FILENO, POLLOUT, 0};
      if (poll(&p, 1, 1000) <= 0) return;
    } else {
      return;  // the terminal is gone: nothing more to show
    }
  }
}

void makeraw() {
  if (!g_tty.saved) return;
  termios t = g_tty.original;
  t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  t.c_lflag &= ~tcflag_t(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  t.c_cflag &= ~tcflag_t(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &t);
}

// A character-set name in the spellings the C libraries use for Shift-JIS.
bool shiftjisname(const char* name) {
  std::string s;
  for (const char* p = name; *p != '\0' && *p != '@'; ++p)
    if (std::isalnum(uint8_t(*p))) s.push_back(char(std::tolower(uint8_t(*p))));
  for (const char* w : {"sjis", "shiftjis", "cp932", "windows31j", "mskanji", "pck"})
    if (s == w) return true;
  return false;
}

}  // namespace

bool localeshiftjis() {
  const char* name = nullptr;
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(var);
    if (v != nullptr && *v != '\0') {
      name = v;
      break;
    }
  }
  if (name == nullptr) return false;
  const char* dot = std::strchr(name, '.');
  if (dot != nullptr && shiftjisname(dot + 1)) return true;
  // A locale named without its character set, or an alias: the installed locale says, when
  // there is one (it is only looked at, never set).
  locale_t loc = newlocale(LC_CTYPE_MASK, name, locale_t(0));
  if (loc == locale_t(0)) return false;
  bool sjis = shiftjisname(nl_langinfo_l(CODESET, loc));
  freelocale(loc);
  return sjis;
}

bool ttyusable() {
  const char* term = std::getenv("TERM");
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && term != nullptr && *term != '\0' &&
         std::strcmp(term, "dumb") != 0;
}

void ttysize(int& cols, int& rows) {
  cols = 80;
  rows = 25;
  winsize ws{};
  if ((ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 || ioctl(STDIN_FILENO, TIOCGWINSZ, &ws) == 0) &&
      ws.ws_col > 0 && ws.ws_row > 0) {
    cols = ws.ws_col;
    rows = ws.ws_row;
  }
}

void ttyopen() {
  if (g_tty.opened) return;
  g_tty.opened = true;
  g_tty.render.utf8 = !localeshiftjis();
  g_tty.decoder = KeyDecoder();
  g_tty.decoder.setutf8(g_tty.render.utf8);
  addterminfokeys(g_tty.decoder);
  // Erased cells take the current background only where the terminal says so.
  g_tty.render.bce = terminfoflag("bce");
  if (tcgetattr(STDIN_FILENO, &g_tty.original) == 0) {
    g_tty.saved = true;
    g_original_for_signal = g_tty.original;
  }
  ttysize(g_tty.termcols, g_tty.termrows);
  installhandler(SIGWINCH, onresize);
  installhandler(SIGCONT, oncontinue);
  installhandler(SIGHUP, onhangup);
  installhandler(SIGTSTP, onstop);
  for (int sig : {SIGTERM, SIGINT, SIGQUIT}) installhandler(sig, onfatalsignal);
  SignalBlock block;
  makeraw();
  writebytes(kEnterBytes);
  g_tty.raw = true;
  g_restore_on_signal = 1;
  g_tty.drawn = ScreenImage{};
  g_tty.drawn.cells.clear();
}

std::string resizenotice(int needcols, int needrows, int cols, int rows, bool utf8) {
  std::string size = std::to_string(needcols) + "x" + std::to_string(needrows);
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  // The longest form that fits without reaching the last column.
  for (std::string text : {size + " 以上に広げてください / enlarge the terminal to " + size,
                           size + " 以上に広げてください", size}) {
    std::string sj;
    if (!utf8tosjis(text, sj) || int(sj.size()) > cols - 1) continue;
    out += "\x1b[" + std::to_string(rows / 2 + 1) + ";" +
           std::to_string((cols - int(sj.size())) / 2 + 1) + "H";
    out += utf8 ? text : sj;
    break;
  }
  return out;
}

void ttypresent() {
  if (!g_tty.raw) return;
  SignalBlock block;
  if (g_continued) {  // a shell may have reset the terminal while we were stopped
    g_continued = 0;
    makeraw();
    writebytes(kEnterBytes);
    g_restore_on_signal = 1;
    g_resized = 1;
  }
  if (g_resized) {
    g_resized = 0;
    ttysize(g_tty.termcols, g_tty.termrows);
    g_tty.drawn.cells.clear();
    g_tty.noticeshown = false;
  }
  const ScreenImage& now = screen();
  if (g_tty.termcols < now.cols || g_tty.termrows < now.rows) {
    // Too small for the program's screen: nothing of it is drawn, so that the terminal never
    // wraps or scrolls it; everything comes back when there is room again.
    if (!g_tty.noticeshown)
      writeall("\x1b[?25l" +
               resizenotice(now.cols, now.rows, g_tty.termcols, g_tty.termrows, g_tty.render.utf8));
    g_tty.noticeshown = true;
    return;
  }
  // A comparison of the cells, not the change counter: a few kilobytes, and nothing written
  // behind the counter's back is missed.
  std::string out = renderupdate(g_tty.drawn, now, g_tty.render);
  if (!out.empty()) writeall("\x1b[?25l" + out + "\x1b[?25h");  // no cursor dance while drawing
  g_tty.drawn = now;
}

bool ttyreadkey(BiosKey& key) {
  if (!g_tty.opened) return false;
  ttypresent();
  char buf[256];
  for (;;) {
    if (g_tty.decoder.next(key, nowms())) return true;
    if (g_hungup) return false;
    long deadline = 0;
    int timeout = -1;
    if (g_tty.decoder.pending(deadline)) {
      long wait = deadline - nowms();
      timeout = wait < 0 ? 0 : int(wait);
    }
    // The signals that ask for a redraw are let in only inside the wait itself, so that none
    // can come between the look at their flags and the wait and be left until the next key.
    sigset_t waitsigs, open;
    sigemptyset(&waitsigs);
    for (int sig : {SIGWINCH, SIGCONT, SIGTSTP, SIGHUP}) sigaddset(&waitsigs, sig);
    sigprocmask(SIG_BLOCK, &waitsigs, &open);
    if (g_resized || g_continued || g_hungup) {
      sigprocmask(SIG_SETMASK, &open, nullptr);
      if (g_hungup) return false;
      ttypresent();
      continue;
    }
    pollfd p{STDIN_FILENO, POLLIN, 0};
    timespec ts{timeout / 1000, long(timeout % 1000) * 1000000};
    int r = ppoll(&p, 1, timeout < 0 ? nullptr : &ts, &open);
    int err = errno;
    sigprocmask(SIG_SETMASK, &open, nullptr);
    if (r < 0) {
      if (err != EINTR) return false;
      ttypresent();  // a resize or a continue redraws everything
      continue;
    }
    if (r == 0) continue;  // the deadline of a lone ESC has passed
    if (p.revents & POLLIN) {
      ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n > 0) {
        g_tty.decoder.feed(std::string(buf, size_t(n)), nowms());
        continue;
      }
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    } else if (!(p.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      continue;
    }
    // End of input or hang-up: a lone ESC typed last still counts.
    if (g_tty.decoder.next(key, nowms() + kEscTimeoutMs)) return true;
    return false;
  }
}

void ttysuspend(bool leavescreen) {
  if (!g_tty.raw) return;
  SignalBlock block;
  if (leavescreen)
    writebytes(kLeaveBytes);
  else
    writebytes(kResetBytes);
  g_restore_on_signal = 0;
  g_childscreen = !leavescreen;
  g_foreground = tcgetpgrp(STDIN_FILENO) == getpgrp();
  if (g_tty.saved) tcsetattr(STDIN_FILENO, TCSADRAIN, &g_tty.original);
  g_tty.raw = false;
  if (leavescreen) flushpending();
}

void ttyresume() {
  if (!g_tty.opened || g_tty.raw) return;
  SignalBlock block;
  takeforeground();
  // Raw mode again from the settings saved at the start, whatever a child left behind.
  makeraw();
  writebytes(kEnterBytes);
  g_tty.raw = true;
  g_restore_on_signal = 1;
  g_tty.drawn.cells.clear();
  g_resized = 1;    // the child may have seen the terminal change size
  g_continued = 0;  // a stop while the child ran: the terminal is taken back now
}

void ttywaitingfor(int pid) {
  g_child = pid;
}

void ttymessage(const std::string& line) {
  SignalBlock block;
  if (!g_restore_on_signal || !isatty(STDERR_FILENO)) {
    rawwrite(STDERR_FILENO, line.data(), line.size());
    return;
  }
  size_t len = size_t(g_pendinglen);
  size_t n = std::min(line.size(), sizeof g_pending - len);
  std::memcpy(g_pending + len, line.data(), n);
  g_pendinglen = sig_atomic_t(len + n);
}

}  // namespace plat
