// Placeholder until the diagnosis and results screen are in.
#include "nolu.h"

void diagnoseandshow(int) {}
