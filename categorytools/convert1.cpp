// convert1: the source cleaned of blanks, TABs and form feeds with ASCII "/" and "#" and CR LF
// line ends (TEMP.T1), then without comments and with one final "/" on every line (TEMP.T2, and
// TEMP.T22 with each added "/" in red).
#include <cstdint>
#include <string>

#include "categorytools/teskorin.h"
#include "console/sjis.h"

namespace teskorin {

std::string cleansource(const std::string& source) {
  std::string out;
  out.reserve(source.size() + source.size() / 32);
  const size_t n = source.size();
  size_t i = 0;
  while (i < n) {
    uint8_t b = uint8_t(source[i++]);
    if (sjislead(b)) {
      if (i == n) break;  // a lead byte without its second byte is no character
      uint8_t t = uint8_t(source[i++]);
      switch (b << 8 | t) {
        case 0x8140:  // full-width blank
          break;
        case 0x815E:  // ／
        case 0x854E:  // NEC ／
          out += '/';
          break;
        case 0x8194:  // ＃
        case 0x8542:  // NEC ＃
          out += '#';
          break;
        default:
          out += char(b);
          out += char(t);
      }
      continue;
    }
    switch (b) {
      case '*':  // ends the text
        return out;
      case ' ':
      case 0xA0:
      case '\t':
        break;
      case '\f':
        if (i < n && source[i] == '\n') ++i;
        break;
      case '\r':
        out += "\r\n";
        if (i < n && source[i] == '\n') ++i;
        break;
      case '\n':  // a lone LF, as a Linux editor ends its lines
        out += "\r\n";
        break;
      default:
        out += char(b);
    }
  }
  return out;
}

linecheck checklines(const std::string& t1) {
  linecheck r;
  r.t2.reserve(t1.size() + t1.size() / 16);
  r.t22.reserve(t1.size() + t1.size() / 16);
  enum { TEXT, COMMENT, AFTERCOMMENT } state = TEXT;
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
  for (char c : t1) {
    if (state == COMMENT) {
      if (c == '#') state = AFTERCOMMENT;
      continue;
    }
    if (state == AFTERCOMMENT) {
      if (c != '/') continue;
      state = TEXT;  // that "/" counts as any other
    }
    if (c == '#') {
      state = COMMENT;
    } else if (c == '/') {
      ++run;
    } else if (c == '\r') {
      endline();
    } else {
      r.t2.append(run, '/');
      r.t22.append(run, '/');
      run = 0;
      r.t2 += c;
      r.t22 += c;
      if (c != '\n') lineopen = true;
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
