// GANTRIX: converts a Shift-JIS text for the character repertoire of IBM DOS/V, 98 MS-DOS or
// Windows 3.x. Command line: the text, the converted file, the work directory.
#include <string>
#include <vector>

#include "codeconv/gantrix.h"
#include "console/console.h"
#include "platform/dosfs.h"

using namespace gantrix;

int main(int argc, char** argv) {
  initconsole(argv[0]);
  putcentered("98DOS<-->IBM DOS/V テキストコンバーター"_sj, 1, 37);
  if (argc < 2) showcodeusage();
  openfiles(std::vector<std::string>(argv + 1, argv + argc));
  askunify();
  if (blankpass() == 0) {
    closequietly(temp2stream);
    plat::dosremove(temp2path);
    dropoutput();
    fatalmessage("引数１にﾃｷｽﾄﾌｧｲﾙを指定してください."_sj);
  }
  countpass();
  if (commoncodes())
    commontext();
  else
    countsscreen();
  endscreen();
}
