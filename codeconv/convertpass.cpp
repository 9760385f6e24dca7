// The frame of the three conversion passes: the pair scan over TEMP1, each code through the
// target's rows, the output and TEMP2 written beside each other, the echo on the screen.
#include <map>
#include <memory>
#include <vector>

#include "codeconv/codes.h"
#include "codeconv/gantrix.h"
#include "console/console.h"

namespace gantrix {

replacement convertcode(const convtarget& target, uint16_t code) {
  for (size_t k = 0; k < target.nrows; ++k) {
    const convrow& row = target.rows[k];
    if (code >= row.first && code <= row.last) return row.convert(code);
  }
  return unchanged();
}

namespace {

// Every code's replacement by a target, and which lead bytes have any: the pass looks a code up
// instead of testing the rows.
struct convcache {
  std::array<bool, 256> active{};
  std::vector<replacement> table;
  explicit convcache(const convtarget& target) : table(65536) {
    for (unsigned c = 0; c < 65536; ++c) {
      if (!isvalidcode(uint16_t(c))) continue;
      table[c] = convertcode(target, uint16_t(c));
      if (table[c].kind != repkind::keep) active[c >> 8] = true;
    }
  }
};

const convcache& cacheof(const convtarget& target) {
  static std::map<const convtarget*, std::unique_ptr<convcache>> caches;
  auto& c = caches[&target];
  if (!c) c = std::make_unique<convcache>(target);
  return *c;
}

}  // namespace

size_t convertbytes(const convtarget& target, const uint8_t* p, size_t n, bool final,
                    convertout& out) {
  const convcache& cache = cacheof(target);
  size_t run = 0;  // bytes from run on are copied unchanged when the next replacement comes
  auto flush = [&](size_t end) {
    out.output.append(reinterpret_cast<const char*>(p + run), end - run);
    out.temp2.append(reinterpret_cast<const char*>(p + run), end - run);
    run = end;
  };
  size_t i = pairscan(p, n, [&](unitkind kind, size_t at) {
    if (kind != unitkind::code || !cache.active[p[at]]) return true;
    uint16_t code = codeof(p[at], p[at + 1]);
    const replacement& r = cache.table[code];
    if (r.kind == repkind::keep) return true;
    flush(at);
    writereplacement(out, code, r);
    run = at + 2;
    return true;
  });
  flush(i);
  return final ? n : i;  // a last lone lead byte is dropped
}

void runconversion(const convtarget& target) {
  startoutput();
  std::vector<uint8_t> buf((1 << 20) + 1);
  convertout out;
  size_t carry = 0;
  for (;;) {
    size_t got = readblock(temp1stream, buf.data() + carry, buf.size() - carry, temp1path);
    size_t n = carry + got;
    size_t used = convertbytes(target, buf.data(), n, got == 0, out);
    writeblock(outputstream, out.output, outputpath);
    writeblock(temp2stream, out.temp2, temp2path);
    if (!out.echo.empty()) {
      conputs(out.echo);
      conflush();
    }
    out.output.clear();
    out.temp2.clear();
    out.echo.clear();
    if (got == 0) break;
    carry = n - used;
    if (carry) buf[0] = buf[used];
  }
  std::rewind(temp1stream);
  endwrite(temp2stream, temp2path);
  endwrite(outputstream, outputpath);
}

}  // namespace gantrix
