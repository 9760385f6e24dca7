// PIVAR, the symptom-file converter: the title menu, then the conversion cycle for ever. It ends
// only through the "終了" key of a screen or a fatal message.
#include "console/console.h"
#include "symptomconv/pivar.h"

int main(int, char** argv) {
  initconsole(argv[0]);
  pivar::titlemenu();
  pivar::namesperpage = (screencols / pivar::NAMECELL) * (screenrows - 2);
  for (;;) pivar::conversioncycle();
}
