// Pass 1: the input read once into TEMP0 (every blank code marked) and TEMP1 (blank codes made
// 0x8140 when asked), with the Ctrl-Z test of a text file.
#include <vector>

#include "codeconv/codes.h"
#include "codeconv/gantrix.h"

namespace gantrix {

void markblank(blankout& out, uint8_t lead, uint8_t trail, bool unify) {
  out.temp0 += BLANKMARK;
  out.temp0 += char(lead);
  out.temp0 += char(trail);
  out.temp0 += NORMALMARK;
  out.temp1 += char(unify ? 0x81 : lead);
  out.temp1 += char(unify ? 0x40 : trail);
}

void countblank(blankout& out, uint16_t code, bool unify) {
  markblank(out, uint8_t(code >> 8), uint8_t(code & 0xFF), unify);
  ++out.blanks;
}

blankend blankbytes(const uint8_t* p, size_t n, bool final, bool unify, blankout& out,
                    size_t& used) {
  // Bytes that pass unchanged are copied in runs.
  size_t run = 0;
  auto flush = [&](size_t end) {
    out.temp0.append(reinterpret_cast<const char*>(p + run), end - run);
    out.temp1.append(reinterpret_cast<const char*>(p + run), end - run);
    run = end;
  };
  blankend result = blankend::more;
  // A 0x1A, alone or as the second byte of a malformed pair, must be the input's last byte.
  auto ctrlz = [&](size_t after) {
    if (after < n) {
      result = blankend::nottext;
      return false;
    }
    return final;  // not final: the next block tells
  };
  size_t i = pairscan(p, n, [&](unitkind kind, size_t at) {
    switch (kind) {
      case unitkind::single:
        return p[at] != 0x1A || ctrlz(at + 1);
      case unitkind::code: {
        uint16_t code = codeof(p[at], p[at + 1]);
        if (isblankcode(code)) {
          flush(at);
          countblank(out, code, unify);
          run = at + 2;
        }
        return true;
      }
      case unitkind::malformed:
        return p[at + 1] != 0x1A || ctrlz(at + 2);
    }
    return true;
  });
  flush(i);
  used = i;
  if (result == blankend::nottext) return result;
  // A last lone lead byte is dropped.
  if (final) {
    used = n;
    return blankend::done;
  }
  return blankend::more;
}

namespace {
constexpr size_t BLOCK = 1 << 20;
}

int blankpass() {
  std::vector<uint8_t> buf(BLOCK + 2);
  blankout out;
  size_t carry = 0;
  bool unify = unifyblanks == 1;
  int result = 1;
  for (;;) {
    size_t got = readblock(inputstream, buf.data() + carry, BLOCK, inputpath);
    size_t n = carry + got, used = 0;
    blankend end = blankbytes(buf.data(), n, got == 0, unify, out, used);
    writeblock(temp0stream, out.temp0, temp0path);
    writeblock(temp1stream, out.temp1, temp1path);
    out.temp0.clear();
    out.temp1.clear();
    if (end != blankend::more) {
      result = end == blankend::done ? 1 : 0;
      break;
    }
    carry = n - used;
    for (size_t k = 0; k < carry; ++k) buf[k] = buf[used + k];
  }
  blankcount += out.blanks;
  std::rewind(inputstream);
  endwrite(temp0stream, temp0path);
  endwrite(temp1stream, temp1path);
  return result;
}

}  // namespace gantrix
