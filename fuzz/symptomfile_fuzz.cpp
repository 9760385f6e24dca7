// The symptom-file reader, the item layout and the first draw of the item screen on an
// arbitrary file (the key wait that follows ends the run).
#include <cstddef>
#include <cstdint>

#include "diagnosis/nolufiles.h"
#include "fuzz/fuzzsession.h"

using namespace nolu;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::workdir();
  fuzz::putfile("F.QD", data, size);
  fuzz::run([] {
    filname[0] = "F.QD";
    maxselsign = 1;
    rsignno[0] = 0;
    signno[0] = 0;
    itemselectscreen(0);
  });
  releasesymptomfile();
  return 0;
}
