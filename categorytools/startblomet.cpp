// The hand-over to BLOMET, which builds the category file from the converted file.
#include "categorytools/teskorin.h"
#include "console/console.h"

namespace teskorin {

void startblomet(int keep) {
  // Found by its bare name in the current directory (or beside this program), never by a
  // shell; the console is closed and every stream flushed before the replacement.
  replaceprogram("blomet", {conv.path, keep == 1 ? "1" : "0"});
  fatalmessage("blomet.exe:このファイルがありません."_sj);
}

}  // namespace teskorin
