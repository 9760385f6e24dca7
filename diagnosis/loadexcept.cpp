// The exception list except1.txt: pairs of a specific name and a general name that its name
// ends with but that it is not a case of (蕁麻疹!麻疹), held reversed by characters.
#include <cstdio>
#include <new>

#include "console/console.h"
#include "diagnosis/nolufiles.h"
#include "platform/dosfs.h"

namespace nolu {

std::vector<std::string> except1a;
std::vector<std::string> except1b;
int16_t exceptnum = 0;

void resetexcept() {
  except1a.clear();
  except1b.clear();
  exceptnum = 0;
}

namespace {
// What going on without the pairs can lead to.
void consequences() {
  putcenterednext("このままでプログラムは動作しますが，次の様な事が起こる可能性があります."_sj, 37);
  putcenterednext("例：蕁麻疹が麻疹に属すると判断してしまう."_sj, 37);
}

void storepair(const std::string& specific, const std::string& general) {
  std::string a, b;
  try {
    a = sjisreverse(specific);
  } catch (const std::bad_alloc&) {
    fatalmessage("except1a[j]:領域確保ができません"_sj);
  }
  try {
    b = sjisreverse(general);
  } catch (const std::bad_alloc&) {
    fatalmessage("except1b[j]:領域確保ができません"_sj);
  }
  try {
    except1a.push_back(std::move(a));
    except1b.push_back(std::move(b));
  } catch (const std::bad_alloc&) {
    fatalmessage("except1a[j]:領域確保ができません"_sj);
  }
}
}  // namespace

void loadexcept() {
  if (!plat::dosexists("except1.txt")) {
    conputs("\n");
    putcenterednext("例外設定ファイルexcept1.txtがカレントディレクトリに存在しない"_sj, 31);
    consequences();
    return;
  }
  FILE* f = plat::dosfopen("except1.txt", "rb");
  if (!f) {
    notifyfilemissing("except1.txt");
    conputs("\n");
    consequences();
    return;
  }
  except1a.clear();
  except1b.clear();
  exceptnum = 0;
  std::string specific, general;
  bool bang = false;  // the line has had its "!"
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (c == '\n') continue;
    if (c == '!' && !bang) {
      bang = true;
    } else if (c == '\r') {
      if (bang) storepair(specific, general);
      specific.clear();
      general.clear();
      bang = false;
    } else {
      (bang ? general : specific).push_back(char(c));
    }
  }
  if (std::ferror(f)) fatalreaderror("except1.txt");
  plat::dosfclose(f);
  exceptnum = int16_t(except1a.size() > 32767 ? 32767 : except1a.size());
}

int16_t isexcept(const std::string& specific, const std::string& general) {
  for (size_t i = 0; i < except1a.size() && i < except1b.size(); ++i)
    if (except1b[i] == general && except1a[i] == specific) return 1;
  return 0;
}

}  // namespace nolu
