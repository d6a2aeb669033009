/*
 * Returns 1 to count, each once, in bit-reversed order over the next power of two, scaled to count
 * and rotated by a seed-drawn offset, so that early entries spread over the whole range. With
 * count 5 and offset 0 it gives 1, 3, 2, 4, 5.
 */
#include "spread_order.h"

#include <cstddef>
#include <random>

namespace plugin_host {

std::vector<std::uint64_t> SpreadOrder(std::uint64_t count, std::uint32_t seed) {
  const auto total = static_cast<std::size_t>(count);
  // A count of zero gives an empty order.
  if (total == 0) return {};
  int bits = 0;
  while ((std::size_t{1} << bits) < total) ++bits;
  const std::size_t span = std::size_t{1} << bits;
  const std::size_t turn = std::mt19937(seed)() % total;
  std::vector<bool> taken(total);
  std::vector<std::uint64_t> order;
  order.reserve(total);
  for (std::size_t k = 0; k < span; ++k) {
    std::size_t reversed = 0;
    for (int b = 0; b < bits; ++b)
      if ((k >> b) & 1) reversed |= std::size_t{1} << (bits - 1 - b);
    // span >= total, so every index is reached; the ones reached twice are skipped.
    const auto index = static_cast<std::size_t>(std::uint64_t{reversed} * total / span + turn) % total;
    if (!taken[index]) {
      taken[index] = true;
      order.push_back(1 + std::uint64_t{index});
    }
  }
  return order;
}

}  // namespace plugin_host
