// One program's session with the platform: headless or terminal, the start-up checks, the
// key wait, handing the console to a child, and the exit through one replaceable seam.
#include "platform/session.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/cp932.h"
#include "platform/headless.h"
#include "platform/process.h"
#include "platform/tty.h"
#include "platform/vram.h"

namespace plat {

namespace {

struct Session {
  bool started = false;
  bool headless = false;
  bool tty = false;
  int cols = 80;
  int rows = 25;
  std::string keyfile;
  std::vector<BiosKey> keys;  // headless key events
  size_t next = 0;            // next key event to read
  int frames = 0;             // frames written so far, by this program and its kin
  std::string screenfile;
  std::string statefile;  // DOSCON_SESSION: where parent and child hand over key and frame counts
  long owner = 0;         // the process that made the state file and removes it at its end
  ExitHook hook;
};
Session g;

constexpr const char* kStateVar = "DOSCON_SESSION";

bool parsesize(const char* text, int& cols, int& rows) {
  if (!text) return false;
  int c = 0, r = 0;
  char x = 0;
  std::istringstream in(text);
  if (!(in >> c >> x >> r) || (x != 'x' && x != 'X') || c < 1 || r < 1 || c > 1000 || r > 1000)
    return false;
  cols = c;
  rows = r;
  return true;
}

void readstate() {
  if (g.statefile.empty()) return;
  std::ifstream in(g.statefile);
  size_t next = 0;
  int frames = 0;
  if (in >> next >> frames) {
    g.next = std::min(next, g.keys.size());
    g.frames = frames;
    long owner = 0;
    if (in >> owner) g.owner = owner;
  }
}

void writestate() {
  if (g.statefile.empty()) return;
  std::ofstream out(g.statefile, std::ios::trunc);
  out << g.next << " " << g.frames << " " << g.owner << "\n";
}

// The owner removes its state files when it ends; exec keeps the process, so a program that
// replaced the owner takes the duty over. Kept apart from the session, which a later start in
// the same process replaces.
void removestateatexit(const std::string& path) {
  static std::vector<std::string>* owned = [] {
    auto* v = new std::vector<std::string>;
    std::atexit([] {
      for (const std::string& f : *owned) unlink(f.c_str());
    });
    return v;
  }();
  owned->push_back(path);
}

constexpr const char* kAnonymousState = "/proc/self/fd/";

// A state file without a name: an anonymous file held open, not closed on exec, that every
// program inheriting the descriptor reaches by the same path. Whatever program replaces this one,
// nothing is left on disk. Where the system has none, a named file that this process removes
// at its end.
std::string makestatefile() {
  static int anonymous = -1;  // the one this process made for its last session
  if (anonymous >= 0) close(anonymous);
  anonymous = memfd_create("doscon-session", 0);
  if (anonymous >= 0 && anonymous < 3) {  // never in place of a standard stream
    int high = fcntl(anonymous, F_DUPFD, 3);
    close(anonymous);
    anonymous = high;
  }
  if (anonymous >= 0) {
    std::string path = kAnonymousState + std::to_string(anonymous);
    if (access(path.c_str(), R_OK | W_OK) == 0) return path;
    close(anonymous);
    anonymous = -1;
  }
  char path[] = "/tmp/doscon-session-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return "";
  close(fd);
  removestateatexit(path);
  return path;
}

void writeframe() {
  if (g.screenfile.empty()) return;
  ++g.frames;
  std::string text = formatframe(screen(), g.frames);
  if (FILE* f = std::fopen(g.screenfile.c_str(), "ab")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
}

[[noreturn]] void fail(const std::string& msg) {
  std::fprintf(stderr, "%s\n", msg.c_str());
  std::exit(2);
}

}  // namespace

SessionOptions sessionenv() {
  SessionOptions o;
  auto get = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string(v ? v : "");
  };
  o.keyfile = get("DOSCON_KEYS");
  o.screenfile = get("DOSCON_SCREEN");
  o.size = get("DOSCON_SIZE");
  o.statefile = get(kStateVar);
  return o;
}

void sessionstart(const char* argv0, const SessionOptions& options) {
  g = Session{};
  g.started = true;
  setprogrampath(argv0 ? argv0 : "");
  if (!options.keyfile.empty()) {
    g.headless = true;
    g.keyfile = options.keyfile;
    std::ifstream in(options.keyfile, std::ios::binary);
    if (!in) fail("cannot read DOSCON_KEYS file " + options.keyfile);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    if (!parsekeytokens(ss.str(), g.keys, error)) fail(error);
    g.screenfile = options.screenfile;
    if (!options.size.empty() && !parsesize(options.size.c_str(), g.cols, g.rows))
      fail("DOSCON_SIZE must be COLSxROWS: " + options.size);
    g.statefile = options.statefile;
    readstate();
    if (!g.statefile.empty() && g.statefile.rfind(kAnonymousState, 0) != 0 &&
        g.owner == long(getpid()))
      removestateatexit(g.statefile);
  } else if (ttyusable()) {
    g.tty = true;
    ttysize(g.cols, g.rows);
    ttyopen();
  }
  vraminit(g.cols, g.rows);
}

bool sessionactive() {
  return g.started;
}
bool headless() {
  return g.headless;
}
bool ansiinstalled() {
  return g.headless || g.tty;
}
bool videomodeok() {
  return g.cols >= 40 && g.rows >= 12;
}
std::string ansirefusal() {
  if (ansiinstalled()) return "";
  bool in = isatty(STDIN_FILENO), out = isatty(STDOUT_FILENO);
  if (!in && !out) return "standard input and output are not a terminal";
  if (!in) return "standard input is not a terminal";
  if (!out) return "standard output is not a terminal";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "TERM is not set; set it to the terminal's type";
  return "TERM is \"" + std::string(term) + "\"; set it to the terminal's type";
}

std::string videomoderefusal() {
  if (videomodeok()) return "";
  return "the terminal (" + std::to_string(g.cols) + "x" + std::to_string(g.rows) +
         ") is smaller than 40x12";
}

void tellhost(const std::string& text) {
  if (text.empty()) return;
  std::string line = std::string(program_invocation_short_name) + ": " + text + "\n";
  if (g.tty) {
    ttymessage(line);
  } else if (::write(STDERR_FILENO, line.data(), line.size()) < 0) {
    // nothing more can be told to anyone
  }
}

int sessioncols() {
  return g.cols;
}
int sessionrows() {
  return g.rows;
}

bool waitkey(BiosKey& key) {
  if (g.headless) {
    writeframe();
    if (g.next >= g.keys.size()) exitprogram(3);
    key = g.keys[g.next++];
    return true;
  }
  if (g.tty) return ttyreadkey(key);
  return false;
}

void present() {
  if (g.tty) ttypresent();
}

void suspendconsole(bool suiteprogram) {
  if (g.tty) ttysuspend(!suiteprogram);
}

void resumeconsole() {
  if (g.tty) ttyresume();
}

void waitingfor(int pid) {
  if (g.tty) ttywaitingfor(pid);
}

void sessionhandover() {
  if (!g.headless) return;
  // A child takes its settings from the environment, also when this session's were given
  // directly.
  setenv("DOSCON_KEYS", g.keyfile.c_str(), 1);
  if (g.screenfile.empty())
    unsetenv("DOSCON_SCREEN");
  else
    setenv("DOSCON_SCREEN", g.screenfile.c_str(), 1);
  setenv("DOSCON_SIZE", (std::to_string(g.cols) + "x" + std::to_string(g.rows)).c_str(), 1);
  if (g.statefile.empty()) {
    g.statefile = makestatefile();
    if (g.statefile.empty()) return;
    g.owner = long(getpid());
    setenv(kStateVar, g.statefile.c_str(), 1);
  }
  writestate();
}

void sessiontakeback() {
  if (g.headless) readstate();
}

void writestdout(const std::string& sjis) {
  std::string out = sjis;
  if (!localeshiftjis()) {
    out.clear();
    decodesjis(sjis, out, Unmapped::question);
  }
  if (::write(STDOUT_FILENO, out.data(), out.size()) < 0) {
    // nothing more can be told to anyone
  }
}

void setexithook(ExitHook hook) {
  g.hook = std::move(hook);
}

void exitprogram(int status) {
  if (g.headless) {
    writeframe();
    writestate();
  }
  if (g.tty) ttysuspend(true);
  std::fflush(nullptr);
  if (g.hook) g.hook(status);
  std::exit(status);
}

}  // namespace plat
