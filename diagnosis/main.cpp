// NOLU, the diagnosis program: the title screen, the listing of the symptom-file tree, and the
// loop of file selection, item selection, the prompt and the diagnosis.
#include "console/console.h"
#include "diagnosis/nolu.h"
#include "diagnosis/nolufiles.h"
#include "platform/session.h"

using namespace nolu;

int main(int argc, char** argv) {
  plat::sessionstart(argc > 0 ? argv[0] : nullptr);
  initconsole();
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
