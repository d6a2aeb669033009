// Windows: the plug-ins call kernel32 directly, so a loaded plug-in's import address table has its slots
// for the file functions pointed at the functions here, which pass each call on to kernel32's own
// unless it is counted and chosen to fail. Other modules' calls (the shell's dialogs, the host's
// libraries) are not touched.
#include <windows.h>

#include <cstring>
#include <string>

#include "failing_calls.h"
#include "failing_calls_os.h"

namespace plugin_host {
namespace {

// Whether this call fails; sets the last error to what a full disk or a file another program holds gives.
bool Fails(const char* function, const wchar_t* file, bool writes) {
  // The label is built only when ChosenToFail calls it; one byte of the zeroed buffer is held back
  // so a converted name cut off at 399 bytes stays terminated.
  const auto what = [&] {
    char name[400] = "";
    if (file != nullptr) WideCharToMultiByte(CP_UTF8, 0, file, -1, name, sizeof(name) - 1, nullptr, nullptr);
    return std::string(function) + " " + name;
  };
  if (!ChosenToFail(writes, what)) return false;
  // A failing write reports a full disk and a failing read a sharing violation, so the plug-in
  // sees an ordinary error code rather than a made-up one.
  SetLastError(writes ? ERROR_DISK_FULL : ERROR_SHARING_VIOLATION);
  return true;
}

// Calls that take a handle have no path, so this label stands for the file in their descriptions.
const wchar_t* const kOpenFile = L"(an open file)";

// kernel32's functions, as the first patched module's table held them.
template <typename Function>
struct Real {
  // PatchKernelImports fills this from the first table slot it rewrites; later modules leave it as
  // it is.
  static inline Function function = nullptr;
};

#define VORLANE_PASS_ON(name, ...) return Real<decltype(&name)>::function(__VA_ARGS__)

HANDLE WINAPI FailingCreateFileW(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                 DWORD disposition, DWORD flags, HANDLE model) {
  // A create counts as a write when it asks for write access or when its disposition can make or
  // change a file: GENERIC_READ with OPEN_ALWAYS counts as a write, GENERIC_READ with
  // OPEN_EXISTING as a read.
  const bool writes = (access & (GENERIC_WRITE | FILE_WRITE_DATA | FILE_APPEND_DATA)) != 0 || disposition != OPEN_EXISTING;
  if (Fails("CreateFileW", path, writes)) return INVALID_HANDLE_VALUE;
  VORLANE_PASS_ON(CreateFileW, path, access, share, security, disposition, flags, model);
}
BOOL WINAPI FailingReadFile(HANDLE file, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED overlapped) {
  if (Fails("ReadFile", kOpenFile, false)) return FALSE;
  VORLANE_PASS_ON(ReadFile, file, buffer, size, read, overlapped);
}
BOOL WINAPI FailingWriteFile(HANDLE file, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED overlapped) {
  if (Fails("WriteFile", kOpenFile, true)) {
    // A failed WriteFile also reports no bytes written, so a caller that checks the count instead
    // of the result still sees the failure.
    if (written != nullptr) *written = 0;
    return FALSE;
  }
  VORLANE_PASS_ON(WriteFile, file, buffer, size, written, overlapped);
}
BOOL WINAPI FailingFlushFileBuffers(HANDLE file) {
  if (Fails("FlushFileBuffers", kOpenFile, true)) return FALSE;
  VORLANE_PASS_ON(FlushFileBuffers, file);
}
BOOL WINAPI FailingSetEndOfFile(HANDLE file) {
  if (Fails("SetEndOfFile", kOpenFile, true)) return FALSE;
  VORLANE_PASS_ON(SetEndOfFile, file);
}
BOOL WINAPI FailingSetFileInformationByHandle(HANDLE file, FILE_INFO_BY_HANDLE_CLASS kind, LPVOID information,
                                              DWORD size) {
  if (Fails("SetFileInformationByHandle", kOpenFile, true)) return FALSE;
  VORLANE_PASS_ON(SetFileInformationByHandle, file, kind, information, size);
}
BOOL WINAPI FailingMoveFileExW(LPCWSTR from, LPCWSTR to, DWORD flags) {
  // A move is judged by its destination, the file it would write.
  if (Fails("MoveFileExW", to, true)) return FALSE;
  VORLANE_PASS_ON(MoveFileExW, from, to, flags);
}
BOOL WINAPI FailingDeleteFileW(LPCWSTR path) {
  if (Fails("DeleteFileW", path, true)) return FALSE;
  VORLANE_PASS_ON(DeleteFileW, path);
}
HANDLE WINAPI FailingFindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW found) {
  if (Fails("FindFirstFileW", pattern, false)) return INVALID_HANDLE_VALUE;
  VORLANE_PASS_ON(FindFirstFileW, pattern, found);
}
BOOL WINAPI FailingGetFileAttributesExW(LPCWSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID information) {
  if (Fails("GetFileAttributesExW", path, false)) return FALSE;
  VORLANE_PASS_ON(GetFileAttributesExW, path, level, information);
}
DWORD WINAPI FailingGetFileAttributesW(LPCWSTR path) {
  if (Fails("GetFileAttributesW", path, false)) return INVALID_FILE_ATTRIBUTES;
  VORLANE_PASS_ON(GetFileAttributesW, path);
}
BOOL WINAPI FailingGetFileSizeEx(HANDLE file, PLARGE_INTEGER size) {
  if (Fails("GetFileSizeEx", kOpenFile, false)) return FALSE;
  VORLANE_PASS_ON(GetFileSizeEx, file, size);
}
BOOL WINAPI FailingWritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
  if (Fails("WritePrivateProfileStringW", file, true)) return FALSE;
  VORLANE_PASS_ON(WritePrivateProfileStringW, section, key, value, file);
}
BOOL WINAPI FailingWritePrivateProfileSectionW(LPCWSTR section, LPCWSTR entries, LPCWSTR file) {
  if (Fails("WritePrivateProfileSectionW", file, true)) return FALSE;
  VORLANE_PASS_ON(WritePrivateProfileSectionW, section, entries, file);
}

