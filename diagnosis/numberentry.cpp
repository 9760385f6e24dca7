// The list-number field of the result dialogs.
#include <string>

#include "console/console.h"
#include "diagnosis/resultscreen.h"

namespace nolu {

void clearfield(int x, int y) {
  locate(x, y);
  cleareol();
  locate(x, y);
}

int numberentry(int count) {
  int x, y;
  getcursor(x, y);
  std::string digits;
  for (;;) {
    int key = getkey();
    if (key >= '0' && key <= '9') {
      conputc(key);
      digits.push_back(char(key));
      if (digits.size() > 3) {
        clearfield(x, y);
        digits.clear();
      }
    } else if (key == KEYRET && !digits.empty()) {
      int n = std::stoi(digits);
      if (n < count) return n;
      clearfield(x, y);
      digits.clear();
    } else if (key == KEYESC) {
      return -1;
    }
  }
}

// Waits for ESC or Return, the end of every dialog that has shown its answer.
void waitescorreturn() {
  for (;;) {
    int key = getkey();
    if (key == KEYESC || key == KEYRET) return;
  }
}

}  // namespace nolu
