// The ANSI.SYS interpreter: bytes that a program writes to its console become cells of the
// virtual screen. Nothing written here ever reaches the real terminal as it stands.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat {

// Raw console output: bytes unchanged.
void ansiwrite(const char* p, size_t n);
// Text-mode console output: each LF goes out as CR LF, as on a DOS text stream.
void ansitext(const char* p, size_t n);
// Forgets a half-read escape sequence or lead byte and resets the attribute to 07, wrap on.
void ansireset();

}  // namespace plat
