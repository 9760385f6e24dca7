// The renderer, checked on a terminal emulator: what libvterm shows after the bytes of
// renderupdate must be the cells of the screen, each in its column and colour.
#include "platform/render.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <string>

#include "platform/cp932.h"

using plat::ScreenImage;

namespace {

ScreenImage blank(int cols, int rows, uint8_t attr = 0x07) {
  ScreenImage s;
  s.cols = cols;
  s.rows = rows;
  s.cells.assign(size_t(cols) * rows * 2, ' ');
  for (size_t i = 1; i < s.cells.size(); i += 2) s.cells[i] = attr;
  return s;
}

void setcell(ScreenImage& s, int x, int y, uint8_t ch, uint8_t attr) {
  s.cells[(size_t(y) * s.cols + x) * 2] = ch;
  s.cells[(size_t(y) * s.cols + x) * 2 + 1] = attr;
}

// Puts text (UTF-8 here, Shift-JIS in the cells) from column x of row y.
void put(ScreenImage& s, int x, int y, const std::string& utf8, uint8_t attr = 0x07) {
  std::string sj;
  ASSERT_TRUE(plat::utf8tosjis(utf8, sj)) << utf8;
  for (char c : sj) setcell(s, x++, y, uint8_t(c), attr);
}

class Term {
 public:
  Term(int cols, int rows) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
  }
  ~Term() { vterm_free(vt_); }
  Term(const Term&) = delete;
  Term& operator=(const Term&) = delete;

  void write(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

  VTermScreenCell cell(int x, int y) const {
    VTermScreenCell c;
    vterm_screen_get_cell(screen_, VTermPos{y, x}, &c);
    return c;
  }
  // The character shown in a cell; a blank for an empty cell.
  char32_t ch(int x, int y) const {
    char32_t u = cell(x, y).chars[0];
    return u == 0 ? U' ' : u;
  }
  std::u32string text(int x, int y, int n) const {
    std::u32string s;
    for (int i = 0; i < n; ++i) s += ch(x + i, y);
    return s;
  }
  void cursor(int& x, int& y) const {
    VTermPos p;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &p);
    x = p.col;
    y = p.row;
  }
  // Colours compared as RGB, whichever form libvterm keeps them in.
  bool samecolour(VTermColor c, int index) const {
    VTermColor want;
    vterm_color_indexed(&want, uint8_t(index));
    vterm_screen_convert_color_to_rgb(screen_, &c);
    vterm_screen_convert_color_to_rgb(screen_, &want);
    return c.rgb.red == want.rgb.red && c.rgb.green == want.rgb.green &&
           c.rgb.blue == want.rgb.blue;
  }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
};

TEST(RenderTest, JapaneseTextInItsColumns) {
  ScreenImage s = blank(80, 25);
  put(s, 4, 2, "日本語abc");
  put(s, 0, 3, "ｱｲｳ漢字");  // half-width kana one column each
  s.cx = 7;
  s.cy = 2;
  Term t(80, 25);
  t.write(plat::renderupdate(ScreenImage{}, s));
  EXPECT_EQ(t.ch(4, 2), U'日');
  EXPECT_EQ(t.cell(4, 2).width, 2);
  EXPECT_EQ(t.ch(6, 2), U'本');
  EXPECT_EQ(t.ch(8, 2), U'語');
  EXPECT_EQ(t.text(10, 2, 3), U"abc");
  EXPECT_EQ(t.text(0, 3, 3), U"ｱｲｳ");
  EXPECT_EQ(t.ch(3, 3), U'漢');
  EXPECT_EQ(t.ch(5, 3), U'字');
  int x, y;
  t.cursor(x, y);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 2);
}

