// The category tools' message for a file that cannot be opened; used by BLOMET and TESKORIN.
#pragma once

namespace common {

// The fatal message "<path> : file cannot open"; does not return.
[[noreturn]] void filecannotopen(const char* path);

}  // namespace common
