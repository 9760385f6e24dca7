// NOLU, the diagnosis program: the title screen, the listing of the symptom-file tree, and the
// loop of file selection, item selection, the prompt and the diagnosis.
#include "console/console.h"
#include "diagnosis/nolu.h"
#include "diagnosis/nolufiles.h"

using namespace nolu;

int main(int, char** argv) {
  initconsole(argv[0]);
  titlescreen();
  int16_t entrycount = fileget();
  curdir = symptomroot;
  int16_t now = 0;
  for (;;) {
    int16_t fno = fselect(&now);
    if (fno == -1) continue;
    if (fno == -2) {
      clearselection();
      continue;
    }
    if (fno >= FIL) fatalmessage("signno[fno]:FIL over flow");
    selectslot(fno);
    if (now == 1) {
      diagnoseandshow(entrycount);
      continue;
    }
    if (itemselectscreen(fno) == -1) continue;
    if (diagnoseprompt() == 1) diagnoseandshow(entrycount);
  }
}
