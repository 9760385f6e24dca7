// GANTRIX's state for the whole run and its start state.
#include "codeconv/gantrix.h"

namespace gantrix {

std::string inputpath, outputpath, temp0path, temp1path, temp2path;
int unifyblanks = 0;
int64_t blankcount = 0;
countset undispcounts{};

FILE* inputstream = nullptr;
FILE* outputstream = nullptr;
FILE* temp0stream = nullptr;
FILE* temp1stream = nullptr;
FILE* temp2stream = nullptr;
bool outputcreated = false;
// Separate from outputcreated, because an existing file that the user agreed to overwrite keeps
// its old bytes until the output is started.
bool outputemptied = false;

// The stream pointers are set to null without closing, so open streams have to be closed
// beforehand.
void resetgantrix() {
  inputpath.clear();
  outputpath.clear();
  temp0path.clear();
  temp1path.clear();
  temp2path.clear();
  unifyblanks = 0;
  blankcount = 0;
  undispcounts = {};
  inputstream = outputstream = temp0stream = temp1stream = temp2stream = nullptr;
  outputcreated = outputemptied = false;
}

}  // namespace gantrix
