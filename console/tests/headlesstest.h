// Runs a program of the suite headless (keys from a token file, frames to a screen file) and
// reads back its frames, exit status and printer output, for tests of whole screens.
#pragma once
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "console/sjis.h"
#include "platform/tests/testsupport.h"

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

using testsupport::readfile;
using testsupport::tempdir;
using testsupport::testname;
using testsupport::writefile;

// A text as the printer file holds it: Shift-JIS, every LF after a CR (text-mode stream).
inline std::string printed(const std::string& utf8) {
  std::string out;
  for (char c : tosjis(utf8)) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// An 80-byte settings record (ini.dir, cini.dir) holding the value (UTF-8, stored as Shift-JIS),
// zero padded.
inline std::string record(const std::string& value) {
  std::string r = tosjis(value);
  r.resize(80, '\0');
  return r;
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
  testsupport::TempDir dir("run");
  std::string keyfile = dir.path() + "/keys", screenfile = dir.path() + "/screen",
              prnfile = dir.path() + "/prn";
  writefile(keyfile, keys);
  std::map<std::string, std::string> env = {
      {"DOSCON_KEYS", keyfile},  {"DOSCON_SCREEN", screenfile},
      {"DOSCON_SIZE", opt.size}, {"DOSCON_SESSION", ""},
      {"DOSCON_PRN_STATUS", ""}, {"DOSCON_PRN", opt.printer ? prnfile : ""},
  };
  for (auto& [k, v] : opt.env) env[k] = v;
  Run r;
  r.status = testsupport::runprogram(program, args, opt.workdir, env);
  r.frames = parseframes(readfile(screenfile));
  r.printer = readfile(prnfile);
  return r;
}

}  // namespace headlesstest
