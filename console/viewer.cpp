// The paged text-file viewer: a file loaded whole, cut into display lines of at most screencols
// columns, with the colour in force written again at every line start.
#include "console/viewer.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/dosfs.h"

namespace {

constexpr int SCATE = 4000;        // line index entries: at most SCATE - 1 display lines
constexpr size_t kColourMax = 29;  // bytes of one colour sequence kept in currentcolor
const char kWhite[] = "\x1b[0;1;37;40m";

std::string readwhole(FILE* f) {
  std::string data;
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.append(chunk, n);
  return data;
}

// The length of the escape sequence at data[i]: up to and including the first "m" within its
// first kColourMax bytes; without one it ends there (or at the end of the data). complete tells
// whether an "m" ended it.
size_t escapelength(const std::string& data, size_t i, bool& complete) {
  size_t limit = std::min(data.size(), i + kColourMax);
  for (size_t k = i + 1; k < limit; ++k) {
    if (data[k] == 'm') {
      complete = true;
      return k - i + 1;
    }
  }
  complete = false;
  return limit - i;
}

// What the console makes of the escape sequence at data[i]: ESC "[", at most 30 parameter bytes
// and a final byte 40h-7Eh; or ESC and one other byte; a 31st parameter byte ends it unfinished
// and is text again. len is the bytes it takes.
enum class Escape { Colour, Other, Cut };
Escape readescape(const std::string& data, size_t i, size_t& len) {
  constexpr size_t kMaxParameters = 30;
  if (i + 1 >= data.size()) {
    len = data.size() - i;
    return Escape::Cut;
  }
  if (data[i + 1] != '[') {
    len = 2;
    return Escape::Other;
  }
  for (size_t k = i + 2; k < data.size(); ++k) {
    uint8_t b = uint8_t(data[k]);
    if (b >= 0x40 && b <= 0x7E) {
      len = k - i + 1;
      return b == 'm' ? Escape::Colour : Escape::Other;
    }
    if (k - (i + 2) == kMaxParameters) {
      len = k - i;
      return Escape::Other;
    }
  }
  len = data.size() - i;
  return Escape::Cut;
}

// Cuts the text into display lines by the cells the console gives each byte, so that no line
// takes more than its row: a lead byte with a valid second byte is a character of two cells, a
// lead byte without one a single cell; CR, LF, BS move as the console moves; BEL and NUL take
// no cell. A colour sequence stays in the text; every other escape sequence (cursor moves,
// erasing, wrap off) and an unfinished one are left out, since the viewer alone places the text.
class Loader {
 public:
  Loader(ViewText& t, int mark) : t_(t), mark_(mark) {
    t_.lineindex.assign(1, 0);
    currentcolor_ = kWhite;
  }

  void load(const std::string& data) {
    for (size_t i = 0; i < data.size(); ++i) {
      uint8_t b = uint8_t(data[i]);
      if (b == 0x1B) {
        size_t len = 0;
        if (readescape(data, i, len) == Escape::Colour) {
          settlelead();
          store(b);
          checklines();
          for (size_t k = 1; k < len; ++k) store(uint8_t(data[i + k]));
          if (len <= kColourMax) currentcolor_ = data.substr(i, len);
        }
        i += len - 1;
        continue;
      }
      bool droppedlf = b == '\n' && formfeed_;
      if (lead_ && !droppedlf) {
        if (sjistrail(b)) {
          pair(b);
          continue;
        }
        settlelead();
      }
      store(b);
      checklines();
      if (sjislead(b)) {
        lead_ = true;  // its cells are known with the next byte
      } else if (b == '\n') {
        if (formfeed_) {
          t_.pno2.pop_back();
          formfeed_ = false;
        } else {
          newline();
        }
      } else if (b == '\r') {
        col_ = 1;
        formfeed_ = false;
      } else if (b == 0x0C) {
        t_.pno2.back() = '\r';
        store('\n');
        newline();
        col_ = 1;
        formfeed_ = true;
      } else if (b == 0x08) {
        if (col_ > 1) --col_;
      } else if (b == 0x07 || b == 0x00) {
        // no cell
      } else if (mark_ >= 0 && b == '#') {
        if (hashes_ == mark_) {
          putcolorseq(33);
          t_.markline = line_;
          open_ = true;
        }
        ++hashes_;
        takecolumn();
      } else if (mark_ >= 0 && b == ')') {
        if (open_) {
          putcolorseq(37);
          open_ = false;
        }
        takecolumn();
      } else if (b == '\t') {
        t_.pno2.back() = ' ';
        takecolumn();
        for (int spaces = 1; col_ <= screencols && spaces < 4; ++spaces) {
          store(' ');
          takecolumn();
        }
      } else {
        takecolumn();
      }
      wrap();
    }
    settlelead();
    if (col_ == 1 && !hascolumn_) {
      --line_;
    } else {
      t_.lineindex.push_back(t_.pno2.size());
    }
    t_.lines = line_;
    t_.lineindex.resize(size_t(line_) + 1);
  }

