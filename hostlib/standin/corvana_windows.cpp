// Stand-in Corvana: dialog framing, disabling the calling thread's windows around a modal dialog.
#include <atomic>

#include "hostlib/corvana.h"
#include "hostlib/standin.h"
#include "platform/thread_windows.h"

namespace {
std::atomic<int> disabledLists{0};
}

extern "C" CORVANA_API void* DisableThreadWindows(std::uint32_t threadId) {
  try {
    void* list = platform::DisableThreadWindowList(threadId);
    ++disabledLists;
    return list;
  } catch (...) {
    return nullptr;
  }
}

extern "C" CORVANA_API void EnableThreadWindows(void* list) {
  if (list != nullptr) --disabledLists;
  platform::EnableThreadWindowList(list);
}

extern "C" CORVANA_API int CorvanaStandInDisabledWindowLists() { return disabledLists; }
