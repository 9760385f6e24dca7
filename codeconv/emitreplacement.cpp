// The replacement writer shared by the conversion passes: the new bytes in red in TEMP2, plain
// in the output, and one echo line each on the screen.
#include "codeconv/codes.h"
#include "console/sjis.h"

namespace gantrix {

namespace {

// Lower-case hexadecimal without leading zeros, as "%x".
void puthex(std::string& s, unsigned v) {
  // An unsigned of 32 bits has at most eight digits of four bits each.
  char digits[8];
  int n = 0;
  // The digits come out lowest first and are appended in reverse: 0xFA5C yields c, 5, a, f and is
  // written as "fa5c". Testing after the first round makes 0 give "0".
  do {
    digits[n++] = "0123456789abcdef"[v & 0xF];
    v >>= 4;
  } while (v);
  while (n) s += digits[--n];
}

void puthead(convertout& out, uint16_t source) {
  static const std::string head = "\nｼﾌﾄJIS:"_sj;
  out.echo += head;
  puthex(out.echo, source);
  out.echo += "---convert--->";
}

void putbyte(convertout& out, uint8_t b) {
  out.temp2 += char(b);
  out.output += char(b);
  out.echo += char(b);
}

}  // namespace

// A zero in b2 or b3 means that there is no such byte, while b1 is written whatever its value. The
// marks go to TEMP2 alone, so the output gets just the bytes.
void emitreplacement(convertout& out, uint8_t b1, uint8_t b2, uint8_t b3) {
  out.temp2 += CONVERTMARK;
  putbyte(out, b1);
  if (b2 != 0) putbyte(out, b2);
  if (b3 != 0) putbyte(out, b3);
  out.temp2 += NORMALMARK;
}

void reportcode(convertout& out, uint16_t source, uint16_t code) {
  puthead(out, source);
  puthex(out.echo, code);
  out.echo += '=';
  // The lead byte goes first: 0x879C is written as 0x87, 0x9C.
  emitreplacement(out, uint8_t(code >> 8), uint8_t(code & 0xFF), 0);
}

void reportbyte(convertout& out, uint16_t source, uint8_t b) {
  puthead(out, source);
  puthex(out.echo, b);
  out.echo += '=';
  emitreplacement(out, b, 0, 0);
}

void reporttwobytes(convertout& out, uint16_t source, uint8_t b1, uint8_t b2) {
  puthead(out, source);
  puthex(out.echo, b1);
  out.echo += ',';
  puthex(out.echo, b2);
  out.echo += '=';
  emitreplacement(out, b1, b2, 0);
}

void reportthreebytes(convertout& out, uint16_t source, uint8_t b1, uint8_t b2, uint8_t b3) {
  puthead(out, source);
  puthex(out.echo, b1);
  out.echo += ',';
  puthex(out.echo, b2);
  out.echo += ',';
  puthex(out.echo, b3);
  out.echo += '=';
  emitreplacement(out, b1, b2, b3);
}

// A kept code is copied to TEMP2 and the output without marks or echo, and a dropped one leaves no
// trace in any of the three texts. For bytes, a length other than 1 or 2 is taken as 3.
void writereplacement(convertout& out, uint16_t source, const replacement& r) {
  switch (r.kind) {
    case repkind::keep:
      out.temp2 += char(source >> 8);
      out.temp2 += char(source & 0xFF);
      out.output += char(source >> 8);
      out.output += char(source & 0xFF);
      return;
    case repkind::drop:
      return;
    case repkind::code:
      reportcode(out, source, codeof(r.b[0], r.b[1]));
      return;
    case repkind::bytes:
      if (r.n == 1)
        reportbyte(out, source, r.b[0]);
      else if (r.n == 2)
        reporttwobytes(out, source, r.b[0], r.b[1]);
      else
        reportthreebytes(out, source, r.b[0], r.b[1], r.b[2]);
      return;
  }
}

}  // namespace gantrix