 private:
  ViewText& t_;
  int mark_;
  std::string currentcolor_;
  int col_ = 1;
  int line_ = 1;
  bool lead_ = false;  // the last byte stored is a lead byte whose cells are not counted yet
  bool formfeed_ = false;
  bool open_ = false;
  bool hascolumn_ = false;
  int hashes_ = 0;

  void store(uint8_t b) {
    // Positions are 32-bit: a text that outgrows them is refused rather than misread.
    if (t_.pno2.size() >= 0x7FFFFFF0u)
      fatalmessage("表示ファイルのサイズが確保された領域をオーバーしました."_sj);
    t_.pno2.push_back(char(b));
  }
  void checklines() {
    if (line_ >= SCATE) fatalmessage("表示ファイルの行数が定数SCATEをオーバーしました."_sj);
  }
  void takecolumn() {
    ++col_;
    hascolumn_ = true;
  }
  void wrap() {
    if (col_ > screencols) {
      newline();
      col_ = 1;
    }
  }
  // A lead byte and its second byte: two cells; one that would start in the last column starts
  // the next line instead, the colour sequence going before it.
  void pair(uint8_t trail) {
    lead_ = false;
    if (col_ < screencols) {
      takecolumn();
    } else {
      uint8_t lead = uint8_t(t_.pno2.back());
      t_.pno2.pop_back();
      newline();
      checklines();
      store(lead);
      col_ = 2;
      hascolumn_ = true;
    }
    store(trail);
    checklines();
    takecolumn();
    wrap();
  }
  // A lead byte followed by no valid second byte stands alone in one cell.
  void settlelead() {
    if (!lead_) return;
    lead_ = false;
    takecolumn();
    wrap();
  }
  void newline() {
    t_.lineindex.push_back(t_.pno2.size());
    ++line_;
    hascolumn_ = false;
    if (currentcolor_.find("37") == std::string::npos)
      for (char c : currentcolor_) store(uint8_t(c));
  }
  void putcolorseq(int fg) {
    char seq[16];
    std::snprintf(seq, sizeof seq, "\x1b[0;1;40;%02dm", fg);
    for (const char* p = seq; *p; ++p) store(uint8_t(*p));
    currentcolor_ = seq;
  }
};

void writelines(const ViewText& t, int from, int to) {
  if (from > to || from < 1) return;
  size_t a = t.lineindex[size_t(from) - 1], b = t.lineindex[size_t(to)];
  conwrite(t.pno2.data() + a, b - a);
}

// The status bar's path, cut at the front so that the whole block, from its centred start,
// ends before the last column: a write there would scroll the screen.
std::string statuspath(long size, const char* path) {
  std::string p = path;
  int fixed = 16 + 2 + 12 + int(std::to_string(size).size());
  size_t from = 0;
  auto fits = [&] {
    int len = int(p.size() - from);
    return centremargin(16 + len + 20) + fixed + len <= screencols - 1;
  };
  while (from < p.size() && !fits()) {
    ++from;
    while (from < p.size() && !sjisboundary(p, from)) ++from;
  }
  return p.substr(from);
}

}  // namespace

void loadviewtext(const std::string& data, int mark, ViewText& t) {
  t = ViewText{};
  t.pno2.reserve(data.size() + data.size() / 8 + 3000);
  Loader(t, mark).load(data);
}

void drawviewerkeys() {
  drawkeybar(screencols);
  drawkeylabel(5, "次項"_sj, screencols);
  drawkeylabel(6, "前項"_sj, screencols);
  drawkeylabel(7, "初項"_sj, screencols);
  drawkeylabel(8, "次行"_sj, screencols);
  drawkeylabel(9, "前行"_sj, screencols);
  drawkeylabel(10, "戻る"_sj, screencols);
}

void drawviewerstatus(long size, const char* path) {
  std::string p = statuspath(size, path);
  fillbar(screencols, 1, screenrows, 46);
  putcenteredlead("ファイル表示画面"_sj, int(p.size()) + 20, screenrows, 46);
  setcolor(46);
  conprintf("  %s", p.c_str());
  conprintf("  file size=%ld", size);
}

