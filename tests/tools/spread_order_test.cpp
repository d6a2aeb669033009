#include "spread_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace plugin_host {
namespace {

// Every call is failed once, and a sweep cut short after a power of two of them has left no gap wider
// than its share: the calls a busy machine reaches still span the whole session.
TEST(SpreadOrder, EachCallOnceAndEveryBeginningSpread) {
  for (const std::uint64_t count : {1u, 2u, 3u, 5u, 28u, 103u, 143u, 370u, 1024u, 1025u}) {
    for (const std::uint32_t seed : {0u, 7u, 42u}) {
      SCOPED_TRACE(testing::Message() << count << " calls, seed " << seed);
      const std::vector<std::uint64_t> order = SpreadOrder(count, seed);
      std::vector<std::uint64_t> sorted = order;
      std::sort(sorted.begin(), sorted.end());
      std::vector<std::uint64_t> every(static_cast<std::size_t>(count));
      std::iota(every.begin(), every.end(), 1);
      ASSERT_EQ(sorted, every);

      for (std::uint64_t taken = 1; taken <= count; taken *= 2) {
        std::vector<std::uint64_t> first(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(taken));
        std::sort(first.begin(), first.end());
        std::uint64_t widest = first.front() + count - first.back();  // round the end, back to the start
        for (std::size_t i = 1; i < first.size(); ++i) widest = std::max(widest, first[i] - first[i - 1]);
        EXPECT_LE(widest, (count + taken - 1) / taken) << "after " << taken << " calls";
      }
    }
  }
  EXPECT_TRUE(SpreadOrder(0, 1).empty());
}

}  // namespace
}  // namespace plugin_host
