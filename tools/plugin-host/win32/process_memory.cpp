#include "process_memory.h"

// The kernel32 form of the call (K32GetProcessMemoryInfo), so plugin-host needs no psapi.dll.
#define PSAPI_VERSION 2
#include <windows.h>
#include <psapi.h>

namespace plugin_host {

std::optional<std::uint64_t> PeakMemoryBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return std::nullopt;
  return static_cast<std::uint64_t>(counters.PeakWorkingSetSize);
}

}  // namespace plugin_host
