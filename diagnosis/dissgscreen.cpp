// The symptom search ("症状検索プログラム"): the items of all symptom files that name one
// candidate, one line each, scrolled, printed, and opened in the viewer at the item.
#include <cstring>
#include <new>
#include <string>

#include "console/console.h"
#include "diagnosis/diagtables.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/search.h"

namespace nolu {

namespace {

void searchkeys() {
  drawkeybar(screencols);
  drawkeylabel(1, "HELP", screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(4, "症状p"_sj, screencols);
  drawkeylabel(5, "pfeed", screencols);
  drawkeylabel(9, "症状f"_sj, screencols);
  drawkeylabel(10, "戻る"_sj, screencols);
}

// The status bar: "<<name>>" and the title centred as one block, the name cut so that the block
// ends before the last column (a write there would scroll the screen).
void searchstatus(const std::string& name) {
  const char* title = "症状検索プログラム"_sj;
  fillbar(screencols, 1, screenrows, 42);
  int room = screencols - 1 - int(std::strlen(title)) - 4;
  std::string shown = sjiscut(screentext(name), size_t(room > 0 ? room : 0));
  putcenteredtail(title, int(shown.size()) + 4, screenrows, 42);
  setcolor(47);
  conputs("<<" + shown + ">>");
}

void emptyentry(int x, int y) {
  locate(x, y);
  cleareol();
  locate(x, y);
}

void releasesearch() {
  resetfileget2();
  resetdissign();
}

}  // namespace

std::string screentext(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    int n = sjisunit(s.c_str() + i);
    uint8_t b = uint8_t(s[i]);
    if (n == 2)
      out.append(s, i, 2);
    else
      out.push_back((b < 0x20 || b == 0x7F || sjislead(b)) ? ' ' : char(b));
    i += size_t(n);
  }
  return out;
}

std::string fitscreen(const std::string& s, int x, int y, int lastrow, bool linefeed) {
  size_t i = 0;
  while (i < s.size()) {
    int n = sjisunit(s.c_str() + i);
    int nx = x, ny = y;
    if (n == 2 && nx == screencols) {  // a double-byte character never starts in the last column
      nx = 1;
      ++ny;
    }
    if (ny > lastrow) break;
    nx += n;
    if (nx > screencols) {  // the console moves on to the next row at once
      nx = 1;
      ++ny;
    }
    if (linefeed && ny + 1 > lastrow) break;
    x = nx;
    y = ny;
    i += size_t(n);
  }
  return s.substr(0, i);
}

int dissgshow(const std::string& name, int count, int first) {
  clearscreen();
  searchkeys();
  searchstatus(name);
  locate(1, 2);
  setcolor(37);
  int i = first;
  for (; i < count && size_t(i) < dissign.size(); ++i) {
    int x, y;
    getcursor(x, y);
    if (y >= screenrows - 5) break;
    char number[16];
    std::snprintf(number, sizeof number, "%3d)", i);
    // A long line wraps over the rows left and is cut where they end, above the lines below.
    conputs(fitscreen(number + screentext(dissign[size_t(i)]), x, y, screenrows - 3, true));
    conputs("\n");
  }
  if (i < count) conputs(" 続きあり↓"_sj);
  putcentered("select !!          ", screenrows - 2, 37);
  putcenterednext("ESC key -----> 戻る"_sj, 37);
  return i;
}

void dissgprint(int count, const std::string& name) {
  openprinter();
  if (!printerstream) return;
  prnprintf("\n%s%s\n", "【検索病名】＝"_sj, name.c_str());
  for (int i = 0; i < count && size_t(i) < dissign.size(); ++i)
    prnprintf("%s\n", dissign[size_t(i)].c_str());
  prnclose();
}

void dissgview(int count) {
  drawkeybar(screencols);
  drawkeylabel(1, "HELP", screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(10, "戻る"_sj, screencols);
  fillbar(screencols, 1, screenrows - 3, 37);
  putcenteredlead("何番目の症状についてファイルを検索しますか？ "_sj, 2, screenrows - 3, 37);
  int ex, ey;
  getcursor(ex, ey);
  fillbar(screencols, 1, screenrows - 2, 37);
  fillbar(screencols, 1, screenrows - 1, 37);
  putcentered("ESC or f.10 key -----------> 戻る          "_sj, screenrows - 2, 37);
  putcenterednext("その他のkey ---> ファイル検索を繰り返します"_sj, 37);
  locate(ex, ey);

  size_t digits = 0;
  int n = 0;
  for (;;) {
    setcolor(33);
    int key = getkey();
    if (key >= '0' && key <= '9') {
      // Every digit counts; echoes stop at the row's last column, where the cursor would wrap.
      int x, y;
      getcursor(x, y);
      if (x < screencols) conputc(key);
      if (digits < 3) n = n * 10 + (key - '0');
      ++digits;
      continue;
    }
    // The entry is emptied after every key; in colour 37 after a number, else in 33 (also
    // where a help screen has left another colour set).
    int colour = 33;
    if (key == KEYRET && digits >= 1 && digits <= 3) {
      if (n < count && size_t(n) < dissgfno.size()) {
        try {
          savescreen(buff4);
        } catch (const std::bad_alloc&) {
          fatalnomemory("buff4");
        }
        viewtextfile(filname2[size_t(dissgfno[size_t(n)])].c_str(), dissgitem[size_t(n)]);
        restorescreen(buff4);
      }
      colour = 37;
    } else if (key == KEYF1) {
      // Help keeps the entry's screen, as every other help key does.
      showhelpfile("signf.hlp", helpdir.c_str(), 3);
    } else if (key == KEYESC || key == KEYF10) {
      return;
    } else if (key == KEYF2) {
      quitprogram();
    }
    setcolor(colour);
    emptyentry(ex, ey);
    digits = 0;
    n = 0;
  }
}

void dissgscreen(int d) {
  loadexcept();
  rootdir2 = symptomroot;
  int count = fileget2();
  const std::string name = dis[d].name;
  int matches = dissgfileopen(count, name);
  int first = 0;
  int next = dissgshow(name, matches, first);
  for (;;) {
    switch (getkey()) {
      case KEYF1:
        showhelpfile("dissg.hlp", helpdir.c_str(), 3);
        break;
      case KEYF2:
        quitprogram();
      case KEYF4:
        dissgprint(matches, name);
        break;
      case KEYF5:
        openprinter();
        if (printerstream) {
          prnformfeed();
          prnclose();
        }
        break;
      case KEYF9: {
        int x, y;
        getcursor(x, y);
        savescreen(buff3);
        dissgview(matches);
        restorescreen(buff3);
        locate(x, y);
        break;
      }
      case KEYF10:
      case KEYESC:
        releasesearch();
        return;
      case KEYDOWN:
        if (next < matches) next = dissgshow(name, matches, ++first);
        break;
      case KEYUP:
        if (first > 0) next = dissgshow(name, matches, --first);
        break;
      default:
        break;
    }
  }
}

}  // namespace nolu
