// The item selection screen ("症状項目選択画面"): the items of one symptom file with their disease
// lists hidden, paged and scrolled, marked affirmative (Return) or negative (Space).
#include <cstring>
#include <string>

#include "console/console.h"
#include "diagnosis/nolufiles.h"

namespace nolu {

namespace {

// The item area runs from row 2 to areabottom(), above the title bar on the bottom row. A 25-row
// screen gives 23 rows, 2 to 24.
int arearows() {
  return screenrows - 2;
}
int areabottom() {
  return screenrows - 1;
}

// Whether item 1 starts inside the item area with the preamble drawn above it.
bool preamblefits() {
  // Item 1 would start at row 2 + itemrow[1]. With 25 rows, an offset of 22 still puts it on row
  // 24, the last of the area.
  return itemrow[1] < screenrows - 2;
}

void reprintmark(int slot, int colour) {
  itemtext(slot, curitem);
  locate(curx, cury);
  printitemtext(colour);
}

// The whole key-loop state of one visit.
struct ItemScreen {
  // top is the first item of the area, 0 for the preamble, and last is the last one shown whole.
  // last falls below top when the top item itself is cut.
  int slot, fno, n, top, last;

  // Draws from item t at row 2; t becomes the top item and the current one (item 1 for the
  // preamble).
  void redrawfrom(int t) {
    top = t;
    rowbase = 0;
    last = redrawitems(slot, top, 2);
    gotoitem(top == 0 ? 1 : top, top);
    highlightitem(slot);
  }

  // Moves the highlight if the next item is in view, else scrolls by the missing rows, else
  // redraws.
  void nextitem() {
    if (curitem >= n) return;
    if (curitem < last) {
      unhighlightitem(slot);
      gotoitem(curitem + 1, top);
      highlightitem(slot);
      return;
    }
    // A current item cut at the bottom counts as the last one: the scroll below brings the
    // rest of it into view with the next item, or it is drawn again from row 2.
    bool cut = curitem > last;
    if (cut) last = curitem;
    int next = last + 1;
    // cury belongs to last here, so this is how far the next item's final row passes the area.
    // With 25 rows, cury 22, a two-row last and a three-row next, it ends on row 26 and need is 2.
    int need = (cury + itemrow[next] - itemrow[last] + itemrows[next] - 1) - areabottom();
    if (need <= 0) {
      unhighlightitem(slot);
      last = next;
      gotoitem(next, top);
      highlightitem(slot);
      return;
    }
    // Scrolling is possible while the current item stays at row 2 or below.
    if (cury - 2 >= need) {
      unhighlightitem(slot);
      scrollup(need, 0, 1, screencols - 1, screenrows - 2);
      last = drawitems(slot, last, cury - need, -1);
      selecttitle();
      // Finds the earliest item from which everything up to last fits. The rows left over above it
      // go to rowbase: four items of five rows in 23 rows leave 3, showing the tail of what came
      // before.
      int t = last;
      for (int j = last - 1; j >= 1; --j) {
        if (itemrows[last] + itemrow[last] - itemrow[j] <= arearows())
          t = j;
        else
          break;
      }
      top = t;
      rowbase = int16_t(arearows() - (itemrow[last] + itemrows[last] - itemrow[top]));
      gotoitem(last, top);
      highlightitem(slot);
    } else if (cut && cury > 2) {
      // A cut item already at row 2 would be drawn the same again, so that case goes on to the
      // next item.
      redrawfrom(curitem);
    } else {
      redrawfrom(next);
    }
  }

  void previtem() {
    if (curitem <= 1 && top == 0) return;
    if (curitem > top && curitem > 1) {
      unhighlightitem(slot);
      gotoitem(curitem - 1, top);
      highlightitem(slot);
      return;
    }
    if (top < 1) return;
    int t = top - 1;
    if (t == 0 && !preamblefits()) {
      // The preamble is never shown when it does not leave item 1 inside the area.
      if (rowbase > 0) redrawfrom(1);
      return;
    }
    // The tail of item t already on screen is rowbase rows high, so a five-row item with 3 rows
    // showing needs a scroll of 2.
    int need = itemrow[top] - itemrow[t] - rowbase;
    if (need > 0 && need <= screenrows - 3) {
      unhighlightitem(slot);
      scrolldown(need, 0, 1, screencols - 1, screenrows - 2);
      top = t;
      // The rows below were moved, not redrawn, so last is worked out from the layout.
      last = t;
      for (int j = t + 1; j <= n && j < MAXLINE; ++j) {
        if (itemrows[j] + itemrow[j] - itemrow[t] <= arearows())
          last = j;
        else
          break;
      }
      drawitems(slot, t, 2, t + 1);
      selecttitle();
      rowbase = 0;
      gotoitem(t == 0 ? 1 : t, top);
      highlightitem(slot);
    } else {
      redrawfrom(t);
    }
  }

  void firstpage() {
    if (top == 0) return;
    redrawfrom(preamblefits() ? 0 : 1);
  }

  void nextpage() {
    if (last >= n) return;
    if (last < top) {  // the top item is cut: the page after it starts with the next item
      if (top < n) redrawfrom(top + 1);
      return;
    }
    // The old last item is repeated at the top and the highlight goes to the one after it. If that
    // one does not fit whole, the page starts with it instead, so paging always advances.
    int old = last;
    top = old;
    rowbase = 0;
    int shown = redrawitems(slot, old, 2);
    if (shown > old) {
      last = shown;
      gotoitem(old + 1, top);
      highlightitem(slot);
    } else {
      redrawfrom(old + 1);
    }
  }

