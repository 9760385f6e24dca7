// convert1: the source cleaned of blanks, TABs and form feeds with ASCII "/" and "#" and CR LF
// line ends (TEMP.T1), then without comments and with one final "/" on every line (TEMP.T2, and
// TEMP.T22 with each added "/" in red).
#include <cstdint>
#include <string>

#include "categorytools/teskorin.h"
#include "console/sjis.h"

namespace teskorin {

// Both passes copy the bytes that stay as they are in runs and stop only where a rule applies.

std::string cleansource(const std::string& source) {
  std::string out;
  out.reserve(source.size() + source.size() / 32);
  const char* const s = source.data();
  const size_t n = source.size();
  size_t i = 0, run = 0;  // s[run, i) is copied unchanged
  auto flush = [&](size_t skip) {
    out.append(s + run, i - run);
    i += skip;
    run = i;
  };
  while (i < n) {
    uint8_t b = uint8_t(s[i]);
    if (sjislead(b)) {
      if (i + 1 == n) {  // a lead byte without its second byte is no character
        flush(1);
        break;
      }
      switch (b << 8 | uint8_t(s[i + 1])) {
        case 0x8140:  // full-width blank
          flush(2);
          break;
        case 0x815E:  // ／
        case 0x854E:  // NEC ／
          flush(2);
          out += '/';
          break;
        case 0x8194:  // ＃
        case 0x8542:  // NEC ＃
          flush(2);
          out += '#';
          break;
        default:
          i += 2;  // the byte after a lead byte is its second byte, whatever it is
      }
      continue;
    }
    switch (b) {
      case '*':  // ends the text
        flush(1);
        return out;
      case ' ':
      case 0xA0:
      case '\t':
        flush(1);
        break;
      case '\f':
        flush(1);
        if (i < n && s[i] == '\n') flush(1);
        break;
      case '\r':
        flush(1);
        out += "\r\n";
        if (i < n && s[i] == '\n') flush(1);
        break;
      case '\n':  // a lone LF, as a Linux editor ends its lines
        flush(1);
        out += "\r\n";
        break;
      default:
        ++i;
    }
  }
  flush(0);
  return out;
}

linecheck checklines(const std::string& t1) {
  linecheck r;
  r.t2.reserve(t1.size() + t1.size() / 16);
  r.t22.reserve(t1.size() + t1.size() / 16);
  const size_t n = t1.size();
  size_t run = 0;         // slashes held
  bool lineopen = false;  // a byte other than a line end written since the last CR
  auto endline = [&r, &run, &lineopen]() {
    if (run == 0) {
      r.t22 += REDMARK;
      r.t22 += '/';
      r.t22 += WHITEMARK;
      ++r.added;
    } else {
      r.t22 += '/';
    }
    run = 0;
    lineopen = false;
    r.t22 += '\r';
    r.t2 += "/\r";
  };
  size_t i = 0;
  while (i < n) {
    char c = t1[i];
    if (c == '#') {
      // A comment runs to the next "#"; what follows it up to the next "/" is dropped too, and
      // that "/" counts as any other.
      size_t close = t1.find('#', i + 1);
      i = close == std::string::npos ? n : t1.find('/', close + 1);
      if (i == std::string::npos) i = n;
    } else if (c == '/') {
      ++run;
      ++i;
    } else if (c == '\r') {
      endline();
      ++i;
    } else {
      size_t from = i;
      while (i < n && t1[i] != '#' && t1[i] != '/' && t1[i] != '\r') {
        lineopen = lineopen || t1[i] != '\n';
        ++i;
      }
      r.t2.append(run, '/');
      r.t22.append(run, '/');
      run = 0;
      r.t2.append(t1, from, i - from);
      r.t22.append(t1, from, i - from);
    }
  }
  // A last line without its line end keeps its last name: it ends as if CR LF followed.
  if (lineopen) {
    endline();
    r.t2 += '\n';
    r.t22 += '\n';
  }
  return r;
}

int convert1() {
  std::string t1 = cleansource(readrest(origi));
  writebytes(tem1, t1);
  rewindfile(origi);
  rewindfile(tem1);
  linecheck r = checklines(readrest(tem1));
  writebytes(tem2, r.t2);
  writebytes(tem22, r.t22);
  rewindfile(tem1);
  rewindfile(tem2);
  rewindfile(tem22);
  return r.added;
}

}  // namespace teskorin