TEST(RenderTest, NarrowDrawnDoubleByteCharactersKeepTheirTwoColumns) {
  ScreenImage s = blank(80, 25);
  put(s, 0, 1, "★○①─αЖ→X");
  put(s, 64, 24, "end●");  // one at the right edge, on the last row
  put(s, 78, 23, "☆");
  Term t(80, 25);
  t.write(plat::renderupdate(ScreenImage{}, s));
  const char32_t glyphs[] = {U'★', U'○', U'①', U'─', U'α', U'Ж', U'→'};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(t.ch(2 * i, 1), glyphs[i]) << i;
    EXPECT_EQ(t.ch(2 * i + 1, 1), U' ') << i;
  }
  EXPECT_EQ(t.ch(14, 1), U'X');
  EXPECT_EQ(t.text(64, 24, 3), U"end");
  EXPECT_EQ(t.ch(67, 24), U'●');
  EXPECT_EQ(t.ch(78, 23), U'☆');
  EXPECT_EQ(t.text(0, 0, 3), U"   ");  // nothing scrolled
  EXPECT_EQ(t.ch(0, 1), U'★');
}

TEST(RenderTest, EveryDoubleByteCodeLandsInItsColumns) {
  // 39 characters a row, then a marker that must stay in column 79.
  const int cols = 80;
  std::vector<uint16_t> codes;
  for (int lead = 0x81; lead <= 0xFC; ++lead)
    for (int trail = 0x40; trail <= 0xFC; ++trail)
      if (plat::sjisleadbyte(uint8_t(lead)) && plat::sjistrailbyte(uint8_t(trail)))
        codes.push_back(uint16_t(lead * 256 + trail));
  const int perrow = 39;
  const int rows = int(codes.size() + perrow - 1) / perrow;
  ScreenImage s = blank(cols, rows);
  for (size_t i = 0; i < codes.size(); ++i) {
    int x = int(i % perrow) * 2, y = int(i / perrow);
    setcell(s, x, y, uint8_t(codes[i] >> 8), 0x07);
    setcell(s, x + 1, y, uint8_t(codes[i] & 0xFF), 0x07);
  }
  for (int y = 0; y < rows; ++y) setcell(s, 79, y, '|', 0x07);
  Term t(cols, rows);
  t.write(plat::renderupdate(ScreenImage{}, s));
  int wrong = 0;
  for (size_t i = 0; i < codes.size() && wrong < 10; ++i) {
    int x = int(i % perrow) * 2, y = int(i / perrow);
    char32_t u = plat::cp932tounicode(codes[i]);
    char32_t want = u == 0 ? U' ' : u;
    if (t.ch(x, y) != want) {
      ADD_FAILURE() << std::hex << "code " << codes[i] << " shows " << uint32_t(t.ch(x, y));
      ++wrong;
    }
  }
  for (int y = 0; y < rows; ++y) EXPECT_EQ(t.ch(79, y), U'|') << "row " << y;
}

TEST(RenderTest, ColoursOfTheAttributes) {
  struct Want {
    uint8_t attr;
    int fg, bg;  // palette indexes
    bool bold, blink;
  };
  const Want wants[] = {
      {0x0C, 9, 0, true, false},                               // bright red on black
      {0x0F, 15, 0, true, false},                              // bright white
      {0xC0, 0, 1, false, true},                               // black on red, blink
      {0xE0, 0, 3, false, true},                               // black on yellow, blink
      {0x07, 7, 0, false, false}, {0x1E, 11, 4, true, false},  // bright yellow on blue
      {0x36, 3, 6, false, false},                              // CGA brown on cyan
  };
  ScreenImage s = blank(80, 25);
  for (size_t i = 0; i < std::size(wants); ++i) put(s, 0, int(i), "A漢", wants[i].attr);
  Term t(80, 25);
  t.write(plat::renderupdate(ScreenImage{}, s));
  for (size_t i = 0; i < std::size(wants); ++i) {
    const Want& w = wants[i];
    for (int x : {0, 1}) {
      VTermScreenCell c = t.cell(x, int(i));
      EXPECT_TRUE(t.samecolour(c.fg, w.fg)) << std::hex << int(w.attr) << " x " << x;
      EXPECT_TRUE(t.samecolour(c.bg, w.bg)) << std::hex << int(w.attr) << " x " << x;
      EXPECT_EQ(bool(c.attrs.bold), w.bold) << std::hex << int(w.attr);
      EXPECT_EQ(bool(c.attrs.blink), w.blink) << std::hex << int(w.attr);
    }
  }
}

