// Cells to terminal bytes: the changed characters of the screen, each with its colour and at
// its own column whatever width the terminal gives its glyph.
#include "platform/render.h"

#include <algorithm>
#include <vector>

#include "platform/cp932.h"

namespace plat {

namespace {

// Length in cells of the character starting at each cell of row y (0 for a trail cell):
// a lead byte and a valid trail byte in the next cell form one character.
void rowunits(const ScreenImage& s, int y, std::vector<uint8_t>& len) {
  len.assign(size_t(s.cols), 1);
  for (int x = 0; x < s.cols; ++x) {
    if (x + 1 < s.cols && sjisleadbyte(s.ch(x, y)) && sjistrailbyte(s.ch(x + 1, y))) {
      len[size_t(x)] = 2;
      len[size_t(x) + 1] = 0;
      ++x;
    }
  }
}

// CGA colour number (blue bit 0, red bit 2) to the ANSI one (red bit 0, blue bit 2).
int ansicolour(int cga) {
  return ((cga & 1) << 2) | (cga & 2) | ((cga & 4) >> 2);
}

void appendnumber(std::string& out, int n) {
  out += std::to_string(n);
}

// CSI n final, the count left out where it is 1.
void appendcsi(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) appendnumber(out, n);
  out += final;
}

// The SGR parameters of the foreground and background colours of attribute a.
std::string fgparam(uint8_t a) {
  // bright: bold and the bright colour, as bold is not always drawn bright
  return (a & 0x08 ? "9" : "3") + std::to_string(ansicolour(a & 7));
}
std::string bgparam(uint8_t a) {
  return "4" + std::to_string(ansicolour((a >> 4) & 7));
}

// The terminal as the bytes produced so far leave it.
struct Terminal {
  std::string out;
  int x = -1, y = -1;  // cursor; -1: unknown (x after the last column or after a narrow glyph)
  int attr = -1;       // SGR state; -1: unknown

  // The shortest of an absolute position, relative moves, and CR with relative moves.
  std::string movement(int nx, int ny) const {
    std::string best = "\x1b[";
    if (nx > 0 || ny > 0) appendnumber(best, ny + 1);
    if (nx > 0) {
      best += ';';
      appendnumber(best, nx + 1);
    }
    best += 'H';
    if (y < 0) return best;
    std::string vertical;
    if (ny != y) appendcsi(vertical, ny > y ? ny - y : y - ny, ny > y ? 'B' : 'A');
    auto consider = [&](std::string way, int from) {
      way += vertical;
      if (nx != from) appendcsi(way, nx > from ? nx - from : from - nx, nx > from ? 'C' : 'D');
      if (way.size() < best.size()) best = way;
    };
    consider("\r", 0);
    if (x >= 0) consider("", x);
    return best;
  }

  void moveto(int nx, int ny) {
    if (nx == x && ny == y) return;
    out += movement(nx, ny);
    x = nx;
    y = ny;
  }

  // Only what changes from the current attributes, unless a reset and the whole set is shorter.
  void colour(uint8_t a) {
    if (a == attr) return;
    std::string full = "\x1b[0";
    if (a & 0x08) full += ";1";
    if (a & 0x80) full += ";5";
    full += ";" + fgparam(a) + ";" + bgparam(a) + "m";
    if (attr >= 0) {
      uint8_t was = uint8_t(attr), changed = uint8_t(a ^ was);
      std::string params;
      auto add = [&](const std::string& p) { params += (params.empty() ? "" : ";") + p; };
      if (changed & 0x08) add(a & 0x08 ? "1" : "22");
      if (changed & 0x80) add(a & 0x80 ? "5" : "25");
      if (changed & 0x0F) add(fgparam(a));
      if (changed & 0x70) add(bgparam(a));
      std::string diff = "\x1b[" + params + "m";
      if (diff.size() < full.size()) full = diff;
    }
    out += full;
    attr = a;
  }

