// The private-profile document model shared by both builds.
#include "ini_document.h"

#include "platform/ini_lines.h"
#include "platform/text.h"

namespace platform {

// Trailing spaces are cut one at a time but the loop stops at length one, so a default of three
// blanks keeps one blank. The result then goes through IniValueAsRead with the same size and
// unquote flag that ReadString uses for a stored value.
ProfileString ProfileDefault(std::u16string_view defaultValue, std::uint32_t size, bool unquote) {
  // Only blanks proper are cut from the end of a default, and never its first character.
  while (defaultValue.size() > 1 && defaultValue.back() == u' ') defaultValue.remove_suffix(1);
  return IniValueAsRead(defaultValue, size, unquote);
}

// A key whose value is absent is written as its bare name with no "=": name "a" with value "1"
// gives "a=1\r\n", while "a" with no value gives "a\r\n".
void IniDocument::AppendKeyLine(std::u16string& out, const IniKey& key) {
  out += key.name;
  if (key.value) {
    out += u'=';
    out += *key.value;
  }
  out += u"\r\n";
}

void IniDocument::AppendHeaderLine(std::u16string& out, std::u16string_view name) {
  // Because no header is written here, a nameless section after the first has its keys read back
  // as part of the section before it.
  if (name.empty()) return;
  out += u'[';
  out += name;
  out += u"]\r\n";
}

// The document starts with one nameless section that holds the lines before the first header.
// Parse appends to back(), so back() exists even for empty text.
IniDocument::IniDocument() : sections_(1) {}

IniDocument IniDocument::Parse(std::u16string_view text) {
  IniDocument doc;
  ForEachIniLine(text, [&doc](const IniLine& line) {
    // A header line always opens a new section, even when its name is empty. Only index 0 may be
    // nameless without counting as stray.
    auto& keys = doc.sections_.back().keys;
    if (line.header) {
      doc.sections_.push_back(IniSection{std::u16string(line.name), {}});
      if (line.name.empty()) ++doc.strayNameless_;
    } else if (!line.name.empty() || keys.empty() || !keys.back().name.empty()) {
      // A run of nameless keys in a section keeps only its first.
      std::optional<std::u16string> value;
      if (line.value) value = std::u16string(*line.value);
      keys.push_back(IniKey{std::u16string(line.name), std::move(value)});
    }
  });
  return doc;
}

std::u16string IniDocument::Serialize() const {
  // Sized once: every reading of a file serializes it whole to tell whether the file is exactly this.
  std::size_t size = 0;
  for (const IniSection& section : sections_) {
    // Here 4 covers "[", "]" and the CRLF, and 3 covers "=" and the CRLF. Section 0's header is
    // counted but never written, so the total is an upper bound.
    size += section.name.size() + 4;
    for (const IniKey& key : section.keys) size += key.name.size() + 3 + (key.value ? key.value->size() : 0);
  }
  std::u16string out;
  out.reserve(size);
  for (const IniSection& section : sections_) {
    AppendHeaderLine(out, section.name);
    for (const IniKey& key : section.keys) AppendKeyLine(out, key);
  }
  return out;
}

// A nameless section with no keys writes nothing, so the loop moves on: text "[a]\r\nx=1" gives
// "[a]\r\n".
std::u16string IniDocument::FirstLine() const {
  std::u16string out;
  for (const IniSection& section : sections_) {
    if (!section.name.empty()) {
      AppendHeaderLine(out, section.name);
      break;
    }
    if (!section.keys.empty()) {
      AppendKeyLine(out, section.keys.front());
      break;
    }
  }
  return out;
}

void IniDocument::SectionsMoved() {
  // The index and the last-lookup cache both hold section positions, so both are dropped. The
  // stray count is rebuilt from index 1.
  indexValid_ = false;
  lastKnown_ = false;
  strayNameless_ = 0;
  for (std::size_t i = 1; i < sections_.size(); ++i)
    if (sections_[i].name.empty()) ++strayNameless_;
}

void IniDocument::RenameSection(std::size_t section, std::u16string name) {
  sections_[section].name = std::move(name);
  SectionsMoved();
}

void IniDocument::AppendSection(IniSection section) {
  sections_.push_back(std::move(section));
  if (sections_.back().name.empty()) ++strayNameless_;
  // Earlier positions are unchanged, so the index is extended in place. emplace keeps an existing
  // entry, so the first section of a folded name keeps priority. The cached miss may now be wrong,
  // so the cache is cleared.
  if (indexValid_) index_.emplace(FoldedText(sections_.back().name), sections_.size() - 1);
  lastKnown_ = false;
}

void IniDocument::DropSectionsBefore(std::size_t first) {
  // With first=3 and five sections, indices 1 and 2 are erased and section 0 is emptied, leaving
  // [empty, old 3, old 4].
  if (first > 1) sections_.erase(sections_.begin() + 1, sections_.begin() + static_cast<std::ptrdiff_t>(first));
  if (first > 0) sections_.front() = IniSection{};
  SectionsMoved();
}

std::optional<std::size_t> IniDocument::FindSection(std::u16string_view trimmedName) const {
  // The cache compares the exact text, not the folded text. A miss is cached too, so repeated
  // lookups of an absent section cost nothing.
  if (lastKnown_ && trimmedName == lastName_) return lastSection_;
  if (!indexValid_) {
    index_.clear();
    // The index is built lazily; emplace keeps the first index, so duplicate sections resolve to
    // the earliest.
    for (std::size_t i = 0; i < sections_.size(); ++i) index_.emplace(FoldedText(sections_[i].name), i);
    indexValid_ = true;
  }
  const auto it = index_.find(FoldedText(trimmedName));
  lastName_ = trimmedName;
  lastSection_ = it == index_.end() ? std::nullopt : std::optional<std::size_t>(it->second);
  lastKnown_ = true;
  return lastSection_;
}

ProfileString IniDocument::ReadString(std::u16string_view section, std::u16string_view key,
                                      std::u16string_view defaultValue, std::uint32_t size) const {
  if (const auto s = FindSection(TrimIniBlanks(section))) {
    const std::u16string_view name = TrimIniBlanks(key);
    for (const IniKey& k : sections_[*s].keys) {
      if (EqualsNoCase(k.name, name)) {
        // Only the first key with a matching name counts. If that line has no "=", the default is
        // returned, not a later key of the same name.
        if (k.value) return IniValueAsRead(*k.value, size, true);
        break;
      }
    }
  }
  return ProfileDefault(defaultValue, size, true);
}

std::int32_t IniDocument::ReadInt(std::u16string_view section, std::u16string_view key,
                                  std::int32_t defaultValue) const {
  const ProfileString text = ReadString(section, key, u"", 30);
  // An empty read, such as a missing key or "x=", gives the default. Otherwise the text of at most
  // 30 units is parsed.
  if (text.count == 0) return defaultValue;
  return IniIntegerFromText(text.value);
}

IniEdit IniDocument::AppendKey(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  IniEdit edit{IniEdit::Line};
  if (const auto found = FindSection(TrimIniBlanks(section))) {
    edit.section = *found;
  } else {
    // New names lose only their leading blanks; the next reading of the file trims the rest.
    edit.section = sections_.size();
    edit.newSection = true;
    sections_.push_back(IniSection{std::u16string(TrimIniBlanksLeft(section)), {}});
    if (sections_.back().name.empty()) ++strayNameless_;
    if (indexValid_) index_.emplace(FoldedText(sections_.back().name), edit.section);
    lastKnown_ = false;
  }
  auto& keys = sections_[edit.section].keys;
  // The key name loses only its leading blanks; the value is stored as given.
  keys.push_back(IniKey{std::u16string(TrimIniBlanksLeft(key)), std::u16string(value)});
  edit.key = keys.size() - 1;
  return edit;
}

IniEdit IniDocument::WriteString(std::u16string_view section, std::u16string_view key,
                                 std::optional<std::u16string_view> value) {
  if (!value) {
    // A delete compares the names as given and searches every section of that name.
    for (IniSection& s : sections_) {
      if (!EqualsNoCase(s.name, section)) continue;
      for (std::size_t k = 0; k < s.keys.size(); ++k) {
        if (EqualsNoCase(s.keys[k].name, key)) {
          s.keys.erase(s.keys.begin() + static_cast<std::ptrdiff_t>(k));
          return IniEdit{IniEdit::Lines};
        }
      }
    }
    return {};
  }
  const std::u16string_view newValue = TrimIniBlanksLeft(*value);
  if (const auto s = FindSection(TrimIniBlanks(section))) {
    const std::u16string_view name = TrimIniBlanks(key);
    auto& keys = sections_[*s].keys;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (!EqualsNoCase(keys[k].name, name)) continue;
      // A key without "=" never compares equal here, so it receives the value.
      if (keys[k].value && *keys[k].value == newValue) return {};
      keys[k].value = std::u16string(newValue);
      return IniEdit{IniEdit::Line, *s, k, false};
    }
  }
  // AppendKey looks the section up again and adds the key at that section's end.
  return AppendKey(section, key, newValue);
}

