// TORVELIS, PIVAR's settings tool: the four directories of cini.dir shown one field a row,
// retyped one at a time, tested, and written back when the user leaves with ESC.
#pragma once
#include <array>
#include <string>

namespace torvelis {

constexpr int FIELDS = 4;     // source, converted, work and help directory, in cini.dir order
constexpr int VALUEMAX = 79;  // bytes of one value; the record's 80th byte keeps its NUL

struct field {
  const char* label;  // UTF-8
  std::string value;
  int x = 1, y = 1;    // where the value starts on the screen
  size_t visible = 0;  // bytes of the value on show (typing in column 0 hides the old rest)
};
extern std::array<field, FIELDS> fields;

// Editing state.
extern int current;  // the field being edited
extern int column;   // the cursor's byte within its value
extern int modified, commit, quit;

// The defaults and a fresh editing state.
void resetsettings();
// cini.dir read over the defaults, per record the bytes up to its first NUL.
void loadsettings();
void drawsettingsscreen();
// The first byte of fd's value on show while the cursor stands at col: a value longer than its
// row scrolls within it.
int windowstart(const field& fd, int col);
// Draws the value of fd as it shows with the cursor at col, in the colour, the rest of the row
// erased.
void drawfield(const field& fd, int col, int colour);
// True when key is a value character that column takes.
bool fitscolumn(int key, int col);
// True when the value's last character is "\".
bool endsinbackslash(const std::string& v);
// One key of the editing loop; true when the loop is to end and the settings be saved.
bool editkey(int key);
void editfields();
void savesettings();

}  // namespace torvelis
