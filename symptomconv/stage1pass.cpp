// Stage 1 as a byte pass: characters formed from the source bytes, the bracket state machine with
// its error lines, and the four writers through which every byte reaches TEMP.T1 and TEMP.T2.
#include "console/sjis.h"
#include "symptomconv/stages.h"

namespace pivar {

const char YELLOWMARK[] = "\x1b[0;1;40;33m";
const char ERRORMARK[] = "\x1b[0;5;30;41m";
const char WHITEMARK[] = "\x1b[0;1;40;37m";

namespace {

enum : int { ITEMSTART, LISTOPEN, LISTCLOSE };
constexpr char asciibracket[3] = {'#', '(', ')'};

// One row of the bracket cycle: what a bracket character of a role does in a state.
struct bracketrule {
  const char* lines[2];  // the error lines, numbered by the role's counter
  int errorflag;
  int nextstate;
  int foldmode;  // -1: unchanged
};

// [role][bracketstate before]
const bracketrule& bracketstep(int role, int state) {
  static const bracketrule rules[3][3] = {
      {
          {{nullptr, nullptr}, 0, 1, -1},
          {{"番目の#の前の()が抜けている.または"_sj, "番目の#の前に#がある."_sj}, 1, 1, -1},
          {{"番目の#の前の)が抜けている."_sj, nullptr}, 1, 1, -1},
      },
      {
          {{"番目の(の前の#が抜けている."_sj, nullptr}, 1, 2, 1},
          {{nullptr, nullptr}, 0, 2, 1},
          {{"番目の(の前の)#が抜けている.または"_sj, "番目の(の前に(がある."_sj}, 1, 2, 1},
      },
      {
          {{"番目の)の前の#(が抜けている.または"_sj, "番目の)の前に)がある."_sj}, 1, 0, 0},
          {{"番目の)の前の(が抜けている."_sj, nullptr}, 1, 0, 0},
          {{nullptr, nullptr}, 0, 0, 0},
      },
  };
  return rules[role][state];
}

// The role of a bracket character in any of its three forms, or -1.
int narrowrole(uint8_t c) {
  switch (c) {
    case '#':
      return ITEMSTART;
    case '(':
      return LISTOPEN;
    case ')':
      return LISTCLOSE;
    default:
      return -1;
  }
}

int widerole(uint16_t code) {
  switch (code) {
    case 0x8194:  // ＃
    case 0x8542:  // NEC row 9 '#'
      return ITEMSTART;
    case 0x8169:  // （
    case 0x8547:  // NEC row 9 '('
      return LISTOPEN;
    case 0x816A:  // ）
    case 0x8548:  // NEC row 9 ')'
      return LISTCLOSE;
    default:
      return -1;
  }
}

}  // namespace

void stage1pass::putbracketwide(int errorflag, char ch) {
  t1 += errorflag ? ERRORMARK : YELLOWMARK;
  t1 += ch;
  t1 += WHITEMARK;
  t2 += ch;
  if (errorflag) ++errorcount;
}

void stage1pass::putbracketnarrow(int errorflag, char ch) {
  if (errorflag) {
    t1 += ERRORMARK;
    t1 += ch;
    t1 += WHITEMARK;
    ++errorcount;
  } else {
    t1 += ch;
  }
  t2 += ch;
}

void stage1pass::putconverted(const uint8_t* b, int n) {
  t1 += YELLOWMARK;
  t1.append(reinterpret_cast<const char*>(b), size_t(n));
  t1 += WHITEMARK;
  t2.append(reinterpret_cast<const char*>(b), size_t(n));
}

void stage1pass::putinvalid() {
  t1 += YELLOWMARK;
  t1 += '*';
  t1 += WHITEMARK;
}

void stage1pass::plaincopy(const uint8_t* b, size_t n) {
  t1.append(reinterpret_cast<const char*>(b), n);
  t2.append(reinterpret_cast<const char*>(b), n);
}

void stage1pass::bracket(int role, bool wide) {
  int& counter = role == ITEMSTART ? hashcount : role == LISTOPEN ? opencount : closecount;
  ++counter;
  const bracketrule& r = bracketstep(role, bracketstate);
  for (const char* text : r.lines)
    if (text) lines.push_back({counter, text});
  bracketstate = r.nextstate;
  if (r.foldmode >= 0) foldmode = r.foldmode;
  if (wide)
    putbracketwide(r.errorflag, asciibracket[role]);
  else
    putbracketnarrow(r.errorflag, asciibracket[role]);
}

void stage1pass::character(uint16_t code, bool wide) {
  foldout o = wide ? foldwide(code, foldmode != 0) : foldnarrow(uint8_t(code), foldmode != 0);
  switch (o.kind) {
    case foldkind::plain:
    case foldkind::widened:
      plaincopy(o.b, o.n);
      break;
    case foldkind::converted:
      putconverted(o.b, o.n);
      break;
    case foldkind::invalid:
      putinvalid();
      break;
  }
}

void stage1pass::feed(const char* p, size_t n) {
  const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
  for (size_t i = 0; i < n;) {
    if (!pending) {
      // Runs copied as they stand are most of a source: one append for all of them.
      size_t run = plainrun(b + i, n - i, foldmode != 0);
      if (run > 0) {
        plaincopy(b + i, run);
        i += run;
        continue;
      }
    }
    uint8_t c = b[i++];
    if (pending) {
      pending = false;
      uint16_t code = uint16_t(pendinglead << 8 | c);
      int role = widerole(code);
      if (role >= 0)
        bracket(role, true);
      else
        character(code, true);
    } else if (sjislead(c)) {
      pending = true;
      pendinglead = c;
    } else {
      int role = narrowrole(c);
      if (role >= 0)
        bracket(role, false);
      else
        character(c, false);
    }
  }
}

void stage1pass::finish() {
  if (bracketstate == 1) {
    lines.push_back({0, "最後の#の後に()が抜けている."_sj});
    ++errorcount;
  } else if (bracketstate == 2) {
    lines.push_back({0, "最後の(の後に)が抜けている."_sj});
    ++errorcount;
  }
  pending = false;  // a lead byte without its second byte forms no character
}

stage1result stage1bytes(std::string_view source) {
  stage1pass pass;
  pass.feed(source.data(), source.size());
  pass.finish();
  return {std::move(pass.t1), std::move(pass.t2), std::move(pass.lines), pass.errorcount};
}

}  // namespace pivar
