// The selection screen ("コンバートファイル選択画面"): the source texts of the source directory as
// a grid of names coloured by what this run did to each, page by page, with the keys that choose
// one, show the help, end the program or start NOLU.
#include "console/console.h"
#include "platform/dosfs.h"
#include "symptomconv/pivar.h"

namespace pivar {

std::vector<std::string> cfilname;
std::vector<uint8_t> filestatus;
int namesperpage = 0;

namespace {

// By filestatus: not converted, chosen, failed.
constexpr int entrycolour[3] = {37, 33, 31};
constexpr int cursorcolour[3] = {47, 43, 41};

int perrow() {
  return screencols / NAMECELL;
}

void movecursor(int& cursor, int to) {
  drawfileslot(entrycolour[filestatus[size_t(cursor)]], cursor);
  cursor = to;
  highlightfileslot(cursor);
}

}  // namespace

void resetfilelist() {
  cfilname.clear();
  filestatus.clear();
  namesperpage = 0;
}

int buildfilelist() {
  // The search splits the pattern as DOS does: its directory part, then the wildcard.
  std::string pattern = cdir[SOURCEDIR] + "*.KWT";
  std::string wildcard = filenamepart(pattern);
  std::string dir = pattern.substr(0, pattern.size() - wildcard.size());
  for (const plat::DosDirEntry& e : plat::dosfindall(dir, wildcard, false)) {
    cfilname.push_back(dir + e.name);
    filestatus.push_back(NOTCONVERTED);
  }
  if (cfilname.empty()) fatalmessage("cdir:no file name");
  return int(cfilname.size());
}

void printfilename(int k) {
  // A name wider than its cell is cut at a character boundary, so it never runs into the next.
  std::string name = sjiscut(filenamepart(cfilname[size_t(k)]), NAMECELL);
  conprintf("%-15s", name.c_str());
}

void locatefileslot(int k) {
  int w = perrow();
  int slot = k % namesperpage;
  locate((k % w) * NAMECELL + (screencols % NAMECELL) / 2 + 1, slot / w + 2);
}

void drawfileslot(int colour, int k) {
  locatefileslot(k);
  applycolor(colour);
  printfilename(k);
  setcolor(37);
  locatefileslot(k);
}

void highlightfileslot(int k) {
  drawfileslot(cursorcolour[filestatus[size_t(k)]], k);
}

void drawfilepage(int page, int count) {
  clearscreen();
  drawkeybar(screencols);
  drawkeylabel(1, "HELP", screencols);
  drawkeylabel(2, "終了"_sj, screencols);
  drawkeylabel(3, "NOLU", screencols);
  drawkeylabel(5, "前項"_sj, screencols);
  drawkeylabel(6, "次項"_sj, screencols);
  drawkeylabel(10, "選択"_sj, screencols);
  fillbar(screencols, 1, screenrows, 46);
  putcentered("コンバートファイル選択画面"_sj, screenrows, 46);
  for (int k = page * namesperpage; k < (page + 1) * namesperpage && k < count; ++k) {
    applycolor(entrycolour[filestatus[size_t(k)]]);
    locatefileslot(k);
    printfilename(k);
  }
  setcolor(37);
}

int selectfileloop(int pages, int count) {
  int page = 0, cursor = 0;
  int w = perrow();
  for (;;) {
    int first = page * namesperpage, end = first + namesperpage;  // this page's entries
    switch (getkey()) {
      case KEYF1:
        showhelpfile("cfselect.hlp", cdir[HELPDIR].c_str(), 1);
        break;
      case KEYF2:
        quitprogram();
      case KEYF3:
        if (startnolu()) {
          drawfilepage(page, count);
          highlightfileslot(cursor);
        }
        break;
      case KEYF5:
      case KEYPGUP:
        if (page > 0) {
          --page;
          drawfilepage(page, count);
          cursor = page * namesperpage;
          highlightfileslot(cursor);
        }
        break;
      case KEYF6:
      case KEYPGDN:
        if (page < pages - 1) {
          ++page;
          drawfilepage(page, count);
          cursor = page * namesperpage;
          highlightfileslot(cursor);
        }
        break;
      case KEYLEFT:
        if (cursor != first) movecursor(cursor, cursor - 1);
        break;
      case KEYRIGHT:
        if (cursor != count - 1 && cursor != end - 1) movecursor(cursor, cursor + 1);
        break;
      case KEYUP:
        if (cursor - w >= first) movecursor(cursor, cursor - w);
        break;
      case KEYDOWN:
        if (cursor + w < count && cursor + w < end) movecursor(cursor, cursor + w);
        break;
      case KEYRET:
      case KEYF10:
        if (filestatus[size_t(cursor)] == NOTCONVERTED) filestatus[size_t(cursor)] = CHOSEN;
        highlightfileslot(cursor);
        return cursor;
      default:
        break;
    }
  }
}

int selectfile() {
  if (cfilname.empty()) buildfilelist();
  int count = int(cfilname.size());
  int pages = (count - 1) / namesperpage + 1;
  clearscreen();
  drawfilepage(0, count);
  highlightfileslot(0);
  return selectfileloop(pages, count);
}

}  // namespace pivar
