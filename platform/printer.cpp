// The printer: the BIOS status byte through DOSCON_PRN_STATUS, and "PRN" through DOSCON_PRN as
// a file that each printout is appended to, or a command that takes one job per printout.
#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/cp932.h"
#include "platform/session.h"

extern char** environ;

namespace plat {

namespace {

constexpr uint8_t kReady = 0x90;      // not busy, selected
constexpr uint8_t kNoPrinter = 0x88;  // not busy, I/O error

std::string setting(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// The status file's byte: one or two hex digits, blanks around them allowed. A damaged file
// reports the printer off, so that nothing is printed on a guess.
uint8_t parsestatus(const std::string& text) {
  size_t b = text.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return kNoPrinter;
  size_t e = text.find_last_not_of(" \t\r\n") + 1;
  std::string digits = text.substr(b, e - b);
  if (digits.size() > 2) return kNoPrinter;
  unsigned v = 0;
  for (char c : digits) {
    int d = (c >= '0' && c <= '9')   ? c - '0'
            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                     : -1;
    if (d < 0) return kNoPrinter;
    v = v * 16 + unsigned(d);
  }
  return uint8_t(v);
}

bool executable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Whether the command's program can be started, found as execvp would find it.
bool commandexists(const std::string& prog) {
  if (prog.find('/') != std::string::npos) return executable(prog);
  std::string path = setting("PATH");
  if (path.empty()) path = "/bin:/usr/bin";
  size_t from = 0;
  while (true) {
    size_t colon = path.find(':', from);
    std::string dir = path.substr(from, colon - from);
    if (executable((dir.empty() ? "." : dir) + "/" + prog)) return true;
    if (colon == std::string::npos) return false;
    from = colon + 1;
  }
}

// A job for a host command: Shift-JIS to UTF-8, a character without a Unicode form as "?",
// CR LF as LF.
std::string jobtext(const std::string& sjis) {
  std::string out;
  for (size_t i = 0; i < sjis.size();) {
    // CR and LF are never part of a double-byte character.
    if (sjis[i] == '\r' && i + 1 < sjis.size() && sjis[i + 1] == '\n') {
      ++i;
      continue;
    }
    decodesjis(sjis, i, out, Unmapped::question);
  }
  return out;
}

class FilePrinter : public PrinterStream {
 public:
  explicit FilePrinter(FILE* f) : f_(f) {}
  ~FilePrinter() override { close(); }
  void put(uint8_t b) override {
    if (!f_) return;
    if (b == '\n') std::fputc('\r', f_);
    std::fputc(b, f_);
  }
  bool close() override {
    if (!f_) return true;
    bool ok = !std::ferror(f_);
    ok = std::fclose(f_) == 0 && ok;
    f_ = nullptr;
    return ok;
  }

 private:
  FILE* f_;
};

// How a job's command ended, for the user: "" when it succeeded.
std::string failure(int status) {
  if (WIFEXITED(status))
    return WEXITSTATUS(status) == 0
               ? ""
               : "ended with exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "was killed by signal " + std::to_string(WTERMSIG(status));
  return "ended abnormally";
}

// At most this much of a failed command's output is passed on.
constexpr size_t kOutputKept = 2048;

class CommandPrinter : public PrinterStream {
 public:
  explicit CommandPrinter(std::vector<std::string> argv) : argv_(std::move(argv)) {}
  ~CommandPrinter() override { close(); }
  void put(uint8_t b) override {
    if (open_) job_.push_back(char(b));
  }
  bool close() override {
    if (!open_) return true;
    open_ = false;
    // A printout that sent nothing is no job: a converter opens the printer for every
    // conversion and prints only its errors.
    bool ok = job_.empty() || run(jobtext(job_));
    job_.clear();
    return ok;
  }

 private:
  // Starts the command on a pipe, writes the job and waits. Its output goes to a file of its
  // own, not to the screen the suite draws, and is passed on to standard error when the job
  // fails. A command that stops reading loses the rest, as a printer that was switched off.
  bool run(const std::string& text) {
    FILE* out = std::tmpfile();
    int fds[2];
    if (!out || pipe2(fds, O_CLOEXEC) != 0) {
      if (out) std::fclose(out);
      tell("could not be started", "");
      return false;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[0], 0);
    posix_spawn_file_actions_adddup2(&fa, fileno(out), 1);
    posix_spawn_file_actions_adddup2(&fa, fileno(out), 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t def;
    sigemptyset(&def);
    sigaddset(&def, SIGPIPE);
    posix_spawnattr_setsigdefault(&attr, &def);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv;
    for (auto& w : argv_) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int err = posix_spawnp(&pid, argv[0], &fa, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    ::close(fds[0]);
    if (err != 0) {
      ::close(fds[1]);
      std::fclose(out);
      tell("could not be started", "");
      return false;
    }
    struct sigaction ignore {
    }, oldpipe{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &oldpipe);
    for (size_t done = 0; done < text.size();) {
      ssize_t n = write(fds[1], text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += size_t(n);
    }
    ::close(fds[1]);
    sigaction(SIGPIPE, &oldpipe, nullptr);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::string why = failure(status);
    if (!why.empty()) {
      std::string said(kOutputKept, '\0');
      std::rewind(out);
      said.resize(std::fread(said.data(), 1, said.size(), out));
      tell(why, said);
    }
    std::fclose(out);
    return why.empty();
  }

  // One line on standard error naming the command and how it failed, then what it said.
  void tell(const std::string& why, const std::string& said) {
    std::string text = "the printer command " + argv_[0] + " " + why + "; the printout is lost";
    if (!said.empty()) text += "\n" + said.substr(0, said.find_last_not_of('\n') + 1);
    tellhost(text);
  }

  std::vector<std::string> argv_;
  std::string job_;
  bool open_ = true;
};

}  // namespace

uint8_t biosprinterstatus() {
  std::string statusfile = setting("DOSCON_PRN_STATUS");
  if (!statusfile.empty()) {
    std::ifstream in(statusfile, std::ios::binary);
    if (in) {
      std::string text(64, '\0');
      in.read(text.data(), std::streamsize(text.size()));
      text.resize(size_t(in.gcount()));
      return parsestatus(text);
    }
  }
  return setting("DOSCON_PRN").empty() ? kNoPrinter : kReady;
}

uint8_t biosprinterinit() {
  return biosprinterstatus();
}

bool commandwords(const std::string& text, std::vector<std::string>& words) {
  words.clear();
  std::string word;
  bool inword = false;
  char quote = 0;
  for (char c : text) {
    if (quote != 0) {
      if (c == quote)
        quote = 0;
      else
        word.push_back(c);
    } else if (c == '\'' || c == '"') {
      quote = c;
      inword = true;
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (inword) words.push_back(word);
      word.clear();
      inword = false;
    } else {
      word.push_back(c);
      inword = true;
    }
  }
  if (quote != 0) return false;
  if (inword) words.push_back(word);
  return true;
}

std::unique_ptr<PrinterStream> openprn() {
  std::string prn = setting("DOSCON_PRN");
  if (prn.empty()) return nullptr;
  if (prn[0] == '|') {
    std::vector<std::string> argv;
    if (!commandwords(prn.substr(1), argv) || argv.empty() || argv[0].empty() ||
        !commandexists(argv[0]))
      return nullptr;
    return std::make_unique<CommandPrinter>(std::move(argv));
  }
  FILE* f = std::fopen(prn.c_str(), "abe");
  if (!f) return nullptr;
  struct stat st;
  if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    std::fclose(f);
    return nullptr;
  }
  return std::make_unique<FilePrinter>(f);
}

}  // namespace plat
