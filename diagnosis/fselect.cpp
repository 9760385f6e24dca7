// The file selection screen ("症状ファイル選択画面"): one directory of the listing as a grid of
// names coloured by state, with its keys, directory entry and return, PIVAR and the DOS shell.
#include <cstring>
#include <new>

#include "console/console.h"
#include "diagnosis/nolufiles.h"

namespace nolu {

std::vector<std::string> path;
int16_t dirdepth = 0;
int16_t lastfno = -1;
int16_t pagefiles = 0;

void resetfileselect() {
  path.clear();
  dirdepth = 0;
  lastfno = -1;
  pagefiles = 0;
}

namespace {

const int kNormal[4] = {37, 33, 36, 35};
const int kHighlight[4] = {47, 43, 46, 45};

int columns() {
  return screencols / FILEWIDTH;
}
int margin() {
  return (screencols - columns() * FILEWIDTH) / 2 + 1;
}

// Screen column of the cell of position pos.
int cellcolumn(int pos) {
  return (pos % pagefiles) % columns() * FILEWIDTH + margin() + 1;
}

void fileselkeybar() {
  drawkeybar(screencols);
  static const char* const labels[10] = {"HELP",    "終了"_sj,   "PIVAR",     "DOS",     "前項"_sj,
                                         "次項"_sj, "現診断"_sj, "再起動"_sj, "除外"_sj, "選択"_sj};
  for (int n = 0; n < 10; ++n) drawkeylabel(n + 1, labels[n], screencols);
}

// The status bar: "dir=<curdir>    " and the title centred as one block. The block is kept
// below the screen width (the last cell of the last row would scroll the screen), and a long
// directory keeps its tail.
void fileselstatus() {
  const char* title = "症状ファイル選択画面"_sj;
  fillbar(screencols, 1, screenrows, 46);
  int room = screencols - 1 - int(std::strlen(title)) - 8;
  std::string shown = curdir;
  if (room < 0) room = 0;
  if (int(shown.size()) > room) {
    size_t from = shown.size() - size_t(room);
    while (from < shown.size() && !sjisboundary(shown, from)) ++from;
    shown = shown.substr(from);
  }
  blankcontrols(shown);
  putcenteredtail(title, int(shown.size()) + 8, screenrows, 46);
  conputs("dir=");
  conputs(shown);
  conputs("    ");
}

void startpivar(int page, int d, int count, int pos);
void dosshell();

}  // namespace

void gotofileno(int pos) {
  int q = pos % pagefiles;
  locate(cellcolumn(pos), q / columns() + 3);
}

void dirprint(int fno) {
  if (fno < 0 || fno >= FIL) {
    conprintf("fno=%d\n", fno);
    fatalmessage("dirprint:fno:SELFIL over flow");
  }
  // A cell never reaches the last column: on the last row that would scroll the screen.
  int x, y;
  getcursor(x, y);
  int width = FILEWIDTH;
  if (x + width > screencols) width = screencols - x;
  if (width < 0) width = 0;
  std::string name = sjiscut(displayname(fno), size_t(width));
  name.append(size_t(width) - name.size(), ' ');
  // Names come from the disk: no byte of them may act on the console.
  blankcontrols(name);
  conwrite(name.data(), name.size());
}

void drawentry(int colour, int pos, int d) {
  gotofileno(pos);
  setcolor(colour);
  dirprint(dirfno[d] + pos);
  gotofileno(pos);
}

void markentry(int pos, int d) {
  int fno = dirfno[d] + pos;
  drawentry(kHighlight[filflag[fno] & 3], pos, d);
}

void drawfilepage(int page, int d, int count) {
  clearscreen();
  fileselkeybar();
  fileselstatus();
  setcolor(37);
  int first = page * pagefiles;
  for (int pos = first; pos < first + pagefiles && pos < count; ++pos) {
    int fno = dirfno[d] + pos;
    if (fno >= FIL) fatalmessage("fno:FIL over flow");
    drawentry(kNormal[filflag[fno] & 3], pos, d);
  }
  setcolor(37);
}

int16_t fileselkeys(int pages, int d, int count) {
  int page = 0, pos = 0;
  int cols = columns();
  auto moveto = [&](int to) {
    int fno = dirfno[d] + pos;
    drawentry(kNormal[filflag[fno] & 3], pos, d);
    pos = to;
    markentry(pos, d);
  };
  auto showpage = [&](int p) {
    page = p;
    drawfilepage(page, d, count);
    pos = page * pagefiles;
    markentry(pos, d);
  };
  for (;;) {
    int key = getkey();
    int first = page * pagefiles;
    int fno = dirfno[d] + pos;
    switch (key) {
      case KEYF1:
        showhelpfile("fselect.hlp", helpdir.c_str(), 1);
        break;
      case KEYF2:
        quitprogram();
      case KEYF3:
        startpivar(page, d, count, pos);
        break;
      case KEYF4:
        dosshell();
        break;
      case KEYF5:
      case KEYPGUP:
        if (page > 0) showpage(page - 1);
        break;
      case KEYF6:
      case KEYPGDN:
        if (page < pages - 1) showpage(page + 1);
        break;
      case KEYF7:
        return -1;
      case KEYF8:
        return -2;
      case KEYF9:
        if (count > 0 && filflag[fno] == FILECHOSEN) {
          filflag[fno] = FILEFREE;
          markentry(pos, d);
          int16_t slot = findslot(fno);
          if (slot >= 0) std::memset(itemmark[slot], 0, MAXLINE);
        }
        break;
      case KEYF10:
      case KEYRET:
        if (count <= 0) break;
        if (filflag[fno] == FILEFREE) filflag[fno] = FILECHOSEN;
        if (filflag[fno] == DIRFREE) filflag[fno] = DIROPENED;
        markentry(pos, d);
        return int16_t(pos);
      case KEYLEFT:
        if (pos > first) moveto(pos - 1);
        break;
      case KEYRIGHT:
        if (pos < count - 1 && pos < first + pagefiles - 1) moveto(pos + 1);
        break;
      case KEYUP:
        if (pos - first >= cols) moveto(pos - cols);
        break;
      case KEYDOWN:
        if (pos + cols < count && pos < first + pagefiles - cols) moveto(pos + cols);
        break;
      default:
        break;
    }
  }
}

int16_t changedir(int pos, int d) {
  int fno = dirfno[d] + pos;
  const std::string& entry = filname[fno];
  if (isbackentry(entry)) {
    if (dirdepth - 1 < 0) fatalmessage("FSELECT64:dirdepth<0");
    --dirdepth;
    curdir = path[size_t(dirdepth)];
    path.pop_back();
    return -1;
  }
  if (filflag[fno] == DIRFREE || filflag[fno] == DIROPENED) {
    if (dirdepth >= DIRDEPTH) fatalmessage("dirdepth:dir階層数 over flow"_sj);
    try {
      path.push_back(curdir);
    } catch (const std::bad_alloc&) {
      fatalmessage("path");
    }
    ++dirdepth;
    curdir = entry + "\\";
    return -1;
  }
  return int16_t(fno);
}

int16_t fselect(int16_t* now) {
  int16_t d = finddir();
  if (d >= DIR - 1) fatalmessage("dir:DIR over flow");
  if (d >= dirnum) {
    // Not a listed directory (cannot happen with the listing as made): back to the root.
    curdir = dirname[0];
    path.clear();
    dirdepth = 0;
    d = 0;
  }
  int count = dirfno[d + 1] - dirfno[d];
  pagefiles = int16_t(columns() * (screenrows - 2));
  int pages = (count - 1) / pagefiles + 1;
  drawfilepage(0, d, count);
  if (count > 0) markentry(0, d);
  int16_t r = fileselkeys(pages, d, count);
  int16_t result;
  if (r == -1) {
    *now = 1;
    result = lastfno;
  } else if (r == -2) {
    result = -2;
  } else {
    *now = 0;
    result = changedir(r, d);
    if (result >= 0) lastfno = result;
  }
  setcolor(37);
  clearscreen();
  return result;
}

namespace {

void startpivar(int page, int d, int count, int pos) {
  if (!programexists("pivar.exe")) {
    notifyfilemissing("pivar.exe");
    return;
  }
  replaceprogram("pivar.exe", {});
  // Still here: the console was closed for the replacement. Open it again and go on.
  initconsole();
  notifyfilemissing("pivar.exe");
  drawfilepage(page, d, count);
  if (count > 0) markentry(pos, d);
}

void dosshell() {
  runshell([](plat::StartFailure f) {
    const char* why = nullptr;
    if (f == plat::StartFailure::NotFound)
      why = "command.comがこのドライブのルートディレクトリにありません．"_sj;
    else if (f == plat::StartFailure::NoMemory)
      why = "子プロセスを実行するためのメモリが十分ではありません．"_sj;
    if (why) {
      putcentered(why, screenrows / 3, 31);
      putcenterednext(keyprompt, 37);
      getkey();
    }
  });
}

}  // namespace

}  // namespace nolu