  // Text of the given width written at the cursor.
  void text(const std::string& s, int width, int cols) {
    out += s;
    x += width;
    if (x >= cols) x = -1;  // at the edge the cursor waits to wrap: its column is unknown
  }
};

// The bytes of one character of the screen, and how it is drawn.
struct Glyph {
  std::string bytes;
  int width = 1;        // cells
  bool narrow = false;  // a double-byte character drawn one column wide by terminals
};

Glyph glyphat(const ScreenImage& s, int x, int y, int len, bool utf8) {
  Glyph g;
  g.width = len;
  char raw[2] = {char(s.ch(x, y)), len == 2 ? char(s.ch(x + 1, y)) : '\0'};
  std::string_view code(raw, size_t(len));
  size_t i = 0;
  // Controls and codes with no character are blanks of their width.
  if (!decodesjis(code, i, g.bytes, Unmapped::blanks)) return g;
  if (!utf8) g.bytes.assign(code);
  g.narrow = len == 2 && cp932narrow(uint16_t(uint8_t(raw[0]) * 256 + uint8_t(raw[1])));
  return g;
}

// Draws the character at (x, y) of now in its colour.
void drawglyph(Terminal& t, const ScreenImage& now, int x, int y, int len, bool utf8) {
  Glyph g = glyphat(now, x, y, len, utf8);
  t.moveto(x, y);
  t.colour(now.attr(x, y));
  if (g.narrow) {
    // Two blanks hold both cells, the glyph goes on the first; the cursor's column after it
    // depends on the width the terminal gave the glyph, so it is left unknown.
    t.text("  ", 2, now.cols);
    t.moveto(x, y);
    t.out += g.bytes;
    t.x = -1;
  } else {
    t.text(g.bytes, g.width, now.cols);
  }
}

bool samecells(const ScreenImage& a, const ScreenImage& b, int x, int y, int len) {
  size_t i = (size_t(y) * a.cols + x) * 2;
  for (size_t k = 0; k < size_t(len) * 2; ++k)
    if (a.cells[i + k] != b.cells[i + k]) return false;
  return true;
}

bool wellformed(const ScreenImage& s) {
  return s.cols > 0 && s.rows > 0 && s.cells.size() == size_t(s.cols) * size_t(s.rows) * 2;
}

// The first column of the blank tail of row y: from there on every cell is a blank of one
// attribute (cols when the last cell is no blank).
int blanktail(const ScreenImage& s, int y) {
  int x = s.cols;
  uint8_t a = s.attr(x - 1, y);
  while (x > 0 && s.ch(x - 1, y) == ' ' && s.attr(x - 1, y) == a) --x;
  return x;
}

// The glyphs of row y of now from column from on that differ from what the terminal holds
// (held, or nothing known when all), written after the bytes already in t; from column tail on
// the row may be erased instead, where that is shorter.
void drawrow(Terminal& t, const ScreenImage& held, bool all, const ScreenImage& now, int y,
             const std::vector<uint8_t>& oldlen, const std::vector<uint8_t>& newlen, int from,
             int tail, bool utf8) {
  for (int x = from; x < now.cols; x += newlen[size_t(x)]) {
    int len = newlen[size_t(x)];
    // A character is drawn again when its cells changed or when it was not a character of
    // the same length before (the terminal then holds halves of other glyphs there).
    if (!all && oldlen[size_t(x)] == len && samecells(held, now, x, y, len)) continue;
    if (x >= tail) {
      // The rest of the row is blanks of one attribute: erased to the end of the line in it,
      // or written as the changes go, whichever is shorter.
      Terminal erased = t, written = t;
      erased.out.clear();
      erased.moveto(x, y);
      erased.colour(now.attr(x, y));
      erased.out += "\x1b[K";
      written.out.clear();
      drawrow(written, held, all, now, y, oldlen, newlen, x, now.cols, utf8);
      const Terminal& best = erased.out.size() < written.out.size() ? erased : written;
      t.out += best.out;
      t.x = best.x;
      t.y = best.y;
      t.attr = best.attr;
      return;
    }
    Terminal moved = t;
    moved.out.clear();
    drawglyph(moved, now, x, y, len, utf8);
    // The unchanged characters between the cursor and this one written again, where that
    // is shorter than moving the cursor over them.
    if (t.y == y && t.x >= 0 && t.x < x && x - t.x <= 8 && newlen[size_t(t.x)] != 0) {
      Terminal joined = t;
      joined.out.clear();
      for (int gx = t.x; gx < x; gx += newlen[size_t(gx)])
        drawglyph(joined, now, gx, y, newlen[size_t(gx)], utf8);
      drawglyph(joined, now, x, y, len, utf8);
      if (joined.out.size() < moved.out.size()) moved = std::move(joined);
    }
    t.out += moved.out;
    t.x = moved.x;
    t.y = moved.y;
    t.attr = moved.attr;
  }
}

// The glyphs of now that differ from what the terminal holds (held; every glyph of a row marked
// in fresh), written after the bytes already in t.
void drawchanges(Terminal& t, const ScreenImage& held, const std::vector<bool>& fresh,
                 const ScreenImage& now, const RenderOptions& opt) {
  std::vector<uint8_t> oldlen, newlen;
  for (int y = 0; y < now.rows; ++y) {
    bool all = fresh[size_t(y)];
    rowunits(now, y, newlen);
    if (!all) rowunits(held, y, oldlen);
    int tail = opt.bce ? blanktail(now, y) : now.cols;
    drawrow(t, held, all, now, y, oldlen, newlen, 0, tail, opt.utf8);
  }
}

// The attribute of most blanks in rows from .. to-1 of s (lowest first among equals); -1 when
// they hold no blank.
int commonblank(const ScreenImage& s, int from, int to) {
  int count[256] = {};
  for (int y = from; y < to; ++y)
    for (int x = 0; x < s.cols; ++x)
      if (s.ch(x, y) == ' ') ++count[s.attr(x, y)];
  int best = -1;
  for (int a = 0; a < 256; ++a)
    if (count[a] > 0 && (best < 0 || count[a] > count[best])) best = a;
  return best;
}

// Rows from .. to-1 of s made blanks of attribute a, as an erase in a leaves them.
void setblankrows(ScreenImage& s, int from, int to, uint8_t a) {
  for (int y = from; y < to; ++y)
    for (int x = 0; x < s.cols; ++x) {
      size_t i = (size_t(y) * size_t(s.cols) + size_t(x)) * 2;
      s.cells[i] = ' ';
      s.cells[i + 1] = a;
    }
}

bool samerow(const ScreenImage& a, int ya, const ScreenImage& b, int yb) {
  size_t n = size_t(a.cols) * 2;
  return std::equal(a.cells.begin() + std::ptrdiff_t(size_t(ya) * n),
                    a.cells.begin() + std::ptrdiff_t(size_t(ya + 1) * n),
                    b.cells.begin() + std::ptrdiff_t(size_t(yb) * n));
}

// Rows top..bottom of the terminal moved by by rows (up when positive), the most changed rows
// of now that such a move gives; by 0 when none.
struct Scroll {
  int top = 0, bottom = 0, by = 0, gained = 0;
};

Scroll findscroll(const ScreenImage& prev, const ScreenImage& now) {
  Scroll best;
  for (int by = -3; by <= 3; ++by) {
    if (by == 0) continue;
    int first = -1, gained = 0;
    for (int y = 0; y <= now.rows; ++y) {
      int from = y + by;
      bool match = y < now.rows && from >= 0 && from < now.rows && samerow(now, y, prev, from);
      if (match) {
        if (first < 0) first = y, gained = 0;
        gained += !samerow(now, y, prev, y);
        continue;
      }
      if (first >= 0 && gained > best.gained) {
        best.by = by;
        best.gained = gained;
        best.top = by > 0 ? first : first + by;  // the region holds the rows moved and the new
        best.bottom = by > 0 ? y - 1 + by : y - 1;
      }
      first = -1;
    }
  }
  return best;
}

}  // namespace

