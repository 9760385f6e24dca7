// Console start-up and shutdown, the fatal and notice message screens, and the printer stream.
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "console/console.h"
#include "platform/ansisys.h"
#include "platform/dosfs.h"
#include "platform/printer.h"
#include "platform/session.h"
#include "platform/vram.h"

int16_t screencols = 80;
int16_t screenrows = 25;
uint16_t screenbytes = 80 * 25 * 2;

ScreenBuffer buff{"buff", false, {}}, buff2{"buff2", false, {}}, buff3{"buff3", false, {}},
    buff4{"buff4", false, {}};

plat::PrinterStream* printerstream = nullptr;
int16_t printeroff = 1;

const char* const keyprompt = "何かのキーを押して下さい."_sj;

namespace {
bool g_open = false;
std::unique_ptr<plat::PrinterStream> g_printer;

void obtain(ScreenBuffer& buf) {
  try {
    buf.saves.clear();
    buf.saves.reserve(2);
    buf.obtained = true;
  } catch (const std::bad_alloc&) {
    fatalnomemory(buf.name);
  }
}

void release(ScreenBuffer& buf) {
  buf.saves.clear();
  buf.saves.shrink_to_fit();
  buf.obtained = false;
}

[[noreturn]] void endfatal() {
  closeconsole();
  plat::exitprogram(1);
}

void waitanykey() {
  getkey();
}

// The notice over the saved screen when the printer cannot take a printout; the printer then
// counts as off.
void cantopenprinter() {
  savescreen(buff2);
  clearscreen();
  putcentered("   Can't open printer", screenrows / 3, 41);
  conputs("\n");
  putcenterednext(keyprompt, 37);
  setcolor(37);
  waitanykey();
  restorescreen(buff2);
  printeroff = 1;
}

// Closes the printer stream; false when its printout was lost.
bool endprintout() {
  bool ok = true;
  if (g_printer) {
    ok = g_printer->close();
    g_printer.reset();
  }
  printerstream = nullptr;
  return ok;
}

// Room kept back so that the message about an exhausted heap can still be drawn.
std::unique_ptr<char[]> g_reserve;

// An exception that no routine catches (an exhausted heap above all) ends the program through
// the suite's own fatal screen instead of an abort.
[[noreturn]] void unhandled() {
  g_reserve.reset();
  const char* msg = "内部エラーが発生しました."_sj;
  try {
    if (std::exception_ptr e = std::current_exception()) std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
    msg = "heap:領域確保ができません"_sj;
  } catch (...) {
  }
  fatalmessage(msg);
}
}  // namespace

void initconsole(const char* argv0) {
  if (!plat::sessionactive()) plat::sessionstart(argv0, plat::sessionenv());
  if (!g_reserve) g_reserve.reset(new (std::nothrow) char[256 * 1024]);
  std::set_terminate(unhandled);
  // The literals of the fatal screens are converted now, while memory is certain.
  (void)"heap:領域確保ができません"_sj;
  (void)"内部エラーが発生しました."_sj;
  if (!plat::ansiinstalled()) {
    plat::writestdout("\n\n"_sj + std::string("  ANSI.SYSをインストールしてください.  "_sj) + "\n");
    plat::tellhost(plat::ansirefusal());
    plat::exitprogram(1);
  }
  plat::ansireset();
  if (!plat::videomodeok()) {
    plat::tellhost(plat::videomoderefusal());
    // The geometry is not known yet at this point: the margins are 0.
    screencols = 0;
    fatalmessage("ビデオモードを03hか70hに切り替えて使用してください."_sj);
  }
  screencols = int16_t(plat::sessioncols());
  screenrows = int16_t(plat::sessionrows());
  screenbytes = uint16_t(size_t(screencols) * screenrows * 2);
  conputs("\x1b[=7h");
  obtain(buff);
  obtain(buff2);
  obtain(buff3);
  g_open = true;
  setcolor(37);
  clearscreen();
}

void closeconsole() {
  endprintout();
  plat::dosfcloseall();
  if (g_open) {
    release(buff);
    release(buff2);
    release(buff3);
    g_open = false;
  }
  setcolor(37);
  clearscreen();
}

void quitprogram() {
  closeconsole();
  plat::exitprogram(0);
}

void fatalmessage(const char* msg) {
  putcenterednext(msg, 41);
  putcenterednext(keyprompt, 41);
  waitanykey();
  endfatal();
}

namespace {
[[noreturn]] void fatalnamed(const char* name, const char* text) {
  putcenteredlead(name, int(std::strlen(text)), screenrows / 3, 41);
  conputs(text);
  putcenterednext(keyprompt, 41);
  waitanykey();
  endfatal();
}
}  // namespace

void fatalreaderror(const char* name) {
  fatalnamed(name, "の読み出しエラーが発生しました."_sj);
}

void fatalfilemissing(const char* name) {
  fatalnamed(name, "このファイルが指定ディレクトリに無いかもしくはオープンできません."_sj);
}

void fatalnomemory(const char* name) {
  fatalmessage((std::string(name) + ":領域確保ができません"_sj).c_str());
}

void fataloverflow(const char* name, const char* limit) {
  fatalmessage((std::string(name) + ":" + limit + " over flow").c_str());
}

void notifyfilemissing(const char* name) {
  int x, y;
  getcursor(x, y);
  buff4.obtained = true;
  savescreen(buff4);
  clearscreen();
  locate(1, screenrows / 3);
  const char* text = "このファイルが指定ディレクトリに無いかもしくはオープンできません."_sj;
  int n = int(std::strlen(name)) + 1 + int(std::strlen(text));
  cursorright((screencols - n) / 2);
  setcolor(41);
  conprintf("%s:%s\n", name, text);
  putcenterednext(keyprompt, 37);
  waitanykey();
  restorescreen(buff4);
  buff4.obtained = false;
  locate(x, y);
}

void openprinter() {
  uint8_t status = plat::biosprinterstatus();
  bool notbusy = status & 0x80;
  bool error = status & 0x08;
  if (notbusy && error) {
    printeroff = 1;
  } else if (notbusy) {
    printeroff = 0;
  } else if (error) {
    status = plat::biosprinterinit();
    printeroff = ((status & 0x80) && !(status & 0x08)) ? 0 : 1;
  }
  if (printeroff != 0) return;
  prnclose();
  g_printer = plat::openprn();
  if (!g_printer) {
    cantopenprinter();
    return;
  }
  printerstream = g_printer.get();
  printeroff = 0;
}

void prnputc(int ch) {
  if (!printerstream) return;
  if (ch == '\t') printerstream->put(' ');
  printerstream->put(uint8_t(ch));
}

void prnputs(const char* s) {
  for (; *s; ++s) prnputc(uint8_t(*s));
}

void prnprintf(const char* fmt, ...) {
  if (!printerstream) return;
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  if (n > 0) {
    std::string text(size_t(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), fmt, ap2);
    for (int i = 0; i < n; ++i) printerstream->put(uint8_t(text[size_t(i)]));
  }
  va_end(ap2);
}

void prnformfeed() {
  prnputc(12);
}

void prnclose() {
  // A printout that could not be handed over (its command failed) is reported as a printer
  // that cannot be opened, rather than lost without a word.
  if (endprintout()) return;
  int x, y;
  getcursor(x, y);
  cantopenprinter();
  locate(x, y);
}
