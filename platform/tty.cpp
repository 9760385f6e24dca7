// The real terminal: termios raw mode, the signals that touch it, presenting the virtual
// screen through the renderer and reading keys through the decoder.
#include "tty.h"

#include <errno.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "render.h"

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
};

TtyState g_tty;
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_continued = 0;
volatile sig_atomic_t g_hungup = 0;

// Signal-safe copies for the fatal-signal handler.
termios g_original_for_signal{};
volatile sig_atomic_t g_restore_on_signal = 0;

const char kRestoreBytes[] = "\x1b[0m\x1b[?25h";

void onresize(int) {
  g_resized = 1;
}
void oncontinue(int) {
  g_continued = 1;
}
void onhangup(int) {
  g_hungup = 1;
}

// A signal that ends the program: the terminal is given back first, then the default action.
void onfatalsignal(int sig) {
  if (g_restore_on_signal) {
    ssize_t r = write(STDOUT_FILENO, kRestoreBytes, sizeof kRestoreBytes - 1);
    (void)r;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &g_original_for_signal);
  }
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
  if (tcgetattr(STDIN_FILENO, &g_tty.original) == 0) {
    g_tty.saved = true;
    g_original_for_signal = g_tty.original;
  }
  installhandler(SIGWINCH, onresize);
  installhandler(SIGCONT, oncontinue);
  installhandler(SIGHUP, onhangup);
  for (int sig : {SIGTERM, SIGINT, SIGQUIT}) installhandler(sig, onfatalsignal);
  makeraw();
  g_tty.raw = true;
  g_restore_on_signal = g_tty.saved;
  g_tty.drawn = ScreenImage{};
  g_tty.drawn.cells.clear();
}

void ttypresent() {
  if (!g_tty.raw) return;
  if (g_continued) {  // a shell may have reset the terminal while we were stopped
    g_continued = 0;
    makeraw();
    g_tty.drawn.cells.clear();
  }
  if (g_resized) {
    g_resized = 0;
    g_tty.drawn.cells.clear();
  }
  // A comparison of the cells, not the change counter: a few kilobytes, and nothing written
  // behind the counter's back is missed.
  const ScreenImage& now = screen();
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
    pollfd p{STDIN_FILENO, POLLIN, 0};
    int r = poll(&p, 1, timeout);
    if (r < 0) {
      if (errno != EINTR) return false;
      ttypresent();  // a resize redraws everything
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

void ttysuspend() {
  if (!g_tty.raw) return;
  ttypresent();
  writeall(kRestoreBytes);
  g_restore_on_signal = 0;
  if (g_tty.saved) tcsetattr(STDIN_FILENO, TCSADRAIN, &g_tty.original);
  g_tty.raw = false;
}

void ttyresume() {
  if (!g_tty.opened || g_tty.raw) return;
  // Raw mode again from the settings saved at the start, whatever a child left behind.
  makeraw();
  g_tty.raw = true;
  g_restore_on_signal = g_tty.saved;
  g_tty.drawn.cells.clear();
}

}  // namespace plat
