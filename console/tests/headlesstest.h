// Runs a program of the suite headless (keys from a token file, frames to a screen file) and
// reads back its frames, exit status and printer output, for tests of whole screens.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/sjis.h"

namespace headlesstest {

struct Frame {
  int number = 0;
  int cx = 0, cy = 0;              // 1-based
  std::vector<std::string> text;   // rows as UTF-8
  std::vector<std::string> attrs;  // rows of hex attribute pairs
  std::vector<std::string> bytes;  // rows of hex character bytes
  // 1-based cell access.
  int attr(int x, int y) const {
    return std::stoi(attrs[y - 1].substr((x - 1) * 2, 2), nullptr, 16);
  }
  int byte(int x, int y) const {
    return std::stoi(bytes[y - 1].substr((x - 1) * 2, 2), nullptr, 16);
  }
  const std::string& row(int y) const { return text[y - 1]; }
  // The character bytes of row y from column x, n cells, as a string of raw (Shift-JIS) bytes.
  std::string raw(int x, int y, int n) const {
    std::string s;
    for (int k = 0; k < n; ++k) s.push_back(char(byte(x + k, y)));
    return s;
  }
  bool contains(const std::string& utf8) const {
    for (auto& r : text)
      if (r.find(utf8) != std::string::npos) return true;
    return false;
  }
};

struct Run {
  int status = -1;
  std::vector<Frame> frames;
  std::string printer;  // bytes of the printer file (DOSCON_PRN)
  const Frame& last() const { return frames.back(); }
};

inline std::vector<Frame> parseframes(const std::string& text) {
  std::vector<Frame> frames;
  std::istringstream in(text);
  std::string line;
  int section = 0;
  while (std::getline(in, line)) {
    if (line.rfind("=== frame ", 0) == 0) {
      Frame f;
      std::sscanf(line.c_str(), "=== frame %d cursor %d,%d", &f.number, &f.cx, &f.cy);
      frames.push_back(f);
      section = 0;
    } else if (line == "--- attributes") {
      section = 1;
    } else if (line == "--- bytes") {
      section = 2;
    } else if (!frames.empty()) {
      (section == 0   ? frames.back().text
       : section == 1 ? frames.back().attrs
                      : frames.back().bytes)
          .push_back(line);
    }
  }
  return frames;
}

inline std::string readfile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void writefile(const std::string& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << data;
}

// A text as the printer file holds it: Shift-JIS, every LF after a CR (text-mode stream).
inline std::string printed(const std::string& utf8) {
  std::string out;
  for (char c : tosjis(utf8)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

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

// A fresh temporary directory for one test.
inline std::string tempdir(const std::string& tag) {
  std::string tmpl =
      (std::filesystem::temp_directory_path() / ("suite-" + tag + "-XXXXXX")).string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  char* p = mkdtemp(buf.data());
  return p ? std::string(p) : std::string();
}

struct Options {
  std::string workdir = ".";
  std::string size = "80x25";
  std::map<std::string, std::string> env;  // extra settings; an empty value unsets
  bool printer = false;                    // set DOSCON_PRN to a file and read it back
};

// Runs program (a path) with args; keys is the text of the key file.
inline Run run(const std::string& program, const std::vector<std::string>& args,
               const std::string& keys, const Options& opt = {}) {
  std::string dir = tempdir("run");
  std::string keyfile = dir + "/keys", screenfile = dir + "/screen", prnfile = dir + "/prn";
  writefile(keyfile, keys);
  Run r;
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(opt.workdir.c_str()) != 0) _exit(126);
    setenv("DOSCON_KEYS", keyfile.c_str(), 1);
    setenv("DOSCON_SCREEN", screenfile.c_str(), 1);
    setenv("DOSCON_SIZE", opt.size.c_str(), 1);
    unsetenv("DOSCON_SESSION");
    unsetenv("DOSCON_PRN_STATUS");
    if (opt.printer)
      setenv("DOSCON_PRN", prnfile.c_str(), 1);
    else
      unsetenv("DOSCON_PRN");
    for (auto& [k, v] : opt.env) {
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
  int status = 0;
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.frames = parseframes(readfile(screenfile));
  r.printer = readfile(prnfile);
  std::filesystem::remove_all(dir);
  return r;
}

}  // namespace headlesstest
