// Starting programs by DOS name: the program search (current directory, then the running
// program's directory), exec, spawn-and-wait and the command shell, never through a shell.
#include "platform/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/cp932.h"
#include "platform/session.h"

extern char** environ;

namespace plat {

namespace {

std::string& programdir() {
  static std::string dir;
  return dir;
}

std::string dirof(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string selfexe() {
  char buf[4096];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

std::string runningdir() {
  if (programdir().empty()) {
    std::string exe = selfexe();
    if (!exe.empty()) programdir() = dirof(exe);
  }
  return programdir();
}

bool isexecutable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The host file name of a DOS program name: the last component, ASCII in lower case (trail
// bytes untouched), without ".exe" or ".com"; empty when nothing usable is left.
std::string programname(const std::string& dosname) {
  std::string base;
  for (size_t i = 0; i < dosname.size() && dosname[i] != '\0';) {
    uint8_t b = uint8_t(dosname[i]);
    size_t n = (sjisleadbyte(b) && i + 1 < dosname.size()) ? 2 : 1;
    if (n == 1 && (b == '\\' || b == '/' || (b == ':' && i == 1))) {
      base.clear();
    } else {
      for (size_t k = 0; k < n; ++k) {
        char c = dosname[i + k];
        base += (n == 1 && c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
      }
    }
    i += n;
  }
  for (const char* ext : {".exe", ".com"}) {
    size_t len = std::string(ext).size();
    if (base.size() > len && base.compare(base.size() - len, len, ext) == 0) {
      base.resize(base.size() - len);
      break;
    }
  }
  std::string name;
  if (base.empty() || base == "." || base == ".." || !sjistoutf8(base, name)) return "";
  return name;
}

StartFailure reason(int err) {
  switch (err) {
    case 0:
      return StartFailure::None;
    case ENOENT:
    case ENOEXEC:
    case EACCES:
      return StartFailure::NotFound;
    case ENOMEM:
    case E2BIG:
      return StartFailure::NoMemory;
    default:
      return StartFailure::Other;
  }
}

std::vector<char*> argvof(std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return argv;
}

// Runs path with the terminal handed over and waits for it. Like system(), the waiting program
// ignores the terminal's interrupt and quit keys, which belong to the child meanwhile; a signal
// that ends it ends the child first.
StartFailure runandwait(const std::string& path, std::vector<std::string> words,
                        bool suiteprogram) {
  std::vector<char*> argv = argvof(words);
  suspendconsole(suiteprogram);
  sessionhandover();
  std::fflush(nullptr);

  struct sigaction ignore {
  }, oldint{}, oldquit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGINT, &ignore, &oldint);
  sigaction(SIGQUIT, &ignore, &oldquit);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t def;
  sigemptyset(&def);
  sigaddset(&def, SIGINT);
  sigaddset(&def, SIGQUIT);
  posix_spawnattr_setsigdefault(&attr, &def);
  // No signal may end this program between the start and the note of the child's id.
  sigset_t block, old, none;
  sigemptyset(&block);
  for (int sig : {SIGTERM, SIGHUP, SIGTSTP}) sigaddset(&block, sig);
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  sigprocmask(SIG_BLOCK, &block, &old);

  pid_t pid = -1;
  int err = posix_spawn(&pid, path.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (err == 0) waitingfor(int(pid));
  sigprocmask(SIG_SETMASK, &old, nullptr);
  if (err == 0) {
    int status;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    waitingfor(0);
  }
  sigaction(SIGINT, &oldint, nullptr);
  sigaction(SIGQUIT, &oldquit, nullptr);

  sessiontakeback();
  resumeconsole();
  return reason(err);
}

}  // namespace

void setprogrampath(const std::string& argv0) {
  if (argv0.find('/') == std::string::npos) {
    programdir().clear();  // found by a PATH search: ask the kernel
    runningdir();
    return;
  }
  char* real = realpath(argv0.c_str(), nullptr);
  programdir() = dirof(real ? std::string(real) : argv0);
  std::free(real);
}

std::string findprogram(const std::string& dosname) {
  std::string name = programname(dosname);
  if (name.empty()) return "";
  char* cwd = getcwd(nullptr, 0);
  std::string here = cwd ? std::string(cwd) : std::string(".");
  std::free(cwd);
  for (const std::string& dir : {here, runningdir()}) {
    if (dir.empty()) continue;
    std::string path = dir == "/" ? "/" + name : dir + "/" + name;
    if (isexecutable(path)) return path;
  }
  return "";
}

StartFailure execprogram(const std::string& dosname, const std::vector<std::string>& args) {
  std::string path = findprogram(dosname);
  if (path.empty()) return StartFailure::NotFound;
  std::vector<std::string> words{path};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv = argvof(words);
  suspendconsole(true);
  sessionhandover();
  std::fflush(nullptr);
  execv(path.c_str(), argv.data());
  int err = errno;
  sessiontakeback();
  resumeconsole();
  return reason(err);
}

StartFailure spawnprogram(const std::string& dosname, const std::vector<std::string>& args) {
  std::string path = findprogram(dosname);
  if (path.empty()) return StartFailure::NotFound;
  std::vector<std::string> words{path};
  words.insert(words.end(), args.begin(), args.end());
  return runandwait(path, words, true);
}

StartFailure spawnshell() {
  const char* shell = std::getenv("SHELL");
  bool own = shell && shell[0] == '/';
  std::string path = own ? shell : "/bin/sh";
  StartFailure f = runandwait(path, {path}, false);
  if (f == StartFailure::NotFound)
    tellhost(own ? "SHELL is not an executable file: " + path
                 : path + " is not an executable file");
  else if (f != StartFailure::None)
    tellhost("the command interpreter " + path + " could not be started");
  return f;
}

}  // namespace plat
