// convert1: the source cleaned of blanks, TABs and form feeds with ASCII "/" and "#" and CR LF
// line ends (TEMP.T1), then without comments and with one final "/" on every line (TEMP.T2, and
// TEMP.T22 with each added "/" in red).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "categorytools/teskorin.h"
#include "console/sjis.h"

namespace teskorin {

// Both passes write through a cursor into a buffer sized for the longest result, cut to the
// length written at the end.

std::string cleansource(const std::string& source) {
  const char* s = source.data();
  const char* const end = s + source.size();
  std::string out(2 * source.size(), '\0');  // a line end of one byte becomes two
  char* w = out.data();
  while (s < end) {
    uint8_t b = uint8_t(*s++);
    if (sjislead(b)) {
      if (s == end) break;  // a lead byte without its second byte is no character
      uint8_t t = uint8_t(*s++);
      switch (b << 8 | t) {
        case 0x8140:  // full-width blank
          break;
        case 0x815E:  // ／
        case 0x854E:  // NEC ／
          *w++ = '/';
          break;
        case 0x8194:  // ＃
        case 0x8542:  // NEC ＃
          *w++ = '#';
          break;
        default:  // the byte after a lead byte is its second byte, whatever it is
          *w++ = char(b);
          *w++ = char(t);
      }
      continue;
    }
    switch (b) {
      case '*':  // ends the text
        s = end;
        break;
      case ' ':
      case 0xA0:
      case '\t':
        break;
      case '\f':
        if (s < end && *s == '\n') ++s;
        break;
      case '\r':
        if (s < end && *s == '\n') ++s;
        [[fallthrough]];
      case '\n':  // a lone LF too, as a Linux editor ends its lines
        *w++ = '\r';
        *w++ = '\n';
        break;
      default:
        *w++ = char(b);
    }
  }
  out.resize(size_t(w - out.data()));
  return out;
}

linecheck checklines(const std::string& t1) {
  const char* s = t1.data();
  const char* const end = s + t1.size();
  // Every byte gives at most two (a CR gives "/" CR), and a last open line three more.
  std::string t2(2 * t1.size() + 3, '\0');
  char* w = t2.data();
  std::vector<size_t> added;  // where TEMP.T2 holds a "/" that was added
  size_t run = 0;             // slashes held
  bool lineopen = false;      // a byte other than a line end written since the last CR
  auto endline = [&]() {
    if (run == 0) added.push_back(size_t(w - t2.data()));
    run = 0;
    lineopen = false;
    *w++ = '/';
    *w++ = '\r';
  };
  while (s < end) {
    char c = *s;
    if (c == '#') {
      // A comment runs to the next "#"; what follows it up to the next "/" is dropped too, and
      // that "/" counts as any other.
      const char* close = std::find(s + 1, end, '#');
      s = close == end ? end : std::find(close + 1, end, '/');
    } else if (c == '/') {
      ++run;
      ++s;
    } else if (c == '\r') {
      endline();
      ++s;
    } else {
      for (; run > 0; --run) *w++ = '/';
      lineopen = lineopen || c != '\n';
      *w++ = c;
      ++s;
    }
  }
  // A last line without its line end keeps its last name: it ends as if CR LF followed.
  if (lineopen) {
    endline();
    *w++ = '\n';
  }
  t2.resize(size_t(w - t2.data()));

  linecheck r;
  r.added = int(added.size());
  r.t22.reserve(t2.size() + added.size() * (std::strlen(REDMARK) + std::strlen(WHITEMARK)));
  size_t from = 0;
  for (size_t at : added) {
    r.t22.append(t2, from, at - from);
    r.t22 += REDMARK;
    r.t22 += '/';
    r.t22 += WHITEMARK;
    from = at + 1;
  }
  r.t22.append(t2, from, std::string::npos);
  r.t2 = std::move(t2);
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
