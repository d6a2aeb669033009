// POSIX: open, write, fdatasync, close, rename.
#include "durable_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace vorlane::test {

// The bytes are written to path plus ".new", flushed with fdatasync, and then renamed over path.
// close runs even after a failed write, and a false result can leave the ".new" copy behind.
bool WriteDurably(const std::string& path, std::string_view bytes) {
  const std::string copy = path + ".new";
  const int fd = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && fdatasync(fd) == 0;
  return close(fd) == 0 && ok && std::rename(copy.c_str(), path.c_str()) == 0;
}

}  // namespace vorlane::test
