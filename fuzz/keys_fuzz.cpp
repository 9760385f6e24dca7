// The key decoder on arbitrary terminal bytes arriving at arbitrary times.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/keys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::KeyDecoder dec;
  long now = 0;
  size_t i = 0;
  // Each chunk: a byte of delay (ms), a byte of length, then the bytes that arrive together.
  while (i + 2 <= size) {
    now += data[i];
    size_t n = data[i + 1] % 16;
    i += 2;
    if (n > size - i) n = size - i;
    dec.feed(std::string(reinterpret_cast<const char*>(data + i), n), now);
    i += n;
    plat::BiosKey key;
    while (dec.next(key, now)) {
    }
  }
  plat::BiosKey key;
  long deadline = 0;
  while (dec.pending(deadline) || dec.next(key, now + 1000)) {
    now += 1000;
    if (now > 1000000) __builtin_trap();  // bytes that never become keys: a hang
    while (dec.next(key, now)) {
    }
  }
  return 0;
}
