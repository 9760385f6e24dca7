// initial: shows the two directories of ini.dir (or the defaults), lets the user edit them and
// saves both when the user leaves with ESC; f.2 leaves without saving.
#include "console/console.h"
#include "initial/initial.h"
#include "platform/dosfs.h"

int main(int, char** argv) {
  initconsole(argv[0]);
  initial::resetsettings();
  if (!plat::dosexists("ini.dir"))
    putcentered("初期設定ファイルini.dirがないので作成します."_sj, 2, 41);
  else
    initial::loadsettings();
  initial::drawsettingsscreen();
  if (initial::editfields()) initial::savesettings();
  clearscreen();
  quitprogram();
}