std::string renderupdate(const ScreenImage& prev, const ScreenImage& now,
                         const RenderOptions& opt) {
  Terminal t;
  if (!wellformed(now)) return t.out;
  bool full = !wellformed(prev) || prev.cols != now.cols || prev.rows != now.rows;
  auto clampx = [](const ScreenImage& s) {
    return s.cx < 0 ? 0 : s.cx >= s.cols ? s.cols - 1 : s.cx;
  };
  auto clampy = [](const ScreenImage& s) {
    return s.cy < 0 ? 0 : s.cy >= s.rows ? s.rows - 1 : s.cy;
  };
  std::vector<bool> fresh(size_t(now.rows), full);
  if (full) {
    int fill = opt.bce ? commonblank(now, 0, now.rows) : -1;
    if (fill < 0) {
      t.out = "\x1b[0m\x1b[H\x1b[2J";
      drawchanges(t, now, fresh, now, opt);
    } else {
      // Cleared in the colour of most blanks, which then need no drawing.
      t.out = "\x1b[H";
      t.x = t.y = 0;
      t.colour(uint8_t(fill));
      t.out += "\x1b[2J";
      ScreenImage held = now;
      setblankrows(held, 0, now.rows, uint8_t(fill));
      fresh.assign(size_t(now.rows), false);
      drawchanges(t, held, fresh, now, opt);
    }
    t.moveto(clampx(now), clampy(now));
    return t.out;
  }
  t.x = clampx(prev);  // where the last update left the cursor
  t.y = clampy(prev);
  Terminal plain = t;
  drawchanges(plain, prev, fresh, now, opt);
  plain.moveto(clampx(now), clampy(now));

  // A list moved by whole rows: the terminal moves those rows itself, and only the rows that
  // come in are drawn, where that is shorter. Lines deleted at one edge of the band and
  // inserted at the other move the band and leave the rows around it where they were, with no
  // scroll region to set and reset; the cursor stands at column 1 for both, where every
  // terminal leaves it.
  Scroll sc = findscroll(prev, now);
  if (sc.gained < 2) return plain.out;
  Terminal moved = t;
  moved.out.clear();
  const int n = sc.by > 0 ? sc.by : -sc.by;
  const bool up = sc.by > 0, lastrow = sc.bottom == now.rows - 1;
  const int firstnew = up ? sc.bottom - n + 1 : sc.top;  // the rows that come in
  ScreenImage held = prev;
  // The lines that come in are blank. A terminal that erases in colour makes them blanks of
  // the current attribute, set to that of most of their blanks, which then need no drawing;
  // on any other their colour is not known, and they are drawn whole.
  auto setfill = [&] {
    int fill = opt.bce ? commonblank(now, firstnew, firstnew + n) : -1;
    if (fill >= 0) moved.colour(uint8_t(fill));
    if (opt.bce && moved.attr >= 0)
      setblankrows(held, firstnew, firstnew + n, uint8_t(moved.attr));
    else
      for (int y = firstnew; y < firstnew + n; ++y) fresh[size_t(y)] = true;
  };
  if (up) {
    moved.moveto(0, sc.top);
    if (lastrow) setfill();  // the lines that come in at the bottom of the screen
    appendcsi(moved.out, n, 'M');
    if (!lastrow) {
      moved.moveto(0, firstnew);
      setfill();
      appendcsi(moved.out, n, 'L');
    }
  } else {
    if (!lastrow) {  // the lines that fall out of the band
      moved.moveto(0, sc.bottom - n + 1);
      appendcsi(moved.out, n, 'M');
    }
    moved.moveto(0, sc.top);
    setfill();
    appendcsi(moved.out, n, 'L');
  }
  size_t rowbytes = size_t(now.cols) * 2;
  for (int y = sc.top; y <= sc.bottom; ++y) {
    if (y >= firstnew && y < firstnew + n) continue;
    int from = y + sc.by;
    std::copy(prev.cells.begin() + std::ptrdiff_t(size_t(from) * rowbytes),
              prev.cells.begin() + std::ptrdiff_t(size_t(from + 1) * rowbytes),
              held.cells.begin() + std::ptrdiff_t(size_t(y) * rowbytes));
  }
  drawchanges(moved, held, fresh, now, opt);
  moved.moveto(clampx(now), clampy(now));
  return moved.out.size() < plain.out.size() ? moved.out : plain.out;
}

}  // namespace plat