int32_t measureviewfile(const char* path) {
  FILE* f = plat::dosfopen(path, "rb");
  if (!f) {
    notifyfilemissing(path);
    fatalmessage(" ");
  }
  std::string data = readwhole(f);
  plat::dosfclose(f);
  long breaks = 0, tabs = 0;
  int col = 0;
  bool white = true;
  for (size_t i = 0; i < data.size(); ++i) {
    uint8_t b = uint8_t(data[i]);
    if (b == 0x1B) {
      bool complete = false;
      size_t len = escapelength(data, i, complete);
      if (complete) {
        std::string seq = data.substr(i, len);
        white = seq.find("[0;1;37;40m") != std::string::npos ||
                seq.find("[0;1;40;37m") != std::string::npos;
      }
      i += len - 1;
    } else if (b == '\n') {
      col = 0;
      if (!white) ++breaks;
    } else if (col >= screencols) {
      col = 1;
      if (!white) ++breaks;
    } else if (b == '\t') {
      col += 4;
      ++tabs;
    } else {
      ++col;
    }
  }
  return int32_t(data.size() + 12 * breaks + 3 * tabs);
}

void viewtextfile(const char* path, int mark) {
  FILE* f = plat::dosfopen(path, "rb");
  if (!f) {
    notifyfilemissing(path);
    return;
  }
  ViewText t;
  try {
    // The estimate only sizes the first block; the text grows as the real load needs.
    int64_t total = int64_t(measureviewfile(path)) + 3000;
    if (total > 0) t.pno2.reserve(size_t(total));
    std::string data = readwhole(f);
    plat::dosfclose(f);
    f = nullptr;
    Loader(t, mark).load(data);
  } catch (const std::bad_alloc&) {
    if (f) plat::dosfclose(f);
    fatalmessage("pno2:領域確保ができません"_sj);
  }
  long size = long(t.pno2.size()) + 1;
  int rows = screenrows;
  int first = (mark >= 0 && t.markline > 0) ? t.markline : 1;
  int last = std::min(t.lines, first + rows - 3);
  auto redraw = [&] {
    clearscreen();
    drawviewerkeys();
    locate(1, 2);
    setcolor(37);
    writelines(t, first, last);
    drawviewerstatus(size, path);
    locate(screencols, screenrows);
  };
  redraw();
  while (true) {
    int key = getkey();
    if (key == KEYF10 || key == KEYESC) return;
    if ((key == KEYF5 || key == KEYPGDN) && last < t.lines) {
      first = last + 1;
      last = std::min(t.lines, first + rows - 3);
      redraw();
    } else if ((key == KEYF6 || key == KEYPGUP) && first > 1) {
      first = std::max(1, first - (rows - 2));
      last = std::min(t.lines, first + rows - 3);
      redraw();
    } else if (key == KEYF7 && first > 1) {
      first = 1;
      last = std::min(t.lines, rows - 2);
      redraw();
    } else if ((key == KEYF8 || key == KEYDOWN) && last < t.lines) {
      scrollup(1, 0, 1, screencols - 1, rows - 2);
      locate(1, rows - 1);
      setcolor(37);
      writelines(t, last + 1, last + 1);
      locate(screencols, rows);
      setcolor(37);
      ++first;
      ++last;
    } else if ((key == KEYF9 || key == KEYUP) && first > 1) {
      scrolldown(1, 0, 1, screencols - 1, rows - 2);
      locate(1, 2);
      setcolor(37);
      writelines(t, first - 1, first - 1);
      locate(screencols, rows);
      setcolor(37);
      --first;
      if (last > first + rows - 3) --last;
    }
  }
}

void showhelpfile(const char* name, const char* dir, int bufno) {
  ScreenBuffer* buf = bufno == 1 ? &buff : bufno == 2 ? &buff2 : bufno == 3 ? &buff3 : nullptr;
  std::string path = std::string(dir) + name;
  if (buf) {
    viewsavedfile(path.c_str(), -1, *buf);
    return;
  }
  int x, y;
  getcursor(x, y);
  viewtextfile(path.c_str(), -1);
  locate(x, y);
}

void viewsavedfile(const char* path, int mark, ScreenBuffer& buf) {
  int x, y;
  getcursor(x, y);
  savescreen(buf);
  viewtextfile(path, mark);
  restorescreen(buf);
  locate(x, y);
}
