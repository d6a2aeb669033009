// POSIX: plugin-host defines the C library's file functions, exported with the executable's other
// symbols, so that the dynamic linker binds a loaded plug-in's (and its libraries') calls to these
// first. Each passes the call on to the C library's own function unless it is counted and chosen to fail.
// The C library's internal calls (stdio, the dynamic linker) never come here.
#undef _FORTIFY_SOURCE
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <string>

#include "failing_calls.h"
#include "failing_calls_os.h"

namespace plugin_host {
namespace {

// The C library's definition of `name`: the next one after this executable's.
template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Whether this call fails; sets errno to what a failing device gives.
bool Fails(const char* function, const char* file, bool writes) {
  if (!ChosenToFail(writes, [&] { return std::string(function) + " " + (file != nullptr ? file : ""); })) return false;
  errno = EIO;
  return true;
}

constexpr const char* kOpenFile = "(an open file)";

}  // namespace

bool CanFailCalls() { return true; }

// Every module's calls reach this executable's definitions first.
void FailCallsOf(void*) {}

}  // namespace plugin_host

using plugin_host::Fails;
using plugin_host::kOpenFile;
using plugin_host::Real;

// Visible: the build hides every symbol unless told.
#define FAILING_CALL extern "C" __attribute__((visibility("default")))

FAILING_CALL int open(const char* path, int flags, ...) {
  int mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list arguments;
    va_start(arguments, flags);
    mode = va_arg(arguments, int);
    va_end(arguments);
  }
  const bool writes = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0;
  if (Fails("open", path, writes)) return -1;
  static const auto real = Real<int (*)(const char*, int, ...)>("open");
  return real(path, flags, mode);
}

FAILING_CALL ssize_t read(int fd, void* buffer, size_t size) {
  if (Fails("read", kOpenFile, false)) return -1;
  static const auto real = Real<ssize_t (*)(int, void*, size_t)>("read");
  return real(fd, buffer, size);
}

FAILING_CALL ssize_t write(int fd, const void* buffer, size_t size) {
  if (Fails("write", kOpenFile, true)) return -1;
  static const auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  return real(fd, buffer, size);
}

FAILING_CALL ssize_t pwrite(int fd, const void* buffer, size_t size, off_t at) {
  if (Fails("pwrite", kOpenFile, true)) return -1;
  static const auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  return real(fd, buffer, size, at);
}

FAILING_CALL int fallocate(int fd, int mode, off_t at, off_t size) {
  if (Fails("fallocate", kOpenFile, true)) return -1;
  static const auto real = Real<int (*)(int, int, off_t, off_t)>("fallocate");
  return real(fd, mode, at, size);
}

FAILING_CALL int posix_fallocate(int fd, off_t at, off_t size) {
  // Reports its failure as its result, not in errno.
  if (Fails("posix_fallocate", kOpenFile, true)) return EIO;
  static const auto real = Real<int (*)(int, off_t, off_t)>("posix_fallocate");
  return real(fd, at, size);
}

FAILING_CALL int ftruncate(int fd, off_t size) noexcept {
  if (Fails("ftruncate", kOpenFile, true)) return -1;
  static const auto real = Real<int (*)(int, off_t)>("ftruncate");
  return real(fd, size);
}

FAILING_CALL int fdatasync(int fd) {
  if (Fails("fdatasync", kOpenFile, true)) return -1;
  static const auto real = Real<int (*)(int)>("fdatasync");
  return real(fd);
}

FAILING_CALL int fsync(int fd) {
  if (Fails("fsync", kOpenFile, true)) return -1;
  static const auto real = Real<int (*)(int)>("fsync");
  return real(fd);
}

FAILING_CALL int rename(const char* from, const char* to) noexcept {
  if (Fails("rename", to, true)) return -1;
  static const auto real = Real<int (*)(const char*, const char*)>("rename");
  return real(from, to);
}

FAILING_CALL int unlink(const char* path) noexcept {
  if (Fails("unlink", path, true)) return -1;
  static const auto real = Real<int (*)(const char*)>("unlink");
  return real(path);
}

FAILING_CALL int stat(const char* __restrict path, struct stat* __restrict result) noexcept {
  if (Fails("stat", path, false)) return -1;
  static const auto real = Real<int (*)(const char*, struct stat*)>("stat");
  return real(path, result);
}

FAILING_CALL int lstat(const char* __restrict path, struct stat* __restrict result) noexcept {
  if (Fails("lstat", path, false)) return -1;
  static const auto real = Real<int (*)(const char*, struct stat*)>("lstat");
  return real(path, result);
}

FAILING_CALL int fstat(int fd, struct stat* result) noexcept {
  if (Fails("fstat", kOpenFile, false)) return -1;
  static const auto real = Real<int (*)(int, struct stat*)>("fstat");
  return real(fd, result);
}

FAILING_CALL int fstatat(int directory, const char* __restrict path, struct stat* __restrict result, int flags) noexcept {
  if (Fails("fstatat", path, false)) return -1;
  static const auto real = Real<int (*)(int, const char*, struct stat*, int)>("fstatat");
  return real(directory, path, result, flags);
}

FAILING_CALL int access(const char* path, int mode) noexcept {
  if (Fails("access", path, false)) return -1;
  static const auto real = Real<int (*)(const char*, int)>("access");
  return real(path, mode);
}

FAILING_CALL DIR* opendir(const char* path) {
  if (Fails("opendir", path, false)) return nullptr;
  static const auto real = Real<DIR* (*)(const char*)>("opendir");
  return real(path);
}

