// Text conversions shared by both builds; the locale-dependent ones go through the C library.
#include "platform/text.h"

#include <clocale>
#include <climits>
#include <cstring>
#include <cwchar>
#include <string>

namespace platform {
namespace {

// The "C" locale is handled here rather than by the C library: glibc's rejects every byte above
// 0x7F, where the host's C library maps each byte to the code unit of the same value and back.
bool InClassicLocale() {
  // Passing nullptr only asks for the current LC_CTYPE name without changing it; a null answer is
  // treated like "C", so the byte-for-byte path is taken.
  const char* name = std::setlocale(LC_CTYPE, nullptr);
  return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

// With a 16-bit wchar_t the C library already yields UTF-16 code units; with a wider one, values
// from 0x10000 up must be split into surrogate pairs by AppendCodePoint, and pairs joined before
// wcrtomb.
constexpr bool kWideIsUtf16 = sizeof(wchar_t) == 2;

bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Splits a code point above the BMP into a surrogate pair: for 0x1F600, c becomes 0xF600, giving
// 0xD800 + 0x3D = 0xD83D and then 0xDC00 + 0x200 = 0xDE00.
void AppendCodePoint(std::u16string& out, char32_t c) {
  if (c >= 0x10000) {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(c));
  }
}

// One simple case pair range: the lower-case letters lo..hi (every other one when `alternate`)
// map to themselves plus `delta`. `direction` limits single letters whose mapping is one-way.
enum class Direction { Both, UpperOnly, LowerOnly };
// Upper case is the lower-case letter plus delta. UpperOnly rules are used only by FoldCase, and
// LowerOnly rules only by LowerCase.
struct CaseRule {
  char16_t lo, hi;
  int delta;
  bool alternate;
  Direction direction;
};

// Order matters to LowerCase, where the first rule that accepts the candidate wins: 'I' (0x49)
// already becomes 0x69 through the first rule, before the LowerOnly rule is reached.
constexpr CaseRule kCaseRules[] = {
    {0x0061, 0x007A, -32, false, Direction::Both},
    {0x00B5, 0x00B5, 0x039C - 0x00B5, false, Direction::UpperOnly},
    {0x00E0, 0x00F6, -32, false, Direction::Both},
    {0x00F8, 0x00FE, -32, false, Direction::Both},
    {0x00FF, 0x00FF, 0x0178 - 0x00FF, false, Direction::Both},
    {0x0101, 0x012F, -1, true, Direction::Both},
    {0x0069, 0x0069, 0x0130 - 0x0069, false, Direction::LowerOnly},
    {0x0131, 0x0131, 0x0049 - 0x0131, false, Direction::UpperOnly},
    {0x0133, 0x0137, -1, true, Direction::Both},
    {0x013A, 0x0148, -1, true, Direction::Both},
    {0x014B, 0x0177, -1, true, Direction::Both},
    {0x017A, 0x017E, -1, true, Direction::Both},
    {0x017F, 0x017F, 0x0053 - 0x017F, false, Direction::UpperOnly},
    {0x03AC, 0x03AC, 0x0386 - 0x03AC, false, Direction::Both},
    {0x03AD, 0x03AF, 0x0388 - 0x03AD, false, Direction::Both},
    {0x03B1, 0x03C1, -32, false, Direction::Both},
    {0x03C2, 0x03C2, 0x03A3 - 0x03C2, false, Direction::UpperOnly},
    {0x03C3, 0x03CB, -32, false, Direction::Both},
    {0x03CC, 0x03CC, 0x038C - 0x03CC, false, Direction::Both},
    {0x03CD, 0x03CE, 0x038E - 0x03CD, false, Direction::Both},
    {0x03D9, 0x03EF, -1, true, Direction::Both},
    {0x0430, 0x044F, -32, false, Direction::Both},
    {0x0450, 0x045F, -80, false, Direction::Both},
    {0x0461, 0x0481, -1, true, Direction::Both},
    {0x048B, 0x04BF, -1, true, Direction::Both},
    {0x04C2, 0x04CE, -1, true, Direction::Both},
    {0x04CF, 0x04CF, 0x04C0 - 0x04CF, false, Direction::Both},
    {0x04D1, 0x052F, -1, true, Direction::Both},
};

// c is an int so that c - delta from LowerCase may fall outside char16_t without wrapping. With
// `alternate`, only every second code point from lo counts: for lo 0x0101, 0x0103 is in and 0x0102
// is not.
bool InRule(const CaseRule& r, int c) {
  return c >= r.lo && c <= r.hi && (!r.alternate || (c - r.lo) % 2 == 0);
}

// Inverts the rules: c - delta is a candidate lower-case letter, kept only when it lies inside
// that rule. For 'A' (0x41): 0x41 + 32 = 0x61 is in 0x61..0x7A, so 0x61 is returned. A letter no
// rule yields is returned unchanged.
char16_t LowerCase(char16_t c) {
  for (const CaseRule& r : kCaseRules) {
    if (r.direction == Direction::UpperOnly) continue;
    if (InRule(r, c - r.delta)) return static_cast<char16_t>(c - r.delta);
  }
  return c;
}

}  // namespace

// maxChars counts characters, not bytes. Outside the classic locale, conversion stops quietly at
// the first invalid or incomplete sequence and returns what came before it, with no replacement
// character.
std::u16string MultiByteToWide(const char* text, std::size_t maxChars) {
  std::u16string out;
  if (text == nullptr) return out;
  if (InClassicLocale()) {
    for (std::size_t i = 0; i < maxChars && text[i] != '\0'; ++i)
      out.push_back(static_cast<unsigned char>(text[i]));
    return out;
  }
  std::mbstate_t state{};
  // Bounding mbrtowc by strlen keeps every call inside the text and before its terminator.
  const std::size_t available = std::strlen(text);
  std::size_t pos = 0;
  for (std::size_t chars = 0; chars < maxChars && pos < available;) {
    wchar_t wc = 0;
    const std::size_t used = std::mbrtowc(&wc, text + pos, available - pos, &state);
    if (used == 0 || used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) break;
    pos += used;
    // A 16-bit wchar_t is already UTF-16 (one code unit per character the C library counts).
    if (kWideIsUtf16) {
      out.push_back(static_cast<char16_t>(wc));
    } else {
      AppendCodePoint(out, static_cast<char32_t>(wc));
    }
    ++chars;
  }
  return out;
}

// Stops at the first u'\0' or at the end of `text`, and returns the bytes written, the terminating
// zero included when it fits. In the classic locale a code unit above 0xFF ends the conversion;
// elsewhere a character wcrtomb rejects does.
int WideToMultiByte(std::u16string_view text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  const bool classic = InClassicLocale();
  std::mbstate_t state{};
  int written = 0;
  for (std::size_t i = 0; i < text.size() && text[i] != u'\0'; ++i) {
    // wcrtomb may write up to MB_CUR_MAX bytes, which never exceeds MB_LEN_MAX, so this buffer
    // holds any single character.
    char bytes[MB_LEN_MAX > 16 ? MB_LEN_MAX : 16];
    std::size_t count = 0;
    if (classic) {
      if (text[i] > 0xFF) break;
      bytes[0] = static_cast<char>(text[i]);
      count = 1;
    } else {
      char32_t c = text[i];
      if (!kWideIsUtf16 && IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
        // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        ++i;
      }
      count = std::wcrtomb(bytes, static_cast<wchar_t>(c), &state);
      if (count == static_cast<std::size_t>(-1)) break;
    }
    // A character whose bytes do not all fit is left out whole, as the C library does.
    if (count > static_cast<std::size_t>(size - written)) return written;
    std::memcpy(buffer + written, bytes, count);
    written += static_cast<int>(count);
  }
  // Also after a character the locale cannot convert: the host must not read past the text.
  if (written < size) buffer[written++] = '\0';
  return written;
}

// Like strncpy: copies at most `size` bytes and zero-fills the rest, so text of `size` bytes or
// more leaves no terminating zero.
void BoundedCopy(std::string_view text, char* buffer, int size) {
  if (buffer == nullptr || size <= 0) return;
  const std::size_t n = text.size() < static_cast<std::size_t>(size) ? text.size() : static_cast<std::size_t>(size);
  std::memcpy(buffer, text.data(), n);
  std::memset(buffer + n, 0, static_cast<std::size_t>(size) - n);
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  Utf8ToUtf16(text, out);
  return out;
}

// Each byte that does not start a valid sequence becomes 0xDC00 plus the byte. Only bytes from
// 0x80 up get here, so escapes fall in 0xDC80..0xDCFF, which Utf16ToUtf8 turns back into the same
// byte.
void Utf8ToUtf16(std::string_view text, std::u16string& out) {
  out.clear();
  out.reserve(text.size());
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = 0;
  while (i < text.size()) {
    // Runs of ASCII, most of any ini file, copied without the checks below.
    const auto* const from = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t ascii = i;
    while (ascii < text.size() && from[ascii] < 0x80) ++ascii;
    if (ascii > i) {
      const std::size_t at = out.size();
      out.resize(at + (ascii - i));
      char16_t* const to = out.data() + at;
      for (std::size_t k = i; k < ascii; ++k) to[k - i] = from[k];
      i = ascii;
      continue;
    }
    const unsigned char b = byte(i);
    std::size_t length = 0;
    char32_t c = 0, min = 0;
    // Lead bytes 0xC0, 0xC1 and 0xF5 and above, and stray continuation bytes, keep length 0 and
    // are escaped.
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2, c = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3, c = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4, c = b & 0x07, min = 0x10000;
    }
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past 0x10FFFF and
    // encoded surrogates.
    if (valid && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) valid = false;
    if (!valid) {
      // Kept as an escape code unit so that the byte is written back unchanged.
      out.push_back(static_cast<char16_t>(0xDC00 + b));
      // Only the lead byte is consumed; the bytes after it are examined again as possible starts.
      ++i;
      continue;
    }
    AppendCodePoint(out, c);
    i += length;
  }
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Runs of ASCII, most of any ini file, copied without the checks below.
    std::size_t ascii = i;
    while (ascii < text.size() && text[ascii] < 0x80) ++ascii;
    if (ascii > i) {
      const std::size_t at = out.size();
      out.resize(at + (ascii - i));
      for (std::size_t k = i; k < ascii; ++k) out[at + (k - i)] = static_cast<char>(text[k]);
      // ascii - 1, because the for loop's ++i moves on to the first non-ASCII unit.
      i = ascii - 1;
      continue;
    }
    char32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xDC80 && c <= 0xDCFF) {
      out.push_back(static_cast<char>(c - 0xDC00));
      continue;
    } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
      c = 0xFFFD;
    }
    // For 0xE9: 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | 0x29 = 0xA9.
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Each byte becomes a code unit of the same value, so only ASCII input keeps its meaning.
std::u16string Widen(std::string_view ascii) {
  std::u16string out;
  out.reserve(ascii.size());
  for (char c : ascii) out.push_back(static_cast<unsigned char>(c));
  return out;
}

std::u16string FormatInt(long long value) { return Widen(std::to_string(value)); }

// Folds toward upper case, so both cases of a pair meet on one value. EqualsNoCase, FoldedText and
// the store's cache keys all rely on it. UpperOnly rules fold those single letters onto a letter
// that does not fold back.
char16_t FoldCase(char16_t c) {
  if (c < 0x80) return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
  for (const CaseRule& r : kCaseRules) {
    if (r.direction != Direction::LowerOnly && InRule(r, c)) return static_cast<char16_t>(c + r.delta);
  }
  return c;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  // The size check is exact because FoldCase maps each code unit to exactly one.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

std::u16string FoldedText(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = FoldCase(c);
  return out;
}

std::u16string ToLower(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = LowerCase(c);
  return out;
}

// Returns -1 for anything that is not a hex digit, in either case.
int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace platform
