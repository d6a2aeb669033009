// The count of file calls, shared by both builds' ways of catching them.
#include "failing_calls.h"

#include <atomic>
#include <mutex>

#include "failing_calls_os.h"

namespace plugin_host {
namespace {

std::atomic<bool> counting{false};
std::atomic<std::uint64_t> calls{0};
std::atomic<std::uint64_t> failed{0};
std::uint64_t failAt = 0;
bool persistent = false;
std::mutex firstFailedLock;
std::string firstFailed;

}  // namespace

// Numbers each counted call from 1 and fails the failAt-th; when persistent, it also fails every
// later call that writes. With failAt 3 and persistent, call 3 fails and call 5 fails only if it
// writes.
bool ChosenToFail(bool writes, const std::function<std::string()>& what) {
  if (!counting.load(std::memory_order_acquire)) return false;
  const std::uint64_t n = calls.fetch_add(1) + 1;
  if (failAt == 0 || !(n == failAt || (persistent && writes && n > failAt))) return false;
  // Only the first failure builds its description, so what() runs at most once per count.
  if (failed.fetch_add(1) == 0) {
    const std::lock_guard<std::mutex> lock(firstFailedLock);
    firstFailed = what();
  }
  return true;
}

void StartFailingCalls(std::uint64_t failAtCall, bool persistentFailure) {
  calls = 0;
  failed = 0;
  {
    const std::lock_guard<std::mutex> lock(firstFailedLock);
    firstFailed.clear();
  }
  // These are plain fields, read by the plug-in's calls after the acquire load of counting, so
  // they must be set before CountFileCalls turns counting on.
  failAt = failAtCall;
  persistent = persistentFailure;
}

void CountFileCalls(bool on) { counting.store(on, std::memory_order_release); }

CallCount StopFailingCalls() {
  counting.store(false, std::memory_order_release);
  const std::lock_guard<std::mutex> lock(firstFailedLock);
  return {calls.load(), failed.load(), firstFailed};
}

}  // namespace plugin_host
