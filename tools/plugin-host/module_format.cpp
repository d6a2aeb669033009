/*
 * Tells a module's kind from its leading bytes: ELF by its identification and class byte, Windows
 * by following the DOS header's offset to the PE signature and reading the optional header's
 * magic. WrongModuleFormat compares that kind with the build's own and words the mismatch, giving
 * nothing when the bytes give no kind.
 */
#include "module_format.h"

#include <cstdint>

namespace plugin_host {
namespace {

// Reads `size` bytes at `at` as a little-endian number, starting from the last byte so each
// earlier byte shifts in below it; bytes 3C 01 give 0x013C.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::string Describe(const ModuleFormat& format) {
  return std::to_string(format.bits) + "-bit " + (format.windows ? "Windows" : "ELF");
}

}  // namespace

std::optional<ModuleFormat> ReadModuleFormat(std::string_view bytes) {
  if (bytes.size() >= 5 && bytes.substr(0, 4) == "\x7F" "ELF") {
    if (bytes[4] == 1) return ModuleFormat{false, 32};
    if (bytes[4] == 2) return ModuleFormat{false, 64};
    return std::nullopt;
  }
  constexpr std::size_t kPeOffsetAt = 0x3C;
  if (bytes.size() < kPeOffsetAt + 4 || bytes.substr(0, 2) != "MZ") return std::nullopt;
  const std::size_t pe = Little(bytes, kPeOffsetAt, 4);
  // The signature, the file header (20 bytes) and the optional header's magic.
  constexpr std::size_t kMagicAt = 4 + 20;
  // Compares pe with the size before subtracting, so a stored offset past the end cannot wrap the
  // remaining count.
  if (pe > bytes.size() || bytes.size() - pe < kMagicAt + 2 || bytes.substr(pe, 4) != std::string_view("PE\0\0", 4))
    return std::nullopt;
  switch (Little(bytes, pe + kMagicAt, 2)) {
    case 0x10B: return ModuleFormat{true, 32};
    case 0x20B: return ModuleFormat{true, 64};
    default: return std::nullopt;
  }
}

ModuleFormat OwnModuleFormat() {
#ifdef _WIN32
  return {true, static_cast<int>(sizeof(void*) * 8)};
#else
  return {false, static_cast<int>(sizeof(void*) * 8)};
#endif
}

std::optional<std::string> WrongModuleFormat(std::string_view firstBytes, const ModuleFormat& own) {
  const std::optional<ModuleFormat> format = ReadModuleFormat(firstBytes);
  if (!format || *format == own) return std::nullopt;
  return "a " + Describe(*format) + " module, and this plugin-host loads " + Describe(own) + " modules";
}

}  // namespace plugin_host
