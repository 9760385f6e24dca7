// Placeholder until the category diagnosis is in: no category result.
#include "nolu.h"

int aidiagnose(int) { return 0; }
