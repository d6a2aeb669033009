#pragma once
// The least a crash-safe replacement of a file costs: its bytes into a new copy beside it with one
// write, flushed to the disk, and renamed over it. The benchmarks' durable baseline.
#include <string>
#include <string_view>

namespace vorlane::test {

// False when any step failed.
bool WriteDurably(const std::string& path, std::string_view bytes);

}  // namespace vorlane::test
