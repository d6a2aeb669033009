/*
 * Builds clip list sections and hands them to the profile, which does the file work.
 * ClipListWriter gathers sections, adding each one's ClipSectionWeight, and writes them as one
 * WriteSections batch once the total reaches its bound or on Flush. Read-back and lookup go
 * through the profile's string reads. ClearClipList removes the file and its replacement copy, or
 * empties the file.
 */
#include "contract/clip_list.h"

#include <optional>
#include <utility>

#include "platform/limits.h"
#include "platform/text.h"

namespace contract {

bool WriteClipSection(platform::Profile& profile, std::u16string_view clipListPath, const ClipSection& section) {
  // A single section takes the batch path, so one section and several are written the same way.
  return WriteClipSections(profile, clipListPath, {section});
}

bool WriteClipSections(platform::Profile& profile, std::u16string_view clipListPath,
                       const std::vector<ClipSection>& sections) {
  return profile.WriteSections(clipListPath, sections);
}

std::size_t ClipSectionWeight(const ClipSection& section) {
  // A key's text and what holds it, here and in the document it is written into: four strings.
  constexpr std::size_t kPerEntry = 4 * sizeof(std::u16string) / sizeof(char16_t);
  std::size_t weight = section.name.size() + kPerEntry;
  // For key "MODE" with value "IMPORT" this adds 2*(4+6) = 20, plus kPerEntry.
  for (const ClipEntry& entry : section.entries) weight += 2 * (entry.key.size() + entry.value.size()) + kPerEntry;
  return weight;
}

bool ClipListWriter::Add(ClipSection section) {
  weight_ += ClipSectionWeight(section);
  sections_.push_back(std::move(section));
  // Below the bound nothing is written and the result is true; at or above it, the result is
  // Flush's.
  return weight_ < batchWeight_ || Flush();
}

bool ClipListWriter::Flush() {
  // With nothing collected the file is never touched.
  if (sections_.empty()) return true;
  const bool written = profile_.WriteSections(clipList_, sections_);
  // Cleared even when the write failed, so those sections are dropped rather than retried.
  sections_.clear();
  weight_ = 0;
  return written;
}

std::vector<bool> ClipSectionsReadBack(platform::Profile& profile, std::u16string_view clipListPath,
                                       const std::vector<ClipSection>& sections) {
  return profile.SectionsReadBack(clipListPath, sections, platform::kWideBufferChars);
}

bool ClipSectionFound(platform::Profile& profile, std::u16string_view clipListPath, const ClipSection& section) {
  // A section without keys has no first key to look up, so it counts as absent.
  if (section.entries.empty()) return false;
  // No read gives back a line end: the default tells a missing key from any value.
  constexpr std::u16string_view kAbsent = u"\n";
  const platform::ProfileString read =
      profile.ReadString(clipListPath, section.name, section.entries.front().key, kAbsent, platform::kWideBufferChars);
  return read.value != kAbsent;
}

bool ClearClipList(platform::Files& files, std::u16string_view clipListPath) {
  files.Remove(platform::ProfileReplacementPath(clipListPath));
  files.Remove(clipListPath);
  std::optional<platform::FileEntry> left = files.Attributes(clipListPath);
  // A file that survived removal is emptied, then examined again; if the write fails, its old size
  // stays and the result is false.
  if (left && !left->isDirectory && left->size != 0 && files.WriteBytes(clipListPath, {}))
    left = files.Attributes(clipListPath);
  return !left || (!left->isDirectory && left->size == 0);
}

ClipSection ReimportedClipSection(std::int32_t number, const ReimportedClip& clip) {
  ClipSection section{u"CLIP" + platform::FormatInt(number), {}};
  auto copied = [&section](std::u16string_view key, const std::u16string& value) {
    // Empty copied values get no key, so the section can hold as few as the two fixed keys.
    if (!value.empty())
      section.entries.push_back({std::u16string(key), platform::CutToLimit(value, platform::kMaxTextChars)});
  };
  auto always = [&section](std::u16string_view key, std::u16string_view value) {
    section.entries.push_back({std::u16string(key), std::u16string(value)});
  };
  copied(u"PATH", clip.path);
  copied(u"FILENAME", clip.filename);
  copied(u"ROUTING", clip.routing);
  always(u"MODE", u"IMPORT");
  copied(u"CLIPAUTHOR", clip.clipAuthor);
  copied(u"SCENE", clip.scene);
  copied(u"TAKE", clip.take);
  always(u"COMMENT", u"Reimported from WaveLab");
  copied(u"NAME", clip.name);
  return section;
}

}  // namespace contract
