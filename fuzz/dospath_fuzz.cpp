// DOS path mapping on any path: drive C is the scratch directory, and no path reaches above it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/fuzzsession.h"
#include "platform/dosfs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& root = fuzz::workdir();
  std::string dospath = "C:" + std::string(reinterpret_cast<const char*>(data), size);
  // ".." resolved as the host will resolve it; symbolic links are not made by the fuzzer.
  std::string host = std::filesystem::path(plat::hostpath(dospath)).lexically_normal().string();
  if (host.compare(0, root.size(), root) != 0) __builtin_trap();
  plat::dosexists(dospath);
  plat::dosisdir(dospath);
  plat::dosfindall(dospath, "*.*");
  return 0;
}
