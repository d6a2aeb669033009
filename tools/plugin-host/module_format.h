#pragma once
// What kind of module a file is, from its first bytes: an ELF shared object or a Windows module, of 32
// or 64 bits. Says why a module of another kind does not load into this plugin-host, which loads only
// its own kind.
#include <optional>
#include <string>
#include <string_view>

namespace plugin_host {

struct ModuleFormat {
  bool windows = false;  // PE (a DLL or an EXE); else ELF
  int bits = 0;          // 32 or 64
  bool operator==(const ModuleFormat&) const = default;
};

// The format that the headers at the start of a file give (ELF identification; a DOS header leading to
// a PE header and its optional header's magic); nothing for anything else or a header cut short.
std::optional<ModuleFormat> ReadModuleFormat(std::string_view firstBytes);

// The modules this build of plugin-host loads.
ModuleFormat OwnModuleFormat();

// "a 64-bit Windows module, and this plugin-host loads 32-bit Windows modules", for a file whose first
// bytes give a format other than `own`; nothing when they give `own` or no format.
std::optional<std::string> WrongModuleFormat(std::string_view firstBytes, const ModuleFormat& own);

}  // namespace plugin_host
