// One turn of PIVAR's conversion cycle: a source chosen, its symptom-file path built, the files
// set up, stage 1, and stage 2 with the success screen or the error screen.
#include "console/console.h"
#include "symptomconv/pivar.h"

namespace pivar {

void conversioncycle() {
  int k = selectfile();
  resetconversion();
  conv.sourcepath = cfilname[size_t(k)];
  // Only the file-name part loses its extension, so a "." in a directory name cannot send the
  // symptom file elsewhere.
  if (!replaceextension(cdir[CONVERTEDDIR] + filenamepart(conv.sourcepath), ".QD", conv.outputpath))
    fatalmessage("Null Pointer Access:error");
  int r = prepareconversion();
  if (r == DECLINED) {
    filestatus[size_t(k)] = NOTCONVERTED;
    return;
  }
  if (r == CANNOTOPEN) {
    filestatus[size_t(k)] = FAILED;
    return;
  }
  clearscreen();
  // The error lines start below the key bar that the error screen draws over them.
  locate(1, 2);
  if (convertstage1() > 0) {
    errorscreen(k);
  } else {
    convertstage2();
    successscreen(k);
  }
}

}  // namespace pivar
