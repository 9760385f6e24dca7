// initial, the settings program NOLU starts from its title screen: the two directories of ini.dir
// (the symptom-file root and the help directory) shown one field a row, edited, tested, and
// written back when the user leaves with ESC.
#pragma once
#include <cstddef>
#include <string>

namespace plat {
struct BiosKey;
}

namespace initial {

constexpr int FIELDS = 2;     // the symptom-file root and the help directory, in ini.dir order
constexpr int HELPFIELD = 1;  // the field whose directory must hold intro.hlp
constexpr int VALUEMAX = 79;  // bytes of one value; the record's 80th byte keeps its NUL

struct field {
  const char* label;  // UTF-8
  std::string value;
  int x = 1, y = 1;  // where the value starts on the screen
  int colour = 37;   // of the value at rest: 33 once Return has accepted it
};
extern field fields[FIELDS];

// Editing state of the current field.
extern int current;
extern size_t column;  // the cursor's byte within the value (0 to its length)
extern size_t first;   // the first byte of the value on show
extern bool modified;  // changed or refused: tested again before the cursor leaves the field
extern bool fresh;     // a character typed now starts a new value (the field was just entered)

// The defaults and a fresh editing state.
void resetsettings();
// ini.dir read over the defaults, per record the bytes up to its first NUL.
void loadsettings();
void savesettings();
// True when key is a character a value may hold.
bool valuechar(int key);
// True when the value's last character is "\" and it fits a record.
bool endsinbackslash(const std::string& v);

void drawsettingsscreen();
// Columns a value may use on its row: up to the last column but one, so it never wraps.
int room(const field& fd);
// The first byte shown of a value whose field is room columns wide: with the cursor at column,
// the window that was at first moved only as far as the cursor needs (and no farther left than
// the value needs); with no cursor (the field at rest), the value's tail, so its closing "\" shows.
size_t editwindow(const std::string& v, size_t first, size_t column, int room);
size_t restwindow(const std::string& v, int room);
// Draws a field: the current one as edited, any other at rest.
void drawfield(int k);
void showerror(const field& fd, const char* text);

// What a key came to.
enum class keyresult { goon, save, leave };
keyresult editkey(const plat::BiosKey& key);
// The editing loop; true when the settings are to be saved, false when the user left without.
bool editfields();

}  // namespace initial
