// Writes platform/cp932tables.cpp: the CP932 code set as glibc's iconv maps it, as data, so that
// no program builds a table at start-up. Run it again only when the tables are to be renewed:
//   cmake --build build --target cp932tables
#include <iconv.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

bool leadbyte(int b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool trailbyte(int b) {
  return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The character iconv gives for one code of one or two bytes; 0 when it gives none.
char32_t decode(iconv_t cd, const unsigned char* in, size_t len) {
  char inbuf[2] = {char(in[0]), len > 1 ? char(in[1]) : '\0'};
  char outbuf[16];
  char* ip = inbuf;
  char* op = outbuf;
  size_t il = len, ol = sizeof outbuf;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &il, &op, &ol) == size_t(-1) || il != 0 || op - outbuf != 4) return 0;
  const unsigned char* u = reinterpret_cast<const unsigned char*>(outbuf);
  return char32_t(u[0] | (u[1] << 8) | (u[2] << 16) | (u[3] << 24));
}

std::string hex4(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "0x%04X", v);
  return buf;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: cp932gen OUTPUT.cpp\n");
    return 2;
  }
  iconv_t cd = iconv_open("UTF-32LE", "CP932");
  if (cd == (iconv_t)-1) {
    std::fprintf(stderr, "cp932gen: iconv has no CP932\n");
    return 1;
  }
  // Terminal widths as glibc gives them: two columns for East Asian Wide and Fullwidth only.
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) {
    std::fprintf(stderr, "cp932gen: no C.UTF-8 locale\n");
    return 1;
  }

  std::vector<char32_t> single(256, 0);
  for (int b = 0; b < 256; ++b) {
    if (leadbyte(b)) continue;
    unsigned char in[1] = {uint8_t(b)};
    single[size_t(b)] = decode(cd, in, 1);
  }
  std::vector<int> leads, trails;
  for (int b = 0; b < 256; ++b) {
    if (leadbyte(b)) leads.push_back(b);
    if (trailbyte(b)) trails.push_back(b);
  }
  std::vector<char32_t> pair(leads.size() * trails.size(), 0);
  for (size_t l = 0; l < leads.size(); ++l)
    for (size_t t = 0; t < trails.size(); ++t) {
      unsigned char in[2] = {uint8_t(leads[l]), uint8_t(trails[t])};
      pair[l * trails.size() + t] = decode(cd, in, 2);
    }
  iconv_close(cd);
  for (char32_t u : single)
    if (u > 0xFFFF) return 1;
  for (char32_t u : pair)
    if (u > 0xFFFF) return 1;

  // Back from Unicode: a character with several codes takes the lowest, but the IBM extension
  // (FAxx-FCxx) before its NEC-selected copy (EDxx-EExx), as Windows and iconv do.
  struct Back {
    char32_t u;
    unsigned code;
  };
  std::vector<Back> back;
  auto necselected = [](unsigned c) { return c >= 0xED00 && c <= 0xEEFF; };
  std::vector<bool> taken(0x10000, false);
  for (int pass = 0; pass < 2; ++pass) {
    for (int b = 0; b < 256; ++b) {
      char32_t u = single[size_t(b)];
      if ((u != 0 || b == 0) && pass == 0 && !taken[u]) {
        taken[u] = true;
        back.push_back({u, unsigned(b)});
      }
    }
    for (size_t l = 0; l < leads.size(); ++l)
      for (size_t t = 0; t < trails.size(); ++t) {
        unsigned code = unsigned(leads[l] * 256 + trails[t]);
        char32_t u = pair[l * trails.size() + t];
        if (u == 0 || necselected(code) != (pass == 1) || taken[u]) continue;
        taken[u] = true;
        back.push_back({u, code});
      }
  }
  std::sort(back.begin(), back.end(), [](const Back& a, const Back& b) { return a.u < b.u; });

  // Double-byte codes whose character terminals draw one column wide, as ranges of codes.
  std::vector<std::pair<unsigned, unsigned>> narrow;
  for (size_t l = 0; l < leads.size(); ++l)
    for (size_t t = 0; t < trails.size(); ++t) {
      char32_t u = pair[l * trails.size() + t];
      if (u == 0 || wcwidth(wchar_t(u)) == 2) continue;
      unsigned code = unsigned(leads[l] * 256 + trails[t]);
      if (!narrow.empty() && narrow.back().second + 1 == code)
        narrow.back().second = code;
      else
        narrow.push_back({code, code});
    }

  std::string out;
  out += "// CP932 as glibc's iconv maps it, written by platform/gen/cp932gen.cpp; do not edit.\n";
  out += "#include \"platform/cp932tables.h\"\n\nnamespace plat::cp932data {\n\n";
  out += "// clang-format off\n";
  auto table = [&](const std::vector<char32_t>& v, size_t perline) {
    for (size_t i = 0; i < v.size(); ++i) {
      out += i % perline == 0 ? "  " : " ";
      out += hex4(unsigned(v[i])) + ",";
      if (i % perline == perline - 1 || i + 1 == v.size()) out += "\n";
    }
  };
  out += "const char16_t singlebyte[256] = {\n";
  table(single, 16);
  out += "};\n\n";
  out += "const char16_t doublebyte[" + std::to_string(leads.size()) + " * " +
         std::to_string(trails.size()) + "] = {\n";
  for (size_t l = 0; l < leads.size(); ++l) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "  // lead %02X\n", leads[l]);
    out += buf;
    table(std::vector<char32_t>(pair.begin() + std::ptrdiff_t(l * trails.size()),
                                pair.begin() + std::ptrdiff_t((l + 1) * trails.size())),
          12);
  }
  out += "};\n\n";
  out += "const CodeOf fromunicode[" + std::to_string(back.size()) + "] = {\n";
  for (size_t i = 0; i < back.size(); ++i) {
    out += i % 6 == 0 ? "  " : " ";
    out += "{" + hex4(unsigned(back[i].u)) + ", " + hex4(back[i].code) + "},";
    if (i % 6 == 5 || i + 1 == back.size()) out += "\n";
  }
  out += "};\nconst size_t fromunicodecount = " + std::to_string(back.size()) + ";\n\n";
  out += "const CodeRange narrow[" + std::to_string(narrow.size()) + "] = {\n";
  for (size_t i = 0; i < narrow.size(); ++i) {
    out += i % 6 == 0 ? "  " : " ";
    out += "{" + hex4(narrow[i].first) + ", " + hex4(narrow[i].second) + "},";
    if (i % 6 == 5 || i + 1 == narrow.size()) out += "\n";
  }
  out += "};\nconst size_t narrowcount = " + std::to_string(narrow.size()) + ";\n";
  out += "// clang-format on\n\n}  // namespace plat::cp932data\n";

  FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "cp932gen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
