// The diagnosis tables, rebuilt by every diagnosis.
#include "diagnosis/diagtables.h"

namespace nolu {

linerecord getline[SELLIN];

int16_t linenum = 0;
int16_t negnum = 0;
entryrecord dis2[DISEASE];
int16_t dis2num = 0;
candidaterecord dis[DISEASE];
int16_t disnum = 0;
int16_t rankorder[DISEASE];

}  // namespace nolu
