// Send plug-ins of the test suite that break the contract in one way each, for plugin-host validate:
// BROKEN_OVERRUN writes one byte past the size GetMenuName is given, BROKEN_CRASH faults in Execute,
// BROKEN_HANG never returns from Execute, BROKEN_FRAGILE faults when its description file is there but
// cannot be opened, BROKEN_LOAD_CRASH faults while it is loaded, BROKEN_STARTUP_HANG never returns from
// Startup.
#include <chrono>
#include <cstring>
#include <thread>

#include "contract/entry_points.h"

#if BROKEN_FRAGILE && defined(_WIN32)
#include <windows.h>
#elif BROKEN_FRAGILE
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// Volatile, so that the compiler cannot see the fault coming and drop the store.
volatile std::uintptr_t nowhere = 0;
}  // namespace

#if BROKEN_LOAD_CRASH
// Constructed while the module loads.
struct FaultAtLoad {
  FaultAtLoad() { *reinterpret_cast<volatile int*>(nowhere) = 1; }
} faultAtLoad;
#endif

VORLANE_EXPORT std::int32_t VORLANE_CALL Startup() noexcept {
#if BROKEN_STARTUP_HANG
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
#endif
  return 1;
}
VORLANE_EXPORT void VORLANE_CALL Shutdown() noexcept {}

VORLANE_EXPORT std::int32_t VORLANE_CALL GetMenuName(char* name, std::int32_t length, std::int32_t* available) noexcept {
  const char text[] = "Broken";
  if (length > 0) std::strncpy(name, text, static_cast<std::size_t>(length));
#if BROKEN_OVERRUN
  // The terminator written as if the size left room for it.
  if (length >= 0) name[length] = '\0';
#endif
  *available = 1;
  return 1;
}

VORLANE_EXPORT std::uint32_t VORLANE_CALL GetFlags() noexcept { return 0x31; }

VORLANE_EXPORT std::int32_t VORLANE_CALL Execute([[maybe_unused]] const char* description) noexcept {
#if BROKEN_FRAGILE && defined(_WIN32)
  // Takes a file that is there for one that opens.
  wchar_t path[MAX_PATH] = L"";
  const DWORD attributes = MultiByteToWideChar(CP_ACP, 0, description, -1, path, MAX_PATH) > 0
                               ? GetFileAttributesW(path)
                               : INVALID_FILE_ATTRIBUTES;
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) *reinterpret_cast<volatile int*>(nowhere) = 1;
    CloseHandle(file);
  }
#elif BROKEN_FRAGILE
  // Takes a file that is there for one that opens.
  struct stat st {};
  if (stat(description, &st) == 0 && S_ISREG(st.st_mode)) {
    const int fd = open(description, O_RDONLY);
    if (fd < 0) *reinterpret_cast<volatile int*>(nowhere) = 1;
    close(fd);
  }
#endif
#if BROKEN_CRASH
  *reinterpret_cast<volatile int*>(nowhere) = 1;
#endif
#if BROKEN_HANG
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
#endif
  return static_cast<std::int32_t>(nowhere) + 1;
}

VORLANE_EXPORT std::int32_t VORLANE_CALL GetDestPath(std::int32_t, std::int32_t, std::int32_t) noexcept { return 1; }
