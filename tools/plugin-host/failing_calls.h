#pragma once
// The validator's fault-injecting platform: the file calls of this process (open, read, write, reserve,
// sync, rename, remove, attribute reads, directory searches), counted while a plug-in runs, the Nth of
// them failed as the system fails them on a full disk, a pulled drive or a file another program holds.
// POSIX: plugin-host itself defines those functions, so that a loaded plug-in's calls reach it first.
// Windows: a loaded plug-in's import address table is pointed at plugin-host's own versions of them.
#include <cstdint>
#include <string>

namespace plugin_host {

// Whether this build can fail a loaded plug-in's file calls.
bool CanFailCalls();

// Makes the file calls of `module` (a loaded plug-in) pass through here, where the build needs that
// (Windows), until it is unloaded.
void FailCallsOf(void* module);

struct CallCount {
  std::uint64_t calls = 0;   // file calls counted
  std::uint64_t failed = 0;  // of them, failed on purpose
  std::string failedCall;    // the first failed one: its function and file
};

// Starts a count of file calls that fails the `failAt`th (0: none) and, when `persistent`, every call
// after it that writes, as a disk that has filled or turned read-only. Calls count only while
// CountFileCalls is on: the plug-in's, not the host's own work between them.
void StartFailingCalls(std::uint64_t failAt, bool persistent);
void CountFileCalls(bool on);
// Ends the count (and the counting); what was counted since the start.
CallCount StopFailingCalls();

}  // namespace plugin_host
