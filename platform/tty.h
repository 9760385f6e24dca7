// The real terminal: termios raw mode, the signals that touch it, presenting the virtual
// screen, reading keys.
#pragma once
#include <string>

#include "platform/keys.h"
#include "platform/vram.h"

namespace plat {

// The one judgement of the output's character set, for the screen and for messages written
// without a terminal: Shift-JIS when the locale's character set is Shift-JIS, else UTF-8.
bool localeshiftjis();
// Standard input and output are a terminal whose TERM is set and not "dumb".
bool ttyusable();
// The terminal's size now.
void ttysize(int& cols, int& rows);
// The program's mode: raw (no echo, no IXON, no signals from keys), the alternate screen with
// auto-wrap off, the key decoder set up.
void ttyopen();
// Brings the terminal up to date with the virtual screen (and redraws all after a resize, or
// only shows the size it needs while the terminal is smaller than the screen).
void ttypresent();
// The bytes of that notice for a terminal of cols x rows: cleared, one centred line.
std::string resizenotice(int needcols, int needrows, int cols, int rows, bool utf8);
// Waits for one key event; false on end of input or hang-up.
bool ttyreadkey(BiosKey& key);
// Gives the terminal back as it was (before a child, an exec, or the exit): leavescreen false
// keeps the alternate screen for another program of the suite, which takes it over ...
void ttysuspend(bool leavescreen);
// ... and takes it again afterwards, with a full redraw at the next present.
void ttyresume();
// The child program being waited for (0: none): a signal that ends this program ends it first.
void ttywaitingfor(int pid);
// Writes to standard error; held while the terminal shows the program's screen, and written
// when the terminal is given back.
void ttymessage(const std::string& text);

}  // namespace plat
