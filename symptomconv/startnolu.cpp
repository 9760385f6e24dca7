// NOLU started in PIVAR's place from the selection screen.
#include "console/console.h"
#include "symptomconv/pivar.h"

namespace pivar {

bool startnolu() {
  if (!programexists("nolu.exe")) {
    notifyfilemissing("nolu.exe");
    return false;
  }
  replaceprogram("nolu.exe", {});
  // Still here: the replacement failed after the console was closed for it. Open it again, say
  // so, and let the selection screen go on.
  initconsole();
  notifyfilemissing("nolu.exe");
  return true;
}

}  // namespace pivar
