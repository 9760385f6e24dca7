// convert1: the source cleaned of blanks, TABs and form feeds with ASCII "/" and "#" and CR LF
// line ends (TEMP.T1), then without comments and with one final "/" on every line (TEMP.T2, and
// TEMP.T22 with each added "/" in red).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "categorytools/bytepass.h"
#include "categorytools/teskorin.h"
#include "console/sjis.h"

namespace teskorin {

namespace {

// The single bytes the cleaning acts on; every other single byte is copied.
constexpr byteset cleanbytes = bytesof({'*', ' ', '\xA0', '\t', '\f', '\r', '\n'});
// The bytes of the line syntax: comments, slashes and line ends; every other byte is copied.
constexpr byteset linebytes = bytesof({'#', '/', '\r'});

}  // namespace

std::string cleansource(const std::string& source) {
  const char* s = source.data();
  const char* const end = s + source.size();
  textwriter out(source.size(), 2 * source.size());  // a lone CR or LF becomes two bytes
  char* w = out.start();
  while (s < end) {
    uint8_t b = uint8_t(*s++);
    if (sjislead(b)) {
      if (s == end) break;  // a lead byte without its second byte is no character
      uint8_t t = uint8_t(*s++);
      // The byte after a lead byte is its second byte, whatever it is; only pairs of the lead
      // bytes 81h and 85h are cleaned.
      switch (b == 0x81 || b == 0x85 ? b << 8 | t : 0) {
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
        default:
          *w++ = char(b);
          *w++ = char(t);
      }
      continue;
    }
    if (!cleanbytes[b]) {
      *w++ = char(b);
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
        w = out.makeroom(w, 2 + size_t(end - s));
        *w++ = '\r';
        *w++ = '\n';
        break;
    }
  }
  return out.take(w);
}

linecheck checklines(const std::string& t1) {
  const char* s = t1.data();
  const char* const end = s + t1.size();
  // A CR becomes "/" CR, and a last open line gets three bytes more.
  textwriter t2(t1.size(), 2 * t1.size() + 3);
  char* w = t2.start();
  std::vector<size_t> added;  // where TEMP.T2 holds a "/" that was added
  size_t run = 0;             // slashes held
  bool lineopen = false;      // a byte other than a line end written since the last CR
  // The "/" and CR that end a line, written at p; the "/" is an added one when no slash was held.
  auto endline = [&](char* p) {
    if (run == 0) added.push_back(size_t(p - t2.start()));
    run = 0;
    lineopen = false;
    *p++ = '/';
    *p++ = '\r';
    return p;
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
      ++s;
      w = endline(t2.makeroom(w, 2 + size_t(end - s)));
    } else {
      for (; run > 0; --run) *w++ = '/';
      // The bytes up to the next comment, slash or CR are copied; they open the line unless
      // they are only the LF of a line end.
      const char* from = s;
      while (s < end && !linebytes[uint8_t(*s)]) *w++ = *s++;
      lineopen = lineopen || std::any_of(from, s, [](char b) { return b != '\n'; });
    }
  }
  // A last line without its line end keeps its last name: it ends as if CR LF followed.
  if (lineopen) {
    w = endline(t2.makeroom(w, 3));
    *w++ = '\n';
  }

  linecheck r;
  r.t2 = t2.take(w);
  r.added = int(added.size());
  r.t22.reserve(r.t2.size() + added.size() * (std::strlen(REDMARK) + std::strlen(WHITEMARK)));
  size_t from = 0;
  for (size_t at : added) {
    r.t22.append(r.t2, from, at - from);
    r.t22 += REDMARK;
    r.t22 += '/';
    r.t22 += WHITEMARK;
    from = at + 1;
  }
  r.t22.append(r.t2, from, std::string::npos);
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
