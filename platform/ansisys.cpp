// The ANSI.SYS interpreter: bytes that a program writes to its console become cells of the
// virtual screen. Nothing written here ever reaches the real terminal as it stands.
#include "platform/ansisys.h"

#include <algorithm>
#include <string>

#include "platform/cp932.h"
#include "platform/vram.h"

namespace plat {

namespace {

// ANSI colour number to CGA colour bits.
constexpr uint8_t kAnsiToCga[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr size_t kMaxSequence = 32;

enum class State { Text, Esc, Csi };

// Parser state kept between calls, so an escape sequence or a double-byte character may be split
// across writes. The cursor is not here: it lives in the ScreenImage.
struct Interp {
  State state = State::Text;
  std::string seq;  // bytes after ESC [
  int lead = -1;    // a lead byte waiting for its trail byte
  uint8_t attr = 0x07;
  bool wrap = true;
};
Interp g;

// Each cell is two bytes, character then attribute, row by row: on 80 columns, x = 2, y = 1 gives
// index 164. The caller keeps x and y on the screen.
void putcellat(int x, int y, uint8_t ch) {
  ScreenImage& s = screen();
  size_t i = (size_t(y) * s.cols + x) * 2;
  s.cells[i] = ch;
  s.cells[i + 1] = g.attr;
}

// Moves every row up by one and blanks the last in the current attribute, so the new row takes the
// background colour then in force.
void scrollscreen() {
  ScreenImage& s = screen();
  std::copy(s.cells.begin() + size_t(s.cols) * 2, s.cells.end(), s.cells.begin());
  for (int x = 0; x < s.cols; ++x) putcellat(x, s.rows - 1, ' ');
}

// Changes the row only; the column stays until a carriage return or a wrap sets it to 0.
void linefeed() {
  ScreenImage& s = screen();
  if (s.cy == s.rows - 1)
    scrollscreen();
  else
    ++s.cy;
}

// After a cell in the last column is written the cursor moves on at once.
void advance() {
  ScreenImage& s = screen();
  if (s.cx < s.cols - 1) {
    ++s.cx;
  } else if (g.wrap) {
    s.cx = 0;
    linefeed();
  }
}

void putbyte(uint8_t b) {
  ScreenImage& s = screen();
  putcellat(s.cx, s.cy, b);
  advance();
}

// Keeps both halves on one row. With the cursor in the last column, that cell is left as it was
// and the pair starts the next row.
void putpair(uint8_t lead, uint8_t trail) {
  ScreenImage& s = screen();
  if (s.cx == s.cols - 1) {
    if (!g.wrap) return;  // no room and no next row to move to
    s.cx = 0;
    linefeed();
  }
  putcellat(s.cx, s.cy, lead);
  ++s.cx;
  putcellat(s.cx, s.cy, trail);
  advance();
}

// Returns field idx, counted from 0, of a list split at ";": "5;10" gives 10 for idx 1. An absent,
// empty or non-numeric field gives missing.
int param(const std::string& p, size_t idx, int missing) {
  size_t start = 0;
  for (size_t k = 0; k < idx; ++k) {
    start = p.find(';', start);
    if (start == std::string::npos) return missing;
    ++start;
  }
  size_t end = p.find(';', start);
  std::string f = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (f.empty()) return missing;
  int v = 0;
  for (char c : f) {
    if (c < '0' || c > '9') return missing;
    // The cap keeps a long run of digits from overflowing int.
    v = std::min(v * 10 + (c - '0'), 9999);
  }
  return v;
}

// Applies the fields from left to right, each to the result of the one before: from 0x07, "33;44"
// gives 0x06, then 0x16. An empty field counts as 0 and resets; one with a non-digit is skipped.
void sgr(const std::string& p) {
  size_t start = 0;
  while (true) {
    size_t end = p.find(';', start);
    std::string f = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int v = 0;
    bool ok = true;
    for (char c : f) {
      if (c < '0' || c > '9')
        ok = false;
      else
        v = std::min(v * 10 + (c - '0'), 9999);
    }
    if (ok) {
      if (v == 0)
        g.attr = 0x07;
      else if (v == 1)
        g.attr |= 0x08;
      else if (v == 5)
        g.attr |= 0x80;
      else if (v >= 30 && v <= 37)
        g.attr = (g.attr & 0xF8) | kAnsiToCga[v - 30];
      else if (v >= 40 && v <= 47)
        g.attr = (g.attr & 0x8F) | (kAnsiToCga[v - 40] << 4);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void control(const std::string& p, char final) {
  ScreenImage& s = screen();
  switch (final) {
    case 'H':
    case 'f': {
      // Row comes first and both count from 1, so "5;10" sets cy = 4, cx = 9. Zero counts as 1,
      // and values past the edge stop at it.
      int row = std::max(param(p, 0, 1), 1);
      int col = std::max(param(p, 1, 1), 1);
      s.cy = std::min(row, s.rows) - 1;
      s.cx = std::min(col, s.cols) - 1;
      break;
    }
    case 'C':
      s.cx = std::min(s.cx + param(p, 0, 1), s.cols - 1);
      break;
    case 'D':
      s.cx = std::max(s.cx - param(p, 0, 1), 0);
      break;
    case 'J':
      if (p == "2") {
        for (int y = 0; y < s.rows; ++y)
          for (int x = 0; x < s.cols; ++x) putcellat(x, y, ' ');
        s.cx = s.cy = 0;
      }
      break;
    case 'K':
      // Erases to the end of the row in the current attribute, without moving the cursor.
      if (p.empty() || p == "0")
        for (int x = s.cx; x < s.cols; ++x) putcellat(x, s.cy, ' ');
      break;
    case 'm':
      sgr(p);
      break;
    case 'h':
      if (p == "=7") g.wrap = true;
      break;
    case 'l':
      if (p == "=7") g.wrap = false;
      break;
    default:
      break;  // every other sequence is dropped
  }
}

void feed(uint8_t b) {
  switch (g.state) {
    case State::Esc:
      if (b == '[') {
        g.state = State::Csi;
        g.seq.clear();
      } else {
        g.state = State::Text;  // a two-byte sequence, dropped
      }
      return;
    case State::Csi:
      if (b >= 0x40 && b <= 0x7E) {
        g.state = State::Text;
        // The state is already back to Text, so the next byte is read as text whatever control
        // did.
        control(g.seq, char(b));
      } else if (g.seq.size() + 2 < kMaxSequence) {
        g.seq.push_back(char(b));
      } else {
        g.state = State::Text;  // too long: dropped at its limit, this byte is text again
        break;
      }
      return;
    case State::Text:
      break;
  }
  ScreenImage& s = screen();
  if (g.lead >= 0) {
    uint8_t lead = uint8_t(g.lead);
    g.lead = -1;
    if (sjistrailbyte(b)) {
      putpair(lead, b);
      return;
    }
    // b is still to be handled below: it may be a control byte, or itself a lead byte.
    putbyte(lead);  // not a trail byte: the lead stands alone
  }
  switch (b) {
    case 0x1B:
      g.state = State::Esc;
      return;
    case '\r':
      s.cx = 0;
      return;
    case '\n':
      linefeed();
      return;
    case 0x08:
      if (s.cx > 0) --s.cx;
      return;
    case '\t':
      // Moves to the next multiple of 8 without writing cells: column 3 goes to 8, and 75 on an
      // 80-column screen stops at 79.
      s.cx = std::min((s.cx / 8 + 1) * 8, s.cols - 1);
      return;
    case 0x07:
    case 0x00:
      return;
    default:
      break;
  }
  if (sjisleadbyte(b)) {
    g.lead = b;
    return;
  }
  putbyte(b);
}

}  // namespace

void ansiwrite(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) feed(uint8_t(p[i]));
}

void ansitext(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    // A line feed alone keeps the column, so a carriage return goes first to start the next line
    // at the left.
    if (p[i] == '\n') feed('\r');
    feed(uint8_t(p[i]));
  }
}

// Drops any unfinished sequence or lead byte and restores attribute 0x07 and wrapping; the cells
// and the cursor stay as they are.
void ansireset() {
  g = Interp{};
}

}  // namespace plat