  void prevpage() {
    if (top == 0) return;
    // Goes back as far as the old top item can still start inside the area. With 25 rows, rowbase
    // 0 and five-row items, top 10 gives 6, and item 10 starts on row 22.
    int row = 2 + rowbase;
    int room = areabottom() - row;
    int j = top;
    while (j - 1 >= 0 && itemrow[top] - itemrow[j - 1] <= room) --j;
    // An item taller than the room is still stepped back to.
    if (j == top) j = top - 1;
    if (j == 0 && !preamblefits()) j = 1;
    redrawfrom(j);
  }
};

}  // namespace

void selectkeys() {
  drawkeybar(screencols);
  // The labels stand in the order of the F1 to F10 cases in selectitems.
  static const char* const labels[10] = {"HELP",    "終了"_sj, "初項"_sj, "前項"_sj, "次項"_sj,
                                         "次行"_sj, "前行"_sj, "origL",   "origF",   "次進"_sj};
  for (int n = 0; n < 10; ++n) drawkeylabel(n + 1, labels[n], screencols);
}

void selecttitle() {
  fillbar(screencols, 1, screenrows, 46);
  putcentered("症状項目選択画面"_sj, screenrows, 46);
}

int16_t redrawitems(int slot, int first, int row) {
  clearscreen();
  int16_t last = drawitems(slot, first, row, -1);
  selectkeys();
  selecttitle();
  return last;
}

// Shows item k, counted from 0, with its disease list. The caller saves and restores the screen
// around it.
void showorigline(int slot, int k) {
  std::string text;
  if (slot >= 0 && slot < SELFIL && k >= 0 && k < MAXLINE) {
    size_t pos = itempos[slot][k];
    if (pos < pno.size()) {
      size_t close = pno.find(')', pos);
      size_t next = pno.find('#', pos + 1);
      size_t end = close == std::string::npos ? pno.size() : close + 1;
      // A list left open must not run into the next item: "#abc(d#e)" gives "#abc(d".
      if (next != std::string::npos && next < end) end = next;
      text = pno.substr(pos, end - pos);
    }
  }
  text = sjiscut(text, ORIGLINE - 1);
  for (char& c : text)
    if ((uint8_t(c) < 0x20 && c != '\r' && c != '\n') || c == 0x7F) c = ' ';
  int r = screenrows / 3;
  int len = int(text.size());
  fillbar(screencols, 1, r, 42);
  if (len < screencols) {
    fillbar(screencols, 1, r + 1, 42);
    fillbar(screencols, 1, r + 2, 42);
    putcentered(text.c_str(), r + 1, 42);
  } else {
    // 200 bytes on 80 columns fill three rows, and the band adds a blank fourth.
    for (int y = r + 1; y <= r + 1 + len / screencols + 1 && y <= screenrows; ++y)
      fillbar(screencols, 1, y, 42);
    locate(1, r + 1);
    setcolor(42);
    conwrite(text.data(), text.size());
  }
  locate(screencols, screenrows);
  setcolor(46);
  for (;;) {
    int key = getkey();
    if (key == KEYESC || key == KEYRET) break;
  }
  setcolor(37);
}

void selectitems(int fno, int n, int top, int last) {
  ItemScreen s{signno[fno], fno, n, top, last};
  for (;;) {
    locate(curx, cury);
    int key = getkey();
    // Taken anew for each key because curitem moves; marks count from 0, items from 1.
    uint8_t& mark = itemmark[s.slot][curitem > 1 ? curitem - 1 : 0];
    switch (key) {
      case KEYF1:
        showhelpfile("select.hlp", helpdir.c_str(), 1);
        break;
      case KEYF2:
        quitprogram();
      case KEYF3:
        s.firstpage();
        break;
      case KEYF4:
      case KEYPGUP:
        s.prevpage();
        break;
      case KEYF5:
      case KEYPGDN:
        s.nextpage();
        break;
      case KEYF6:
      case KEYDOWN:
      case KEYRIGHT:
        s.nextitem();
        break;
      case KEYF7:
      case KEYUP:
      case KEYLEFT:
        s.previtem();
        break;
      case KEYF8:
      case KEYF9: {
        int x, y;
        getcursor(x, y);
        savescreen(buff);
        if (key == KEYF8)
          showorigline(s.slot, curitem - 1);
        else
          viewtextfile(filname[fno].c_str(), -1);
        restorescreen(buff);
        locate(x, y);
        break;
      }
      case KEYF10:
      case KEYESC:
        return;
      case KEYRET:
        // Return also turns a negative mark affirmative; a second Return clears it. Space mirrors
        // this.
        if (mark != MARKYES) {
          mark = MARKYES;
          reprintmark(s.slot, 33);
        } else {
          mark = MARKNONE;
          reprintmark(s.slot, 47);
        }
        break;
      case KEYSPACE:
        if (mark != MARKNO) {
          mark = MARKNO;
          reprintmark(s.slot, 34);
        } else {
          mark = MARKNONE;
          reprintmark(s.slot, 47);
        }
        break;
      default:
        break;
    }
  }
}

int16_t itemselectscreen(int fno) {
  int slot = signno[fno];
  int16_t n = readsymptomfile(fno);
  if (n <= 0) {
    if (n == 0) releasesymptomfile();
    return -1;
  }
  // Must come before preamblefits(), which reads the row offsets. The text stays loaded until the
  // key loop ends, since showorigline reads it.
  layoutitems();
  int top = preamblefits() ? 0 : 1;
  int last = redrawitems(slot, top, 2);
  rowbase = 0;
  gotoitem(1, top);
  highlightitem(slot);
  locate(curx, cury);
  selectitems(fno, n, top, last);
  releasesymptomfile();
  return 1;
}

}  // namespace nolu
