#pragma once
// The order in which the validator fails a session's file calls.
#include <cstdint>
#include <vector>

namespace plugin_host {

// The numbers 1 to `count`, each once, in an order whose every beginning is spread evenly over them
// (positions taken with their bits reversed), turned by `seed`: a sweep cut short by a time limit
// still reaches the whole session, and a slow machine only sees fewer calls of it.
std::vector<std::uint64_t> SpreadOrder(std::uint64_t count, std::uint32_t seed);

}  // namespace plugin_host
