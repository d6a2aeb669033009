#pragma once
// How much memory this process has held at most so far, for reports of a session's peak.
#include <cstdint>
#include <optional>

namespace plugin_host {

// The process's peak resident memory in bytes; nothing where the system does not say.
std::optional<std::uint64_t> PeakMemoryBytes();

}  // namespace plugin_host
