// The start state of all NOLU's tables together: each file that holds tables resets its own.
#include "diagnosis/diagtables.h"
#include "diagnosis/nolu.h"
#include "diagnosis/nolufiles.h"
#include "diagnosis/search.h"
#include "diagnosis/voro.h"

namespace nolu {

void resetstate() {
  resetsettings();
  resetexcept();
  resetfilelist();
  resetfileselect();
  resetslots();
  resetfileget2();
  resetdissign();
  resetsymptomfile();
  resetlayout();
  resetdiagtables();
  resetcategories();
  resetcategoryindex();
  resetdisnames();
  resetsep();
  resetvotes();
  resetaidiax();
}

}  // namespace nolu
