// TORVELIS: shows the four directories of cini.dir (or the defaults), lets the user retype them
// and saves all four when the user leaves with ESC.
#include "console/console.h"
#include "platform/dosfs.h"
#include "platform/session.h"
#include "symptomconv/torvelis.h"

int main(int argc, char** argv) {
  plat::sessionstart(argc > 0 ? argv[0] : nullptr);
  initconsole();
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
