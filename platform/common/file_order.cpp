#include "file_order.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "platform/text.h"

namespace platform {

bool ComesBefore(const FileEntry& a, const FileEntry& b) {
  const std::size_t common = std::min(a.name.size(), b.name.size());
  for (std::size_t i = 0; i < common; ++i) {
    const char16_t x = FoldCase(a.name[i]), y = FoldCase(b.name[i]);
    if (x != y) return x < y;
  }
  if (a.name.size() != b.name.size()) return a.name.size() < b.name.size();
  return a.name < b.name;
}

void SortByName(std::vector<FileEntry>& entries) {
  // Each name folded once, not once per comparison: a search sorts folders of thousands of files. The
  // folded names compared as text give ComesBefore's order (a prefix first), the names break ties.
  std::vector<std::u16string> folded;
  folded.reserve(entries.size());
  for (const FileEntry& entry : entries) folded.push_back(FoldedText(entry.name));
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const int byFolded = folded[a].compare(folded[b]);
    return byFolded != 0 ? byFolded < 0 : entries[a].name < entries[b].name;
  });
  std::vector<FileEntry> sorted;
  sorted.reserve(entries.size());
  for (const std::size_t i : order) sorted.push_back(std::move(entries[i]));
  entries = std::move(sorted);
}

}  // namespace platform
