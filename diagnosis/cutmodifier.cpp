// The modifier cut: the name of a disease entry starts behind its modifiers (性, 型, 期, 状, 様,
// 側, 時) and a leading 上部 or 下部, so that what is left can start with a location name.
#include <string>
#include <vector>

#include "console/sjis.h"
#include "diagnosis/voro.h"

namespace nolu {

namespace {

struct modname {
  std::vector<std::string> c;  // the characters of the name as it stood before the cut
  size_t cut = 0;              // the first character of the name as the rules leave it

  std::string at(size_t k) const { return k < c.size() ? c[k] : std::string(); }
  // The character before k within the current name, or nothing at its start.
  std::string before(size_t k) const { return k > cut ? c[k - 1] : std::string(); }
  size_t first(const char* ch) const {
    for (size_t k = cut; k < c.size(); ++k)
      if (c[k] == ch) return k;
    return std::string::npos;
  }
  bool startswith(const char* a, const char* b) const { return at(cut) == a && at(cut + 1) == b; }
};

bool isany(const std::string& ch, std::initializer_list<const char*> set) {
  for (const char* s : set)
    if (ch == s) return true;
  return false;
}

void cutsei(modname& m) {
  const std::string sei = "性"_sj;
  for (size_t k = m.cut; k < m.c.size(); ++k) {
    if (m.c[k] != sei) continue;
    std::string prev = m.before(k), next = m.at(k + 1);
    if (prev == "軟"_sj && next == "下"_sj && m.at(k + 2) == "疳"_sj) {
      k += 2;  // 軟性下疳: go on behind its 疳
      continue;
    }
    if (isany(prev, {"女"_sj, "男"_sj, "変"_sj}) || isany(next, {"器"_sj, "腺"_sj})) continue;
    m.cut = k + 1;
  }
}

}  // namespace

void cutmodifier(int i) {
  modname m{sjischars(dis1[i].text())};
  cutsei(m);
  size_t k = m.first("型"_sj);
  if (k != std::string::npos && k != m.cut) m.cut = k + 1;
  k = m.first("期"_sj);
  if (k != std::string::npos &&
      !(m.at(k + 1) == "外"_sj && m.at(k + 2) == "収"_sj && m.at(k + 3) == "縮"_sj))
    m.cut = k + 1;
  k = m.first("状"_sj);
  if (k != std::string::npos && !isany(m.before(k), {"甲"_sj, "星"_sj})) m.cut = k + 1;
  k = m.first("様"_sj);
  if (k != std::string::npos && !(isany(m.before(k), {"網"_sj, "毛"_sj}) && m.at(k + 1) == "体"_sj))
    m.cut = k + 1;
  k = m.first("側"_sj);
  if (k != std::string::npos && k != m.cut && isany(m.before(k), {"半"_sj, "両"_sj, "片"_sj}))
    m.cut = k + 1;
  k = m.first("時"_sj);
  if (k != std::string::npos && k != m.cut) m.cut = k + 1;
  if (m.startswith("上"_sj, "部"_sj)) m.cut += 2;
  if (m.startswith("下"_sj, "部"_sj)) m.cut += 2;
  size_t bytes = 0;
  for (size_t n = 0; n < m.cut; ++n) bytes += m.c[n].size();
  dis1[i].start += bytes;
}

}  // namespace nolu
