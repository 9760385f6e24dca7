// What the tests of every layer need of the host: whole files read and written, a temporary
// directory that removes itself, guards that put back the current directory and environment
// variables, a case's description as a test name, and a program run in a child process.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The bytes of a file; empty when it cannot be read.
inline std::string readfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Writes the bytes as the whole file.
inline void writefile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << data;
}

// Writes the file rel below dir (its name as the host has it), making its directories as needed.
inline void putfile(const std::string& dir, const std::string& rel, const std::string& data) {
  std::filesystem::path p = std::filesystem::path(dir) / rel;
  std::filesystem::create_directories(p.parent_path());
  writefile(p.string(), data);
}

// Writes a file and gives it the permission bits (a script that can be started, by default).
inline void writeprogram(const std::string& path, const std::string& text, mode_t mode = 0755) {
  writefile(path, text);
  chmod(path.c_str(), mode);
}

// A fresh directory "suite-<tag>-XXXXXX" below the temporary directory; the caller removes it.
// Empty when none could be made.
inline std::string tempdir(const std::string& tag) {
  std::string tmpl =
      (std::filesystem::temp_directory_path() / ("suite-" + tag + "-XXXXXX")).string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  char* p = mkdtemp(buf.data());
  return p ? std::string(p) : std::string();
}

// A fresh temporary directory, removed with everything in it when the object goes.
class TempDir {
 public:
  explicit TempDir(const std::string& tag) : path_(tempdir(tag)) {}
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A fresh temporary directory and the files below it, each named by its path below the
// directory (as the host has it); removed with everything in it when the object goes.
class WorkDir {
 public:
  explicit WorkDir(const std::string& tag) : dir_(tag) {}
  const std::string& root() const { return dir_.path(); }
  std::string path(const std::string& rel) const {
    return (std::filesystem::path(root()) / rel).string();
  }
  // A file, its bytes as they are; its directories are made as needed.
  void put(const std::string& rel, const std::string& bytes) const { putfile(root(), rel, bytes); }
  std::string read(const std::string& rel) const { return readfile(path(rel)); }
  // True when the name is there, a dangling link too.
  bool exists(const std::string& rel) const {
    return std::filesystem::exists(std::filesystem::symlink_status(path(rel)));
  }
  void mkdir(const std::string& rel) const { std::filesystem::create_directories(path(rel)); }
  // Removes everything below the directory, which stays.
  void cleardir() const {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(root(), ec))
      std::filesystem::remove_all(e.path(), ec);
  }

 private:
  TempDir dir_;
};

// Sets a file's last-write and last-access times to a date and time, local or UTC.
inline bool setmtime(const std::string& path, int year, int month, int day, int hour, int minute,
                     int second, bool utc = false) {
  struct tm tm {};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  time_t t = utc ? timegm(&tm) : std::mktime(&tm);
  struct timeval tv[2] = {{t, 0}, {t, 0}};
  return utimes(path.c_str(), tv) == 0;
}

// Remembers the current directory and goes back to it when the object goes (or at restore).
class CurrentDir {
 public:
  CurrentDir() {
    char* cwd = getcwd(nullptr, 0);
    old_ = cwd ? cwd : "/";
    std::free(cwd);
  }
  ~CurrentDir() { restore(); }
  CurrentDir(const CurrentDir&) = delete;
  CurrentDir& operator=(const CurrentDir&) = delete;
  static bool enter(const std::string& dir) { return chdir(dir.c_str()) == 0; }
  bool restore() const { return chdir(old_.c_str()) == 0; }
  const std::string& old() const { return old_; }

 private:
  std::string old_;
};

// Remembers environment variables and puts each back, set or unset as it was, when the object
// goes. set and unset guard a variable they meet for the first time.
class EnvGuard {
 public:
  EnvGuard() = default;
  EnvGuard(std::initializer_list<const char*> names) {
    for (const char* n : names) guard(n);
  }
  ~EnvGuard() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;
  void set(const std::string& name, const std::string& value) {
    guard(name);
    setenv(name.c_str(), value.c_str(), 1);
  }
  void unset(const std::string& name) {
    guard(name);
    unsetenv(name.c_str());
  }
  // The value as the guard found it.
  std::optional<std::string> before(const std::string& name) const {
    for (auto& [n, v] : saved_)
      if (n == name) return v;
    return std::nullopt;
  }

 private:
  void guard(const std::string& name) {
    for (auto& s : saved_)
      if (s.first == name) return;
    const char* v = std::getenv(name.c_str());
    saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A case's description as a test name: every run of other characters becomes one "_".
inline std::string testname(const char* description) {
  std::string name;
  for (const char* p = description; *p; ++p) {
    char c = *p;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

// A name generator for a table of parameterised cases: the description each case holds in the
// member field, as a test name.
template <auto field>
inline constexpr auto casename = [](const auto& info) { return testname(info.param.*field); };

// Runs program (a path) with args in a child process started in dir, its environment changed by
// env (an empty value unsets the variable). With output, the child reads an empty standard input
// and its standard output is collected there. Returns the exit status, 128 + the signal when a
// signal ended it, 126 when dir cannot be entered and 127 when the program cannot be started.
inline int runprogram(const std::string& program, const std::vector<std::string>& args,
                      const std::string& dir, const std::map<std::string, std::string>& env,
                      std::string* output = nullptr) {
  int fds[2] = {-1, -1};
  if (output && pipe(fds) != 0) return 127;
  pid_t pid = fork();
  if (pid < 0) {
    if (output) {
      close(fds[0]);
      close(fds[1]);
    }
    return 127;
  }
  if (pid == 0) {
    if (output) {
      dup2(fds[1], 1);
      close(fds[0]);
      close(fds[1]);
      int devnull = open("/dev/null", O_RDONLY);
      dup2(devnull, 0);
    }
    if (chdir(dir.c_str()) != 0) _exit(126);
    for (auto& [k, v] : env) {
      if (v.empty())
        unsetenv(k.c_str());
      else
        setenv(k.c_str(), v.c_str(), 1);
    }
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (output) {
    close(fds[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) output->append(buf, size_t(n));
    close(fds[0]);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return 127;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace testsupport
