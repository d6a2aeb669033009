// Windows: CreateFile, WriteFile, FlushFileBuffers, CloseHandle, MoveFileEx.
#include "durable_write.h"

#include <windows.h>

namespace vorlane::test {

// CREATE_ALWAYS truncates any earlier ".new" copy, and share mode 0 locks it while it is written.
// Comparing `written` with the size catches a short write. MOVEFILE_WRITE_THROUGH makes the
// replacement return only after it is flushed.
bool WriteDurably(const std::string& path, std::string_view bytes) {
  const std::string copy = path + ".new";
  HANDLE file = CreateFileA(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
                  written == bytes.size() && FlushFileBuffers(file) != 0;
  return CloseHandle(file) != 0 && ok &&
         MoveFileExA(copy.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace vorlane::test
