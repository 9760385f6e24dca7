// The category tools' message for a file that cannot be opened.
#include "common/filecannotopen.h"

#include <string>

#include "console/console.h"

namespace common {

void filecannotopen(const char* path) {
  fatalmessage((std::string(path) + " : file cannot open").c_str());
}

}  // namespace common