IniEdit IniDocument::WriteSection(std::u16string_view section,
                                  const std::optional<std::vector<std::u16string>>& entries) {
  if (!entries) {
    for (std::size_t i = 0; i < sections_.size(); ++i) {
      if (EqualsNoCase(sections_[i].name, section)) {
        // Only the first section of that name is erased, compared untrimmed. Later indices shift,
        // so the caches are reset.
        sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(i));
        SectionsMoved();
        return IniEdit{IniEdit::Lines};
      }
    }
    return {};
  }
  bool changed = false;
  for (IniSection& s : sections_) {
    // Every section of that name is emptied, but the sections themselves stay. New keys go to the
    // first of them through AppendKey.
    if (EqualsNoCase(s.name, section) && !s.keys.empty()) {
      s.keys.clear();
      changed = true;
    }
  }
  // The list ends at its first empty entry; entries without "=" are skipped.
  for (const std::u16string& entry : *entries) {
    if (entry.empty()) break;
    const std::size_t eq = entry.find(u'=');
    if (eq == std::u16string::npos) continue;
    const std::u16string_view text(entry);
    // With entries {"a=1","b","","c=3"}, only a=1 is added: "b" is skipped and "" ends the list.
    // The key is the text before the first "=".
    AppendKey(section, text.substr(0, eq), TrimIniBlanksLeft(text.substr(eq + 1)));
    changed = true;
  }
  return changed ? IniEdit{IniEdit::Lines} : IniEdit{};
}

}  // namespace platform
