// A program of the suite on a terminal of its own: a pseudo-terminal whose output a libvterm
// screen interprets, keys written with exact timing, resizes, signals, and what the terminal
// is left with. Between the test and the program stands a small job-control "shell", the
// session leader, so that the program runs in a foreground process group of its own as under a
// login shell (and so can be stopped).
#pragma once
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace termtest {

using Env = std::vector<std::pair<std::string, std::string>>;

inline void sleepms(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A process's /proc/PID/stat line; empty when the process is gone (also while it is read).
inline std::string procstat(const std::string& pid) {
  std::string all;
  int fd = open(("/proc/" + pid + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return all;
  char buf[1024];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) all.append(buf, size_t(n));
  close(fd);
  return n < 0 ? std::string() : all;
}

// The process state letter in /proc (R, S, T for stopped, Z), or 0 when there is no such process.
inline char processstate(pid_t pid) {
  std::string all = procstat(std::to_string(pid));
  size_t paren = all.rfind(')');
  if (paren == std::string::npos || paren + 2 >= all.size()) return 0;
  return all[paren + 2];
}

// The processes whose parent is pid.
inline std::vector<pid_t> childrenof(pid_t pid) {
  std::vector<pid_t> out;
  DIR* d = opendir("/proc");
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    pid_t p = std::atoi(e->d_name);
    if (p <= 0) continue;
    std::string all = procstat(e->d_name);
    size_t paren = all.rfind(')');
    if (paren == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(all.c_str() + paren + 1, " %c %d", &state, &ppid) == 2 && ppid == pid &&
        state != 'Z')
      out.push_back(p);
  }
  closedir(d);
  return out;
}

inline bool alive(pid_t pid) {
  char s = processstate(pid);
  return s != 0 && s != 'Z' && s != 'X';
}

// A string command that terminals ignore, written by the leader after the program's end.
constexpr const char* kEndMark = "\x1b]7771;end of the program\x07";

class Terminal {
 public:
  Terminal(int cols, int rows) : cols_(cols), rows_(rows) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &Terminal::answer, this);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(screen_, 1);
    callbacks_.settermprop = &Terminal::termprop;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
  }
  ~Terminal() {
    if (program_ > 0 && alive(program_)) kill(program_, SIGKILL);
    if (leader_ > 0) {
      kill(leader_, SIGKILL);
      waitpid(leader_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (report_ >= 0) close(report_);
    vterm_free(vt_);
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Starts argv in dir, with the settings of env on top of a clean environment for the suite
  // (no headless settings, TERM xterm-256color, LANG C.UTF-8). before is printed on the
  // terminal first, as a shell's text the program must give back.
  bool start(const std::vector<std::string>& argv, const std::string& dir, const Env& env = {},
             const std::string& before = "") {
    int fds[2];
    if (pipe(fds) != 0) return false;
    winsize ws{};
    ws.ws_col = uint16_t(cols_);
    ws.ws_row = uint16_t(rows_);
    termios t{};
    cfmakeraw(&t);  // then the usual cooked settings a shell leaves
    t.c_iflag = ICRNL | IXON | IUTF8;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS8 | CREAD;
    t.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN;
    t.c_cc[VINTR] = 3;
    t.c_cc[VQUIT] = 0x1c;
    t.c_cc[VERASE] = 0x7f;
    t.c_cc[VKILL] = 0x15;
    t.c_cc[VEOF] = 4;
    t.c_cc[VSUSP] = 0x1a;
    t.c_cc[VMIN] = 1;
    cfsetspeed(&t, B38400);
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, &t, &ws) != 0) return false;
    tcgetattr(slave, &before_);  // as the kernel keeps them, before anyone can change them
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      close(fds[0]);
      close(master_);
      if (login_tty(slave) != 0) _exit(126);
      leader(argv, dir, env, before, fds[1]);
    }
    close(slave);
    close(fds[1]);
    leader_ = pid;
    report_ = fds[0];
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    int p = 0;
    if (!readreport(&p, 5000)) return false;
    program_ = p;
    return true;
  }

  pid_t program() const { return program_; }

  // Reads what the program has written, for up to ms milliseconds or until pred holds.
  bool waituntil(const std::function<bool()>& pred, int ms = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (true) {
      pump(0);
      if (pred()) return true;
      if (std::chrono::steady_clock::now() >= end) return false;
      pump(10);
    }
  }
  bool waitfor(const std::string& utf8, int ms = 10000) {
    return waituntil([&] { return text().find(utf8) != std::string::npos; }, ms);
  }
  // Waits until the terminal has shown nothing new for quiet milliseconds.
  void settle(int quiet = 100) {
    auto last = std::chrono::steady_clock::now();
    auto end = last + std::chrono::seconds(10);
    size_t seen = output_.size();
    while (std::chrono::steady_clock::now() < end) {
      pump(10);
      if (output_.size() != seen) {
        seen = output_.size();
        last = std::chrono::steady_clock::now();
      } else if (std::chrono::steady_clock::now() - last >= std::chrono::milliseconds(quiet)) {
        return;
      }
    }
  }

  // Waits until the program's output is complete: every frame of the presenter, and the
  // terminal given back, end by showing the cursor.
  bool drawn(int ms = 10000) {
    const std::string end = "\x1b[?25h";
    bool ok = waituntil(
        [&] {
          return output_.size() >= end.size() &&
                 output_.compare(output_.size() - end.size(), end.size(), end) == 0;
        },
        ms);
    settle(30);
    return ok;
  }

  void send(const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
      if (n > 0)
        done += size_t(n);
      else
        pump(5);
    }
  }

  // The window changes size: the emulator first, then the kernel tells the program.
  void resize(int cols, int rows) {
    pump(0);
    cols_ = cols;
    rows_ = rows;
    vterm_set_size(vt_, rows, cols);
    winsize ws{};
    ws.ws_col = uint16_t(cols);
    ws.ws_row = uint16_t(rows);
    ioctl(master_, TIOCSWINSZ, &ws);
  }

  // The program's end: its wait status, or -1 when it has not ended within ms.
  int waitend(int ms = 10000) {
    int status = -1;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      pump(0);
      if (readreport(&status, 0)) {
        // Everything the program wrote is in when the leader's mark, written after its end,
        // has come through.
        waituntil([&] { return output_.find(kEndMark) != std::string::npos; }, 5000);
        return status;
      }
      pump(10);
    }
    return -1;
  }

  int cols() const { return cols_; }
  int rows() const { return rows_; }
  bool altscreen() const { return altscreen_; }
  bool cursorvisible() const { return cursorvisible_; }
  const std::string& output() const { return output_; }

  // Row y (1-based) as UTF-8, wide characters once, empty cells as blanks.
  std::string row(int y) const {
    std::string s;
    for (int x = 0; x < cols_;) {
      VTermScreenCell c = cell(x, y - 1);
      appendutf8(s, c.chars[0] == 0 ? U' ' : c.chars[0]);
      x += c.width > 1 ? c.width : 1;  // a wide character once
    }
    return s;
  }
  std::string text() const {
    std::string s;
    for (int y = 1; y <= rows_; ++y) s += row(y) + "\n";
    return s;
  }
  // The rows one after the other, so that a line the terminal wrapped reads as one.
  std::string flat() const {
    std::string s;
    for (int y = 1; y <= rows_; ++y) s += row(y);
    return s;
  }
  // Every cell's character, colours and attributes: equal snapshots are identical screens.
  std::string snapshot() const {
    std::string s;
    char buf[64];
    for (int y = 0; y < rows_; ++y)
      for (int x = 0; x < cols_; ++x) {
        VTermScreenCell c = cell(x, y);
        if (c.chars[0] == uint32_t(-1)) continue;  // the right half of a wide character
        std::snprintf(buf, sizeof buf, "%X/%s/%s/%d%d%d|", unsigned(c.chars[0]),
                      colour(c.fg).c_str(), colour(c.bg).c_str(), c.attrs.bold, c.attrs.blink,
                      c.attrs.reverse);
        s += buf;
      }
    int x, y;
    cursor(x, y);
    s += "cursor " + std::to_string(x) + "," + std::to_string(y);
    return s;
  }
  void cursor(int& x, int& y) const {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
    x = p.col + 1;
    y = p.row + 1;
  }
  // Cells not in the terminal's default colours and attributes.
  int colouredcells() const {
    int n = 0;
    for (int y = 0; y < rows_; ++y)
      for (int x = 0; x < cols_; ++x) {
        VTermScreenCell c = cell(x, y);
        if (!VTERM_COLOR_IS_DEFAULT_FG(&c.fg) || !VTERM_COLOR_IS_DEFAULT_BG(&c.bg) ||
            c.attrs.bold || c.attrs.blink || c.attrs.reverse)
          ++n;
      }
    return n;
  }
  // The pen (current attributes) is the terminal's default.
  bool penreset() const {
    VTermState* st = vterm_obtain_state(vt_);
    VTermValue v;
    for (VTermAttr a : {VTERM_ATTR_BOLD, VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE}) {
      vterm_state_get_penattr(st, a, &v);
      if (v.boolean) return false;
    }
    vterm_state_get_penattr(st, VTERM_ATTR_FOREGROUND, &v);
    if (!VTERM_COLOR_IS_DEFAULT_FG(&v.color)) return false;
    vterm_state_get_penattr(st, VTERM_ATTR_BACKGROUND, &v);
    return VTERM_COLOR_IS_DEFAULT_BG(&v.color);
  }
  // The state of a DEC private mode as the program last set it: 'h', 'l', or 0 when never.
  char lastmode(const std::string& mode) const {
    std::string h = "\x1b[?" + mode + "h", l = "\x1b[?" + mode + "l";
    size_t ph = output_.rfind(h), pl = output_.rfind(l);
    if (ph == std::string::npos && pl == std::string::npos) return 0;
    if (pl == std::string::npos) return 'h';
    if (ph == std::string::npos) return 'l';
    return ph > pl ? 'h' : 'l';
  }
  // The line settings are those before the start.
  bool modesrestored() const {
    termios now{};
    if (tcgetattr(master_, &now) != 0) return false;
    return now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag &&
           now.c_lflag == before_.c_lflag && now.c_cflag == before_.c_cflag &&
           std::memcmp(now.c_cc, before_.c_cc, sizeof now.c_cc) == 0;
  }

 private:
  static void appendutf8(std::string& s, char32_t u) {
    if (u < 0x80) {
      s.push_back(char(u));
    } else if (u < 0x800) {
      s.push_back(char(0xC0 | (u >> 6)));
      s.push_back(char(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
      s.push_back(char(0xE0 | (u >> 12)));
      s.push_back(char(0x80 | ((u >> 6) & 0x3F)));
      s.push_back(char(0x80 | (u & 0x3F)));
    } else {
      s.push_back(char(0xF0 | (u >> 18)));
      s.push_back(char(0x80 | ((u >> 12) & 0x3F)));
      s.push_back(char(0x80 | ((u >> 6) & 0x3F)));
      s.push_back(char(0x80 | (u & 0x3F)));
    }
  }
  std::string colour(VTermColor c) const {
    if (VTERM_COLOR_IS_DEFAULT_FG(&c)) return "fg";
    if (VTERM_COLOR_IS_DEFAULT_BG(&c)) return "bg";
    vterm_screen_convert_color_to_rgb(screen_, &c);
    return std::to_string(c.rgb.red) + "," + std::to_string(c.rgb.green) + "," +
           std::to_string(c.rgb.blue);
  }
  VTermScreenCell cell(int x, int y) const {
    VTermScreenCell c;
    vterm_screen_get_cell(screen_, VTermPos{y, x}, &c);
    return c;
  }

  // The session leader in the pseudo-terminal: starts the program in a process group of its
  // own in the foreground, tells the test its id and later its wait status, and then keeps the
  // terminal open until the test ends it.
  [[noreturn]] static void leader(const std::vector<std::string>& argv, const std::string& dir,
                                  const Env& env, const std::string& before, int report) {
    if (!before.empty() && write(1, before.data(), before.size()) < 0) _exit(126);
    int go[2];
    if (pipe(go) != 0) _exit(126);
    pid_t p = fork();
    if (p == 0) {
      close(go[1]);
      close(report);
      setpgid(0, 0);
      char c;
      if (read(go[0], &c, 1) != 1) _exit(126);
      close(go[0]);
      for (const char* v : {"DOSCON_KEYS", "DOSCON_SCREEN", "DOSCON_SIZE", "DOSCON_SESSION",
                            "DOSCON_PRN", "DOSCON_PRN_STATUS", "LC_ALL", "LC_CTYPE"})
        unsetenv(v);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      for (const auto& [k, v] : env) {
        if (v.empty())
          unsetenv(k.c_str());
        else
          setenv(k.c_str(), v.c_str(), 1);
      }
      if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execv(args[0], args.data());
      _exit(127);
    }
    close(go[0]);
    setpgid(p, p);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(0, p);
    if (write(go[1], "g", 1) != 1) _exit(126);
    close(go[1]);
    int pid = p;
    if (write(report, &pid, sizeof pid) < 0) _exit(126);
    int status = 0;
    while (waitpid(p, &status, 0) < 0) {
    }
    if (write(1, kEndMark, std::strlen(kEndMark)) < 0) _exit(126);
    if (write(report, &status, sizeof status) < 0) _exit(126);
    while (true) pause();
  }

  bool readreport(int* value, int ms) {
    pollfd p{report_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return false;
    return read(report_, value, sizeof *value) == sizeof *value;
  }

  void pump(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return;
    char buf[8192];
    while (true) {
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      output_.append(buf, size_t(n));
      vterm_input_write(vt_, buf, size_t(n));
    }
  }

  static void answer(const char* s, size_t len, void* user) {
    auto* t = static_cast<Terminal*>(user);
    if (write(t->master_, s, len) < 0) {
      // an answer nobody reads
    }
  }
  static int termprop(VTermProp prop, VTermValue* val, void* user) {
    auto* t = static_cast<Terminal*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) t->altscreen_ = val->boolean;
    if (prop == VTERM_PROP_CURSORVISIBLE) t->cursorvisible_ = val->boolean;
    return 1;
  }

  int cols_, rows_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  VTermScreenCallbacks callbacks_{};
  int master_ = -1, report_ = -1;
  pid_t leader_ = -1, program_ = -1;
  termios before_{};
  std::string output_;
  bool altscreen_ = false, cursorvisible_ = true;
};

}  // namespace termtest
