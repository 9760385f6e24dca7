// Stage 2 as two byte passes: the line breaks completed (TEMP.T2 to TEMP.T3), then every disease
// name through the word table (TEMP.T3 to the symptom file).
#include "common/wordtable.h"
#include "symptomconv/stages.h"

namespace pivar {

namespace {
constexpr char CR = '\r', LF = '\n', FF = '\f';
}  // namespace

void linebreakpass::feed(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    char c = p[i];
    if (waiting == ')' && c != CR) out += "\r\n";
    if ((waiting == CR || waiting == FF) && c != LF) out += LF;
    out += c;
    waiting = (c == ')' || c == CR || c == FF) ? c : 0;
  }
}

void linebreakpass::finish() {
  // No next byte at the end: the insertion is written all the same.
  if (waiting == ')') out += "\r\n";
  if (waiting == CR || waiting == FF) out += LF;
  waiting = 0;
}

void itempass::feed(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    char c = p[i];
    if (c == '(') {
      inlist = true;
      out += '(';
      name.clear();
    } else if (inlist && (c == ')' || c == ',')) {
      common::replacewords(name);
      out += name;
      out += c;
      name.clear();
      if (c == ')') inlist = false;
    } else if (inlist) {
      name += c;
    } else {
      out += c == FF ? CR : c;
    }
  }
}

void itempass::finish() {
  // A list still open at the end cannot come from a stage 1 without errors; its name is kept.
  out += name;
  name.clear();
  inlist = false;
}

std::string linebreakbytes(std::string_view t2) {
  linebreakpass pass;
  pass.feed(t2.data(), t2.size());
  pass.finish();
  return std::move(pass.out);
}

std::string itembytes(std::string_view t3) {
  itempass pass;
  pass.feed(t3.data(), t3.size());
  pass.finish();
  return std::move(pass.out);
}

std::string stage2bytes(std::string_view t2) {
  return itembytes(linebreakbytes(t2));
}

}  // namespace pivar
