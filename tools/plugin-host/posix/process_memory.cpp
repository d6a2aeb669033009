/*
 * Reads the process's peak resident size from getrusage and turns it from kilobytes into bytes.
 */
#include "process_memory.h"

#include <sys/resource.h>

namespace plugin_host {

std::optional<std::uint64_t> PeakMemoryBytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0 || usage.ru_maxrss <= 0) return std::nullopt;
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;  // Linux counts kilobytes
}

}  // namespace plugin_host
