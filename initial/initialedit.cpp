// initial's editing loop: the keys of a line editor on the current field, Return ending a value
// and moving on, ESC saving when every value passes, f.2 leaving without saving.
#include "console/console.h"
#include "initial/initial.h"
#include "platform/dosfs.h"
#include "platform/keys.h"

namespace initial {

namespace {

// The keys getkey gives no code of their own, told apart by the key event: Backspace (8, as Left
// and Ctrl+H) and the grey or keypad Home, End and Delete (0). A keypad key that gives a digit or
// "." with NumLock on keeps its character and is typed.
enum class editing { none, backspace, home, end, del };

editing editingkey(const plat::BiosKey& key) {
  if (key.al == 0x08 && key.ah == plat::SCAN_BS) return editing::backspace;
  if (key.al != 0x00 && key.al != 0xE0) return editing::none;
  switch (key.ah) {
    case plat::SCAN_HOME:
      return editing::home;
    case plat::SCAN_END:
      return editing::end;
    case plat::SCAN_DEL:
      return editing::del;
    default:
      return editing::none;
  }
}

// The byte where the character before col starts.
size_t charbefore(const std::string& v, size_t col) {
  size_t at = 0;
  for (size_t i = 0; i < col; i += sjischarlen(v, i)) at = i;
  return at;
}

// The cursor moved, or the value changed: the field drawn again with the cursor kept in view.
void redraw() {
  field& fd = fields[current];
  first = editwindow(fd.value, first, column, room(fd));
  fd.colour = 37;
  drawfield(current);
}

void locatecursor() {
  const field& fd = fields[current];
  locate(fd.x + int(column - first), fd.y);
}

// A refused value: its message in the field, the cursor at the field's start, where a character
// typed begins a new value. The value holds the cursor until it passes: Up, Down and ESC test it
// again as Return does.
void refuse(const char* text) {
  column = first = 0;
  fresh = true;
  modified = true;
  showerror(fields[current], text);
}

// Entering a field puts the cursor at its start, where a character typed begins a new value;
// a value that fails the "\" rule says so at once.
void enter(int k) {
  int left = current;
  current = k;
  column = first = 0;
  modified = false;
  fresh = true;
  drawfield(left);
  drawfield(current);
  if (!endsinbackslash(fields[current].value)) refuse("入力エラー"_sj);
}

// Ends the current value as Return does: true when it passes.
bool endvalue() {
  field& fd = fields[current];
  if (!endsinbackslash(fd.value)) {
    refuse("入力エラー"_sj);
    return false;
  }
  if (current == HELPFIELD && !plat::dosexists(fd.value + "intro.hlp")) {
    refuse("指定位置にINTRO.HLPがありません"_sj);
    return false;
  }
  column = first = 0;
  fresh = true;
  modified = false;
  fd.colour = 33;
  return true;
}

void typed(int key) {
  field& fd = fields[current];
  if (fresh) {
    fd.value.clear();  // the old value leaves the field
    column = 0;
  }
  fresh = false;
  if (fd.value.size() < size_t(VALUEMAX)) {
    fd.value.insert(column, 1, char(key));
    ++column;
    modified = true;
  }
  redraw();
}

void edited(editing op) {
  std::string& v = fields[current].value;
  switch (op) {
    case editing::backspace:
      if (column > 0) {
        size_t at = charbefore(v, column);
        v.erase(at, column - at);
        column = at;
        modified = true;
      }
      break;
    case editing::del:
      if (column < v.size()) {
        v.erase(column, sjischarlen(v, column));
        modified = true;
      }
      break;
    case editing::home:
      column = 0;
      break;
    case editing::end:
      column = v.size();
      break;
    case editing::none:
      break;
  }
  fresh = false;
  redraw();
}

void moved(int by) {
  const std::string& v = fields[current].value;
  if (by < 0 && column > 0) column = charbefore(v, column);
  if (by > 0 && column < v.size()) column += sjischarlen(v, column);
  fresh = false;
  redraw();
}

// ESC: the value being typed is ended first; then every value must end in "\", and the first
// that does not takes the cursor.
bool leaving() {
  if (modified && !endvalue()) return false;
  for (int k = 0; k < FIELDS; ++k) {
    if (!endsinbackslash(fields[k].value)) {
      enter(k);
      return false;
    }
  }
  return true;
}

}  // namespace

keyresult editkey(const plat::BiosKey& key) {
  editing op = editingkey(key);
  int code = mapbioskey(key.al, key.ah);
  if (op != editing::none) {
    edited(op);
  } else if (valuechar(code)) {
    typed(code);
  } else if (code == KEYLEFT) {
    moved(-1);
  } else if (code == KEYRIGHT) {
    moved(1);
  } else if (code == KEYRET) {
    if (endvalue()) enter((current + 1) % FIELDS);
  } else if (code == KEYDOWN || code == KEYUP) {
    int to = current + (code == KEYDOWN ? 1 : -1);
    if (to >= 0 && to < FIELDS && (!modified || endvalue())) enter(to);
  } else if (code == KEYESC) {
    if (leaving()) return keyresult::save;
  } else if (code == KEYF2) {
    return keyresult::leave;
  }
  return keyresult::goon;
}

bool editfields() {
  for (;;) {
    locatecursor();
    keyresult r = editkey(getbioskey());
    if (r != keyresult::goon) return r == keyresult::save;
  }
}

}  // namespace initial
