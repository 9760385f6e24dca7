// Cells to terminal bytes: the changed characters of the screen, each with its colour and at
// its own column whatever width the terminal gives its glyph.
#include "platform/render.h"

#include <vector>

#include "platform/cp932.h"

namespace plat {

namespace {

// Characters that terminals draw two columns wide: East Asian Width W or F. The rule is fixed
// here rather than taken from the locale's wcwidth, so that it does not depend on the host.
bool drawnwide(char32_t u) {
  return (u >= 0x1100 && u <= 0x115F) || u == 0x2329 || u == 0x232A ||
         (u >= 0x2E80 && u <= 0xA4CF && u != 0x303F) || (u >= 0xAC00 && u <= 0xD7A3) ||
         (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE10 && u <= 0xFE19) ||
         (u >= 0xFE30 && u <= 0xFE6F) || (u >= 0xFF00 && u <= 0xFF60) ||
         (u >= 0xFFE0 && u <= 0xFFE6) || (u >= 0x20000 && u <= 0x3FFFD);
}

bool drawable(char32_t u) {
  return u >= 0x20 && !(u >= 0x7F && u < 0xA0);
}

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

// The terminal as the bytes produced so far leave it.
struct Terminal {
  std::string out;
  int x = -1, y = -1;  // cursor; -1: unknown (after the last column, or at the start)
  int attr = -1;       // SGR state; -1: unknown

  void moveto(int nx, int ny) {
    if (nx == x && ny == y) return;
    out += "\x1b[";
    appendnumber(out, ny + 1);
    out += ';';
    appendnumber(out, nx + 1);
    out += 'H';
    x = nx;
    y = ny;
  }

  void colour(uint8_t a) {
    if (a == attr) return;
    out += "\x1b[0";
    if (a & 0x08) out += ";1";
    if (a & 0x80) out += ";5";
    out += a & 0x08 ? ";9" : ";3";  // bright: bold and the bright colour, as bold is not always
    appendnumber(out, ansicolour(a & 7));
    out += ";4";
    appendnumber(out, ansicolour((a >> 4) & 7));
    out += 'm';
    attr = a;
  }

  // Text of the given width written at the cursor.
  void text(const std::string& s, int width, int cols) {
    out += s;
    x += width;
    if (x >= cols) x = y = -1;  // at the edge the cursor waits to wrap: position unknown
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
  uint8_t b = s.ch(x, y);
  g.width = len;
  uint16_t code = len == 2 ? uint16_t(b * 256 + s.ch(x + 1, y)) : b;
  char32_t u = cp932tounicode(code);
  if (!drawable(u)) {  // controls and codes with no character: blanks of their width
    g.bytes.assign(size_t(len), ' ');
    return g;
  }
  if (utf8) {
    appendutf8(g.bytes, u);
  } else {
    g.bytes.push_back(char(b));
    if (len == 2) g.bytes.push_back(char(s.ch(x + 1, y)));
  }
  g.narrow = len == 2 && !drawnwide(u);
  return g;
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

}  // namespace

std::string renderupdate(const ScreenImage& prev, const ScreenImage& now,
                         const RenderOptions& opt) {
  Terminal t;
  if (!wellformed(now)) return t.out;
  bool full = !wellformed(prev) || prev.cols != now.cols || prev.rows != now.rows;
  if (full) {
    t.out = "\x1b[0m\x1b[H\x1b[2J";
  } else {
    t.x = prev.cx;
    t.y = prev.cy;
  }
  std::vector<uint8_t> oldlen, newlen;
  for (int y = 0; y < now.rows; ++y) {
    rowunits(now, y, newlen);
    if (!full) rowunits(prev, y, oldlen);
    for (int x = 0; x < now.cols; x += newlen[size_t(x)]) {
      int len = newlen[size_t(x)];
      // A character is drawn again when its cells changed or when it was not a character of
      // the same length before (the terminal then holds halves of other glyphs there).
      if (!full && oldlen[size_t(x)] == len && samecells(prev, now, x, y, len)) continue;
      Glyph g = glyphat(now, x, y, len, opt.utf8);
      t.moveto(x, y);
      t.colour(now.attr(x, y));
      if (g.narrow) {
        // Two blanks hold both cells, the glyph goes on the first, and the cursor is put
        // after the pair whatever width the terminal gave the glyph.
        t.out += "  ";
        t.x = -1;
        t.moveto(x, y);
        t.out += g.bytes;
        t.x = -1;
        if (x + 2 < now.cols)
          t.moveto(x + 2, y);
        else
          t.y = -1;
      } else {
        t.text(g.bytes, g.width, now.cols);
      }
    }
  }
  int cx = now.cx < 0 ? 0 : now.cx >= now.cols ? now.cols - 1 : now.cx;
  int cy = now.cy < 0 ? 0 : now.cy >= now.rows ? now.rows - 1 : now.cy;
  t.moveto(cx, cy);
  return t.out;
}

}  // namespace plat