struct Hook {
  const char* name;
  void* replacement;
  void** real;
};

template <typename Function>
Hook HookOf(const char* name, Function replacement, Function) {
  // Both function arguments must deduce the same Function, so a replacement whose signature
  // differs from kernel32's own does not compile.
  return {name, reinterpret_cast<void*>(replacement), reinterpret_cast<void**>(&Real<Function>::function)};
}
#define VORLANE_HOOK(name) HookOf(#name, &Failing##name, &::name)

const Hook kHooks[] = {
    VORLANE_HOOK(CreateFileW),          VORLANE_HOOK(ReadFile),
    VORLANE_HOOK(WriteFile),            VORLANE_HOOK(FlushFileBuffers),
    VORLANE_HOOK(SetEndOfFile),         VORLANE_HOOK(SetFileInformationByHandle),
    VORLANE_HOOK(MoveFileExW),          VORLANE_HOOK(DeleteFileW),
    VORLANE_HOOK(FindFirstFileW),       VORLANE_HOOK(GetFileAttributesExW),
    VORLANE_HOOK(GetFileAttributesW),   VORLANE_HOOK(GetFileSizeEx),
    VORLANE_HOOK(WritePrivateProfileStringW), VORLANE_HOOK(WritePrivateProfileSectionW),
};

// Points the module's address table entries for kernel32's file functions here, found by name.
void PatchKernelImports(HMODULE module) {
  auto* const base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  // A module with no import directory has nothing to patch.
  if (imports.VirtualAddress == 0 || imports.Size == 0) return;
  // The descriptor list ends with an entry whose Name is zero; the DLL name is matched without
  // regard to case.
  for (auto* d = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); d->Name != 0; ++d) {
    // Without its own table of names, the address table holds only addresses once the module is loaded.
    if (_stricmp(reinterpret_cast<const char*>(base + d->Name), "kernel32.dll") != 0 || d->OriginalFirstThunk == 0)
      continue;
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + d->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + d->FirstThunk);
    // The name table and the address table run in step, entry for entry, and end with a zero
    // entry.
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      // An import by ordinal has no name to match against kHooks, so it keeps kernel32's address.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const char* name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name;
      for (const Hook& hook : kHooks) {
        if (std::strcmp(name, hook.name) != 0) continue;
        void* const bound = reinterpret_cast<void*>(slots->u1.Function);
        // A slot that already holds the replacement, as in a module patched a second time, is left
        // alone so the replacement is never saved as the real function.
        if (bound == hook.replacement) break;
        if (*hook.real == nullptr) *hook.real = bound;
        DWORD protection = 0;
        // The address table may be read-only once the module is loaded; it is made writable for
        // the one store and then given back its old protection. If VirtualProtect fails the slot
        // stays bound to kernel32 and that call is never failed.
        if (VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), PAGE_READWRITE, &protection)) {
          slots->u1.Function = reinterpret_cast<ULONG_PTR>(hook.replacement);
          VirtualProtect(&slots->u1.Function, sizeof(slots->u1.Function), protection, &protection);
        }
        break;
      }
    }
  }
}

}  // namespace

// On Windows the file calls of a loaded module can always be redirected.
bool CanFailCalls() { return true; }

void FailCallsOf(void* module) {
  // A null module is ignored; any other must be a loaded module's handle, since its headers are
  // read from that address.
  if (module != nullptr) PatchKernelImports(static_cast<HMODULE>(module));
}

}  // namespace plugin_host
