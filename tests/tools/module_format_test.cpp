/*
 * Checks ReadModuleFormat against hand-built headers and WrongModuleFormat against a 32-bit
 * Windows host. The PE headers are 0x200 bytes with the optional header's magic 24 bytes after the
 * signature, and the ELF headers are 64 bytes with the class byte after the identifier. Truncated,
 * mispointed and non-module inputs must all give no format.
 */
#include "module_format.h"

#include <gtest/gtest.h>

#include <string>

namespace plugin_host {
namespace {

// A DOS header pointing at a PE header at 0x80, whose optional header starts with `magic`.
std::string PeModule(unsigned magic, std::size_t cutAt = std::string::npos) {
  std::string bytes(0x200, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  // The DOS header's pointer at 0x3C sends the reader to the PE signature at 0x80.
  bytes[0x3C] = '\x80';
  bytes.replace(0x80, 4, std::string("PE\0\0", 4));
  // The magic is stored little-endian, so 0x10B gives 0x0B then 0x01.
  bytes[0x80 + 24] = static_cast<char>(magic & 0xFF);
  bytes[0x80 + 25] = static_cast<char>(magic >> 8);
  // A `cutAt` of 0x80 + 25 keeps only the magic's first byte.
  return bytes.substr(0, cutAt);
}

// Byte 4 is the ELF class, where 1 means 32-bit and 2 means 64-bit. The 59 zeros bring the header
// to 64 bytes.
std::string ElfModule(char elfClass) { return std::string("\x7F" "ELF") + elfClass + std::string(59, '\0'); }

TEST(ModuleFormat, HeadersGiveSystemAndWordSize) {
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<ModuleFormat> format;
  };
  const Case cases[] = {
      {"ELF, 32-bit", ElfModule(1), ModuleFormat{false, 32}},
      {"ELF, 64-bit", ElfModule(2), ModuleFormat{false, 64}},
      {"ELF of no class", ElfModule(3), std::nullopt},
      {"PE32", PeModule(0x10B), ModuleFormat{true, 32}},
      {"PE32+", PeModule(0x20B), ModuleFormat{true, 64}},
      {"PE with another magic", PeModule(0x107), std::nullopt},
      {"PE cut before its magic", PeModule(0x10B, 0x80 + 25), std::nullopt},
      {"DOS header only", PeModule(0x10B, 0x40), std::nullopt},
      {"DOS header pointing past the end", [] {
         std::string b = PeModule(0x10B, 0x60);
         // 0x7F points past the 0x60 bytes kept.
         b[0x3C] = '\x7F';
         return b;
       }(), std::nullopt},
      {"text", "[GENERAL]\r\nOBJCOUNT=1\r\n", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadModuleFormat(c.bytes), c.format) << c.what;
}

TEST(ModuleFormat, OnlyAnotherKnownFormatIsNamedAsWrong) {
  const ModuleFormat own{true, 32};
  // Only a known format differing from the host's own is named. A match, or something
  // unrecognised, gives nothing.
  EXPECT_EQ(WrongModuleFormat(PeModule(0x20B), own),
            "a 64-bit Windows module, and this plugin-host loads 32-bit Windows modules");
  EXPECT_EQ(WrongModuleFormat(ElfModule(2), own), "a 64-bit ELF module, and this plugin-host loads 32-bit Windows modules");
  EXPECT_EQ(WrongModuleFormat(PeModule(0x10B), own), std::nullopt);
  EXPECT_EQ(WrongModuleFormat("not a module", own), std::nullopt);
}

}  // namespace
}  // namespace plugin_host
