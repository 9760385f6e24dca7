// Console output: text-mode and raw writes to the ANSI.SYS interpreter, written through at once
// so the cells are current before every BIOS call.
#include <cstdio>
#include <cstring>
#include <string>

#include "console/console.h"
#include "platform/ansisys.h"
#include "platform/session.h"

void conputs(const char* s) {
  plat::ansitext(s, std::strlen(s));
}
void conputs(const std::string& s) {
  plat::ansitext(s.data(), s.size());
}

void conputc(int ch) {
  char c = char(ch);
  plat::ansitext(&c, 1);
}

void conprintf(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  va_list ap2;
  va_copy(ap2, ap);
  char small[512];
  int n = std::vsnprintf(small, sizeof small, fmt, ap);
  va_end(ap);
  if (n < 0) {
    va_end(ap2);
    return;
  }
  if (size_t(n) < sizeof small) {
    plat::ansitext(small, size_t(n));
  } else {
    std::string big(size_t(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), fmt, ap2);
    plat::ansitext(big.data(), size_t(n));
  }
  va_end(ap2);
}

void conwrite(const char* p, size_t n) {
  plat::ansiwrite(p, n);
}

void conflush() {
  plat::present();
}
