// TORVELIS: shows the four directories of cini.dir (or the defaults), lets the user retype them
// and saves all four when the user leaves with ESC.
#include "console/console.h"
#include "platform/dosfs.h"
#include "symptomconv/torvelis.h"

int main(int, char** argv) {
  initconsole(argv[0]);
  torvelis::resetsettings();
  if (!plat::dosexists("cini.dir"))
    putcentered("初期設定ファイルcini.dirがないので作成します."_sj, 2, 41);
  else
    torvelis::loadsettings();
  torvelis::drawsettingsscreen();
  torvelis::editfields();
  torvelis::savesettings();
  clearscreen();
  quitprogram();
}
