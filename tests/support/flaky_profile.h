/*
 * A profile wrapper for fault tests that passes every read, and CanRewrite, straight to the real
 * profile. Each of the six write calls (WriteString, WriteSection, WriteBatch, WriteSections,
 * WriteSectionsOver, Touch) asks Fails first and reaches the real profile only when that says no.
 * A refused write therefore returns false and leaves the file as it was. Writes to any file other
 * than `failingFile` are never counted.
 */
#pragma once
// A profile for fault tests: everything goes to the real profile functions, but `failures` writes to
// one file, after the first `passing` ones, are refused (the file is left as it was).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile.h"

namespace vorlane::test {

// Set `failingFile`, `failures` and `passing` before the code under test writes. Together they
// form one countdown that all six write calls share.
class FlakyProfile : public platform::Profile {
 public:
  explicit FlakyProfile(platform::Profile& real) : real_(real) {}
  std::u16string failingFile;
  int failures = 0;
  int passing = 0;

  platform::ProfileString ReadString(std::u16string_view file, std::u16string_view section, std::u16string_view key,
                                     std::u16string_view defaultValue, std::uint32_t size) override {
    return real_.ReadString(file, section, key, defaultValue, size);
  }
  std::vector<platform::ProfileString> ReadStrings(std::u16string_view file,
                                                 const std::vector<platform::ProfileRead>& reads) override {
    return real_.ReadStrings(file, reads);
  }
  std::int32_t ReadInt(std::u16string_view file, std::u16string_view section, std::u16string_view key,
                       std::int32_t defaultValue) override {
    return real_.ReadInt(file, section, key, defaultValue);
  }
  bool WriteString(std::u16string_view file, std::u16string_view section, std::u16string_view key,
                   std::optional<std::u16string_view> value) override {
    return !Fails(file) && real_.WriteString(file, section, key, value);
  }
  bool WriteSection(std::u16string_view file, std::u16string_view section,
                    const std::optional<std::vector<std::u16string>>& entries) override {
    return !Fails(file) && real_.WriteSection(file, section, entries);
  }
  bool WriteBatch(std::u16string_view file, const std::vector<platform::ProfileWrite>& writes) override {
    return !Fails(file) && real_.WriteBatch(file, writes);
  }
  bool WriteSections(std::u16string_view file, const std::vector<platform::ProfileSectionWrite>& sections) override {
    return !Fails(file) && real_.WriteSections(file, sections);
  }
  bool WriteSectionsOver(std::u16string_view file, std::string_view base,
                         const std::vector<platform::ProfileSectionWrite>& sections) override {
    return !Fails(file) && real_.WriteSectionsOver(file, base, sections);
  }
  // A question, not a write: a refused write is not foretold.
  bool CanRewrite(std::u16string_view file) override { return real_.CanRewrite(file); }
  bool Touch(std::u16string_view file) override { return !Fails(file) && real_.Touch(file); }

 private:
  // The `failures == 0` check comes first, so no `passing` is used up once the failures are spent.
  // For example, with passing=1 and failures=2 the first write to `failingFile` passes, the second
  // and third are refused, and every later write passes.
  bool Fails(std::u16string_view file) {
    if (file != failingFile || failures == 0) return false;
    if (passing > 0) {
      --passing;
      return false;
    }
    --failures;
    return true;
  }
  platform::Profile& real_;
};

}  // namespace vorlane::test
