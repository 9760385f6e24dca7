// The category tools' message for a file that cannot be opened.
#include "filecannotopen.h"

#include <string>

#include "console.h"

void filecannotopen(const char* path) {
  fatalmessage((std::string(path) + " : file cannot open").c_str());
}