TEST(RenderTest, AnUpdateDrawsOnlyWhatChanged) {
  ScreenImage a = blank(80, 25);
  for (int y = 0; y < 25; ++y)
    put(a, 0, y, "行" + std::to_string(y) + " 日本語テキスト ★ text", 0x0F);
  Term t(80, 25);
  t.write(plat::renderupdate(ScreenImage{}, a));
  EXPECT_EQ(plat::renderupdate(a, a), "");  // nothing changed: nothing sent

  ScreenImage b = a;
  put(b, 24, 10, "Z", 0x0C);  // over the e of "text"
  std::string out = plat::renderupdate(a, b);
  EXPECT_LT(out.size(), 40u) << out;
  t.write(out);
  ScreenImage expect = b;
  for (int y = 0; y < 25; ++y) {
    // the row as the image holds it, compared cell by cell where characters start
    for (int x = 0; x < 80; ++x) {
      uint8_t ch = expect.ch(x, y);
      if (plat::sjisleadbyte(ch)) {
        EXPECT_EQ(t.ch(x, y), plat::cp932tounicode(uint16_t(ch * 256 + expect.ch(x + 1, y))))
            << x << "," << y;
        ++x;
      } else if (ch < 0x80) {
        EXPECT_EQ(t.ch(x, y), char32_t(ch)) << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(t.samecolour(t.cell(24, 10).fg, 9));

  ScreenImage c = b;  // only the cursor moves
  c.cx = 5;
  c.cy = 6;
  EXPECT_EQ(plat::renderupdate(b, c), "\x1b[7;6H");
}

TEST(RenderTest, ACharacterCutInHalfIsDrawnAgain) {
  // Writing over the lead byte of 本 (96 7B) leaves 7B, '{', in the next cell; the terminal
  // erased the whole wide glyph, so that cell must be drawn again although it did not change.
  ScreenImage a = blank(80, 25);
  put(a, 1, 0, "本b");
  Term t(80, 25);
  t.write(plat::renderupdate(ScreenImage{}, a));
  ScreenImage b = a;
  setcell(b, 1, 0, 'c', 0x07);
  t.write(plat::renderupdate(a, b));
  EXPECT_EQ(t.text(0, 0, 5), U" c{b ");

  // and a new pair over two single cells shifts nothing after it
  ScreenImage c = b;
  put(c, 2, 0, "日");
  t.write(plat::renderupdate(b, c));
  EXPECT_EQ(t.ch(1, 0), U'c');
  EXPECT_EQ(t.ch(2, 0), U'日');
  EXPECT_EQ(t.ch(4, 0), U' ');
}

TEST(RenderTest, CodesWithoutACharacterAreBlanks) {
  ScreenImage s = blank(80, 25);
  put(s, 0, 0, "a");
  setcell(s, 1, 0, 0x85, 0x07);  // 8540: no character
  setcell(s, 2, 0, 0x40, 0x07);
  setcell(s, 3, 0, 0x1B, 0x07);  // control bytes never reach the terminal
  setcell(s, 4, 0, 0x07, 0x07);
  setcell(s, 5, 0, 0x80, 0x07);  // single bytes with no character
  setcell(s, 6, 0, 0xFD, 0x07);
  setcell(s, 7, 0, 0x81, 0x07);  // a lead byte without a trail byte
  setcell(s, 8, 0, 0x0A, 0x07);
  put(s, 9, 0, "b");
  setcell(s, 79, 1, 0x88, 0x07);  // a lead byte in the last column
  put(s, 0, 2, "c");
  std::string out = plat::renderupdate(ScreenImage{}, s);
  EXPECT_EQ(out.find('\x07'), std::string::npos);
  EXPECT_EQ(out.find('\n'), std::string::npos);
  Term t(80, 25);
  t.write(out);
  EXPECT_EQ(t.text(0, 0, 10), U"a        b");
  EXPECT_EQ(t.ch(79, 1), U' ');
  EXPECT_EQ(t.ch(0, 2), U'c');
}

TEST(RenderTest, ANewSizeClearsAndDrawsEverything) {
  Term t(80, 25);
  ScreenImage big = blank(80, 25);
  put(big, 60, 20, "old text");
  t.write(plat::renderupdate(ScreenImage{}, big));
  ScreenImage small = blank(40, 12);
  put(small, 0, 0, "新しい");
  std::string out = plat::renderupdate(big, small);
  EXPECT_NE(out.find("\x1b[2J"), std::string::npos);
  t.write(out);
  EXPECT_EQ(t.ch(60, 20), U' ');
  EXPECT_EQ(t.ch(0, 0), U'新');
}

// Whether bytes hold a control sequence CSI [digits] final.
bool hascsi(const std::string& bytes, char final) {
  for (size_t i = bytes.find("\x1b["); i != std::string::npos; i = bytes.find("\x1b[", i + 1)) {
    size_t k = i + 2;
    while (k < bytes.size() && bytes[k] >= '0' && bytes[k] <= '9') ++k;
    if (k < bytes.size() && bytes[k] == final) return true;
  }
  return false;
}

// CGA colour number to the ANSI palette index.
int ansiindex(int cga) {
  return ((cga & 1) << 2) | (cga & 2) | ((cga & 4) >> 2);
}

// Every character of the screen as the terminal shows it: the glyph (a blank for a code with
// no character) at its column, a narrow one followed by a blank, and every colour.
void expectshows(const Term& t, const ScreenImage& s, const std::string& what) {
  int wrong = 0;
  for (int y = 0; y < s.rows && wrong < 5; ++y) {
    for (int x = 0; x < s.cols && wrong < 5; ++x) {
      uint8_t b = s.ch(x, y);
      int len =
          x + 1 < s.cols && plat::sjisleadbyte(b) && plat::sjistrailbyte(s.ch(x + 1, y)) ? 2 : 1;
      uint16_t code = len == 2 ? uint16_t(b * 256 + s.ch(x + 1, y)) : b;
      char32_t u = plat::cp932tounicode(code);
      char32_t want = (u < 0x20 || (u >= 0x7F && u < 0xA0)) ? U' ' : u;
      uint8_t a = s.attr(x, y);
      VTermScreenCell c = t.cell(x, y);
      bool ok = t.ch(x, y) == want && t.samecolour(c.fg, (a & 8) + ansiindex(a & 7)) &&
                t.samecolour(c.bg, ansiindex((a >> 4) & 7)) && bool(c.attrs.bold) == bool(a & 8) &&
                bool(c.attrs.blink) == bool(a & 0x80);
      if (len == 2 && want != U' ' && plat::cp932narrow(code)) ok = ok && t.ch(x + 1, y) == U' ';
      if (!ok) {
        ADD_FAILURE() << what << ": cell " << x << "," << y << " code " << std::hex << code
                      << " attr " << int(a) << " shows " << uint32_t(t.ch(x, y));
        ++wrong;
      }
      x += len - 1;
    }
  }
  int cx, cy;
  t.cursor(cx, cy);
  EXPECT_EQ(cx, s.cx) << what;
  EXPECT_EQ(cy, s.cy) << what;
}

TEST(RenderTest, RandomChangesShowExactlyOnTheTerminal) {
  // Characters of every kind: ASCII, kanji, narrow-drawn symbols, half-width kana, a code with
  // no character, controls; and attributes of every kind, bright and blinking among them.
  const uint16_t codes[] = {'a',    'Z',    ' ',    '7',  0x93FA, 0x8CEA, 0x819A, 0x81A0,
                            0x8740, 0x83BF, 0x849F, 0xB1, 0xDF,   0x8540, 0x07,   0xF040};
  const uint8_t attrs[] = {0x07, 0x0F, 0x0C, 0x0A, 0x0E, 0x09, 0x0B, 0x03,
                           0x30, 0xC0, 0xE0, 0xF0, 0x1E, 0x4F, 0x70, 0xB0};
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  // Updates that deleted lines, inserted lines, erased to the end of a line; without and with
  // an erase in colour.
  const char finals[] = {'M', 'L', 'K'};
  int used[3][2] = {};
  for (int round = 0; round < 40; ++round) {
    // Every other round for a terminal that erases in the current colours.
    plat::RenderOptions opt;
    opt.bce = round % 2 == 1;
    ScreenImage s = blank(60, 20, attrs[next(std::size(attrs))]);
    Term t(60, 20);
    t.write(plat::renderupdate(ScreenImage{}, s, opt));
    expectshows(t, s, "round " + std::to_string(round) + " first");
    for (int step = 0; step < 15; ++step) {
      ScreenImage n = s;
      if (step % 4 == 1) {  // a band of rows moved up or down, as a list scrolls
        // Some bands reach the last row.
        int top = int(next(10)), bottom = next(3) == 0 ? 19 : top + 2 + int(next(8));
        int by = 1 + int(next(3));
        bool up = next(2) == 0;
        size_t row = size_t(n.cols) * 2;
        for (int k = 0; k + by <= bottom - top; ++k) {
          int to = up ? top + k : bottom - k, from = up ? to + by : to - by;
          std::copy(s.cells.begin() + std::ptrdiff_t(size_t(from) * row),
                    s.cells.begin() + std::ptrdiff_t(size_t(from + 1) * row),
                    n.cells.begin() + std::ptrdiff_t(size_t(to) * row));
        }
      }
      if (step % 5 == 3) {  // blank tails, as a shorter line leaves them
        int y = int(next(20)), x = int(next(60));
        uint8_t attr = attrs[next(std::size(attrs))];
        for (int k = x; k < 60; ++k) setcell(n, k, y, ' ', attr);
      }
      int changes = int(next(step % 3 == 0 ? 400 : step % 4 == 1 ? 4 : 40));
      for (int k = 0; k < changes; ++k) {
        int x = int(next(60)), y = int(next(20));
        uint16_t code = codes[next(std::size(codes))];
        uint8_t attr = attrs[next(std::size(attrs))];
        if (code >= 0x100) {  // a pair, which may cut others in half
          if (x == 59) continue;
          setcell(n, x, y, uint8_t(code >> 8), attr);
          setcell(n, x + 1, y, uint8_t(code & 0xFF), attr);
        } else {
          setcell(n, x, y, uint8_t(code), attr);
        }
      }
      n.cx = int(next(60));
      n.cy = int(next(20));
      std::string out = plat::renderupdate(s, n, opt);
      for (size_t k = 0; k < std::size(used); ++k) used[k][opt.bce] += hascsi(out, finals[k]);
      t.write(out);
      expectshows(t, n, "round " + std::to_string(round) + " step " + std::to_string(step));
      s = n;
    }
  }
  // Each way of updating was taken, and erases only where the terminal erases in colour.
  for (size_t k = 0; k < std::size(used); ++k) {
    EXPECT_GT(used[k][1], 0) << finals[k];
    if (finals[k] == 'K') {
      EXPECT_EQ(used[k][0], 0);
    } else {
      EXPECT_GT(used[k][0], 0) << finals[k];
    }
  }
}

TEST(RenderTest, ScrollingAColouredListSendsNoMoreThanThreeBytesAChangedCell) {
  // A list of names in colour bands, moved by one line: most cells change their character,
  // many keep their colour, and runs of unchanged cells lie between the changed ones.
  auto list = [](int first) {
    ScreenImage s = blank(80, 25);
    const char* names[] = {"肺炎", "急性気管支炎", "インフルエンザ", "感冒", "肝炎", "胃炎"};
    for (int r = 0; r < 20; ++r) {
      int item = first + r;
      uint8_t band = uint8_t(item % 3 == 0 ? 0x0F : item % 3 == 1 ? 0x0E : 0x0B);
      put(s, 2, r + 2, std::to_string(item + 1) + ".", band);
      put(s, 6, r + 2, names[item % 6], band);
      put(s, 40, r + 2, "***", 0x0C);
      put(s, 50, r + 2, std::to_string((item * 37) % 100) + "%", band);
    }
    s.cx = 2;
    s.cy = 2;
    return s;
  };
  ScreenImage a = list(0), b = list(1);
  size_t changed = 0;
  for (size_t i = 0; i < a.cells.size(); i += 2)
    changed += a.cells[i] != b.cells[i] || a.cells[i + 1] != b.cells[i + 1];
  for (bool bce : {false, true}) {  // and on a terminal that erases in colour
    plat::RenderOptions opt;
    opt.bce = bce;
    std::string out = plat::renderupdate(a, b, opt);
    EXPECT_LE(out.size(), changed * 3) << out.size() << " bytes for " << changed << " cells";
    Term t(80, 25);
    t.write(plat::renderupdate(ScreenImage{}, a, opt));
    t.write(out);
    expectshows(t, b, bce ? "scrolled, erased in colour" : "scrolled");
  }
}

TEST(RenderTest, CursorMovesAndColourChangesAreTheShortest) {
  ScreenImage a = blank(80, 25);
  put(a, 0, 3, "abcdefghij", 0x0F);
  a.cx = 2;
  a.cy = 3;
  struct Case {
    const char* what;
    int x, y;
    const char* text;
    uint8_t attr;
    std::string want;
  };
  const Case cases[] = {
      {"far right on the row and back: relative moves, CR where it is as short", 30, 3, "F", 0x0F,
       "\x1b[28C\x1b[0;1;97;40mF\r\x1b[2C"},
      {"three cells on: the cells between written again", 5, 3, "F", 0x0F,
       "\x1b[0;1;97;40mcdeF\x1b[4D"},
      {"column 1 of the row: CR", 0, 3, "Q", 0x0F, "\r\x1b[0;1;97;40mQ\x1b[C"},
      {"another row: the shortest absolute form", 0, 23, "Q", 0x07,
       "\x1b[24H\x1b[0;37;40mQ\x1b[4;3H"},
  };
  for (const Case& c : cases) {
    ScreenImage b = a;
    put(b, c.x, c.y, c.text, c.attr);
    std::string out = plat::renderupdate(a, b);
    EXPECT_EQ(out, c.want) << c.what;
    Term t(80, 25);
    t.write(plat::renderupdate(ScreenImage{}, a));
    t.write(out);
    expectshows(t, b, c.what);
  }
  // a colour change within one update: only the parameters that change
  ScreenImage b = a;
  put(b, 0, 10, "A", 0x0F);
  put(b, 1, 10, "B", 0x0E);
  put(b, 2, 10, "C", 0x8E);
  put(b, 3, 10, "D", 0x07);
  std::string out = plat::renderupdate(a, b);
  EXPECT_NE(out.find("A\x1b[93mB\x1b[5mC\x1b[0;37;40mD"), std::string::npos) << out;
}

TEST(RenderTest, ShiftJisOutputKeepsTheBytes) {
  ScreenImage s = blank(80, 25);
  put(s, 0, 0, "日ｱ★");
  plat::RenderOptions opt;
  opt.utf8 = false;
  std::string out = plat::renderupdate(ScreenImage{}, s, opt);
  EXPECT_NE(out.find("\x93\xfa\xb1"), std::string::npos);
  EXPECT_NE(out.find("\x81\x9a"), std::string::npos);  // ★, over two blanks
  EXPECT_EQ(out.find("\xe6\x97\xa5"), std::string::npos);
}

}  // namespace
