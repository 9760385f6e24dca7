// The console library linked into every program: cursor, colours, the label and status bars,
// centred messages, keys, screen save and restore, start-up and the message screens, the
// printer stream, console output, and starting other programs.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/sjis.h"
#include "platform/process.h"

namespace plat {
class PrinterStream;
struct BiosKey;
}  // namespace plat

// Key codes returned by getkey.
enum : int {
  KEYF1 = 1,
  KEYF2 = 2,
  KEYF3 = 17,
  KEYF4 = 4,
  KEYF5 = 5,
  KEYF6 = 6,
  KEYF7 = 18,
  KEYF8 = 20,
  KEYF9 = 21,
  KEYF10 = 22,
  KEYUP = 11,
  KEYDOWN = 10,
  KEYLEFT = 8,
  KEYRIGHT = 12,
  KEYPGUP = 23,
  KEYPGDN = 24,
  KEYRET = 13,
  KEYESC = 27,
  KEYSPACE = 32,
};

// Colour roles shared by every screen.
enum : int {
  COLNORMAL = 37,  // normal text
  COLERROR = 41,   // fatal messages and notices
  COLBAR = 46,     // label bar and status bar
};

// Screen geometry, set once by initconsole.
extern int16_t screencols;
extern int16_t screenrows;
extern uint16_t screenbytes;

// A named screen buffer. Every save takes its own snapshot and the restore takes back the latest,
// so nested saves into one buffer never overwrite each other.
struct ScreenBuffer {
  const char* name;
  bool obtained = false;
  std::vector<std::vector<uint8_t>> saves;
};
extern ScreenBuffer buff, buff2, buff3, buff4;

extern plat::PrinterStream* printerstream;  // the open "PRN" stream, or null
extern int16_t printeroff;                  // 1 while the printer is not usable

// --- Console output (standard output through the ANSI.SYS driver) ---
// Text mode: every LF goes out as CR LF.
void conputs(const char* s);
void conputs(const std::string& s);
void conputc(int ch);
void conprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Raw: bytes unchanged (file text shown as it stands).
void conwrite(const char* p, size_t n);
// Brings the terminal up to date during a long step (progress lines).
void conflush();

// --- Screen, colours, cursor and keys ---
void locate(int x, int y);
void getcursor(int& x, int& y);
void setcolor(int colour);
void applycolor(int colour);
void clearscreen();
void cleareol();
void cursorright(int n);
void cursorleft(int n);
void setbold();
void fillbar(int width, int x, int y, int colour);
void scrollup(int lines, int left, int top, int right, int bottom);
void scrolldown(int lines, int left, int top, int right, int bottom);
int getkey();
// The key event getkey maps, its character byte and scan code ("platform/keys.h"): for a line
// editor that must tell apart keys to which getkey gives one code (Backspace and Left are both 8)
// or none (Home, End and Delete give 0).
plat::BiosKey getbioskey();
void drawkeybar(int width);
void drawkeylabel(int n, const char* text, int width);
// Margin of a centred block of n bytes.
int centremargin(int n);
void putcentered(const char* s, int row, int colour);
void putcenterednext(const char* s, int colour);
void putcenteredlead(const char* s, int extra, int row, int colour);
void putcenteredtail(const char* s, int extra, int row, int colour);
void savescreen(ScreenBuffer& buf);
void restorescreen(ScreenBuffer& buf);
// The key mapping of getkey on one BIOS key event (character byte, scan code).
int mapbioskey(uint8_t al, uint8_t ah);

// --- Start-up, shutdown and message screens ---
extern const char* const keyprompt;  // "何かのキーを押して下さい."
// The session is started here from the environment's settings unless one is open already (an
// in-process test starts its own); argv0 names the running program, whose directory is searched
// for the programs it starts.
void initconsole(const char* argv0 = nullptr);
void closeconsole();
[[noreturn]] void quitprogram();
[[noreturn]] void fatalmessage(const char* msg);
[[noreturn]] void fatalreaderror(const char* name);
[[noreturn]] void fatalfilemissing(const char* name);
void notifyfilemissing(const char* name);
// "name:領域確保ができません" and "name:LIMIT over flow", the suite's two standard fatal texts.
[[noreturn]] void fatalnomemory(const char* name);
[[noreturn]] void fataloverflow(const char* name, const char* limit);

// --- Printer ---
void openprinter();
void prnputc(int ch);
void prnputs(const char* s);
void prnprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));  // no TAB rule
void prnformfeed();
void prnclose();

// --- Other programs ---
// True when the program file for a DOS name ("pivar.exe") can be found.
bool programexists(const char* dosname);
// closeconsole, flush, and replace this program; returns only when that failed, with the reason
// (the console is then closed: the caller opens it again with initconsole if it goes on).
plat::StartFailure replaceprogram(const char* dosname, const std::vector<std::string>& args);
// Tells the user why a waited-for program could not be started; called on the cleared screen,
// before the saved screen comes back.
using StartReport = void (*)(plat::StartFailure why);
// Runs a program and waits: cursor and screen saved in buff, screen cleared, streams flushed;
// afterwards setbold, buff restored and the cursor put back. StartFailure::None when it ran.
plat::StartFailure runwaited(const char* dosname, const std::vector<std::string>& args,
                             StartReport report = nullptr);
// The same for the DOS command interpreter.
plat::StartFailure runshell(StartReport report = nullptr);

// --- Text-file viewer ---
int32_t measureviewfile(const char* path);
void viewtextfile(const char* path, int mark);
void showhelpfile(const char* name, const char* dir, int bufno);
// viewtextfile over the screen saved in buf: the cursor and the screen come back afterwards.
void viewsavedfile(const char* path, int mark, ScreenBuffer& buf);
void drawviewerkeys();
void drawviewerstatus(long size, const char* path);
