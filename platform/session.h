// One program's session with the platform: headless or terminal, the start-up checks, the
// key wait, handing the console to a child, and the exit through one replaceable seam.
#pragma once
#include <functional>
#include <string>

#include "platform/keys.h"

namespace plat {

// The settings of a session: programs take them from the environment, in-process tests give
// them directly.
struct SessionOptions {
  std::string keyfile{};     // DOSCON_KEYS: headless mode when not empty
  std::string screenfile{};  // DOSCON_SCREEN
  std::string size{};        // DOSCON_SIZE, COLSxROWS; empty for 80x25
  std::string statefile{};   // DOSCON_SESSION: the state handed over by the parent program
};
// The session settings of the environment; the one place they are read.
SessionOptions sessionenv();
// Decides headless (a key file given) or terminal and sets up the screen; argv0 names the
// running program (its directory is searched for the programs it starts). Call once, first.
void sessionstart(const char* argv0, const SessionOptions& options);
bool sessionactive();
bool headless();
// The ANSI.SYS installation check: a usable terminal, or headless mode.
bool ansiinstalled();
// The video-mode check: at least 40 x 12.
bool videomodeok();
// Why a check failed, in English, naming what a Linux user can change.
std::string ansirefusal();
std::string videomoderefusal();
// One line on standard error, "program: text" (held while the terminal shows the program).
void tellhost(const std::string& text);
// Screen geometry of the run (fixed at start-up).
int sessioncols();
int sessionrows();

// Writes Shift-JIS text straight to the real standard output (in the locale's character set):
// for the few messages that must reach a user when there is no usable console.
void writestdout(const std::string& sjis);

// Waits for a key event; the screen is presented (or a frame written) first. False at end of
// input or hang-up (in headless mode the tokens running out ends the program with status 3).
bool waitkey(BiosKey& key);
// Brings the terminal up to date now (progress lines of long steps).
void present();

// Around a child program or an exec: give the console away and take it back. A program of the
// suite (suiteprogram) takes the alternate screen over; anything else gets the user's screen.
void suspendconsole(bool suiteprogram);
void resumeconsole();
// The child program being waited for (0: none), ended first by a signal that ends this one.
void waitingfor(int pid);
// Environment additions that carry the headless session over to a child.
void sessionhandover();
void sessiontakeback();

// Ends the program: the last frame, the terminal restored, exit with status. Tests replace the
// seam to catch the end without leaving the test process.
[[noreturn]] void exitprogram(int status);
using ExitHook = std::function<void(int status)>;
void setexithook(ExitHook hook);  // the hook must not return (throw or exit)

}  // namespace plat
