// The real terminal: termios raw mode, SIGWINCH, presenting the virtual screen, reading keys.
#pragma once
#include "keys.h"
#include "vram.h"

namespace plat {

// The one judgement of the output's character set, for the screen and for messages written
// without a terminal: Shift-JIS when the locale's character set is Shift-JIS, else UTF-8.
bool localeshiftjis();
// Standard input and output are a terminal whose TERM is set and not "dumb".
bool ttyusable();
// The terminal's size now.
void ttysize(int& cols, int& rows);
// Raw mode (no echo, no IXON, no signals from keys), keys decoder set up.
void ttyopen();
// Brings the terminal up to date with the virtual screen (and redraws all after a resize).
void ttypresent();
// Waits for one key event; false on end of input or hang-up.
bool ttyreadkey(BiosKey& key);
// Gives the terminal back as it was (before a child, an exec, or the exit) ...
void ttysuspend();
// ... and takes it again afterwards, with a full redraw at the next present.
void ttyresume();

}  // namespace plat
