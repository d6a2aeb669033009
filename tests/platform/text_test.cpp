/*
 * Tests the platform text routines: locale-dependent conversion between byte text and UTF-16,
 * bounded copying into fixed buffers, UTF-8 conversion that carries invalid bytes through
 * unchanged, case folding and number formatting. Conversions that write into a caller's buffer are
 * checked through GuardedBuffer, which surrounds the destination with a known byte so that any
 * write past the expected count shows up. Tests that depend on LC_CTYPE set the locale first, and
 * the UTF-8 test sets it back to "C" so later tests see the classic locale.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <string>

namespace platform {
namespace {

// Fill value for bytes that must stay untouched; an expected output containing this value would
// hide a missing write.
constexpr char kGuard = '\x5A';

// A buffer with guard bytes on both sides, to see every byte a conversion writes.
struct GuardedBuffer {
  // The destination begins at offset 8 and has 56 bytes after it; the largest case writes 20, so a
  // stray write lands in a guard byte and not outside the array.
  std::array<char, 64> bytes;
  GuardedBuffer() { bytes.fill(kGuard); }
  // The destination starts 8 bytes in, so a write before it lands in the leading guard bytes.
  char* at() { return bytes.data() + 8; }
  // Reads back exactly n bytes, so embedded zeros and a written terminator are compared as well.
  std::string Written(int n) { return std::string(at(), static_cast<std::size_t>(n)); }
  // A negative n counts as zero. For example, n = 3 checks bytes 0–7 and 11–63.
  bool GuardsIntactFrom(int n) {
    for (std::size_t i = 0; i < 8; ++i)
      if (bytes[i] != kGuard) return false;
    for (std::size_t i = 8 + static_cast<std::size_t>(n < 0 ? 0 : n); i < bytes.size(); ++i)
      if (bytes[i] != kGuard) return false;
    return true;
  }
};

// In the "C" locale each byte maps to the code unit of the same value, bytes 0x80–0xFF included.
// Conversion ends at the first zero byte or after max units, whichever comes first, and a null
// input gives an empty result.
TEST(MultiByteToWide, ClassicLocaleMapsEveryByteAndStopsAtLimitOrZero) {
  // The mapping depends on LC_CTYPE, so the locale is fixed before any case runs.
  std::setlocale(LC_CTYPE, "C");
  struct Case {
    const char* text;
    std::size_t max;
    std::u16string expected;
  } cases[] = {
      {"C:\\a\\b.txt", 260, u"C:\\a\\b.txt"},
      {"\xE9t\xE9\xFF\x80", 260, u"\u00E9t\u00E9\u00FF\u0080"},  // high bytes are not rejected
      {"abcdef", 3, u"abc"},
      {"ab\0cd", 260, u"ab"},
      {"", 260, u""},
      {"abc", 0, u""},
  };
  // The text is passed as a C string, so "ab\0cd" reaches the function already ending at its zero;
  // the streamed text names the failing case.
  for (const Case& c : cases) EXPECT_EQ(MultiByteToWide(c.text, c.max), c.expected) << c.text;
  EXPECT_EQ(MultiByteToWide(nullptr, 10), u"");
}

// The return value counts every byte written, terminator included. The terminator is written only
// when room is left after the text: size 8 for the 7-letter text writes 8 bytes, size 7 writes 7
// with no zero, and zero or a negative size writes nothing.
TEST(WideToMultiByte, WritesWithinSizeAndTerminatorOnlyWhenItFits) {
  std::setlocale(LC_CTYPE, "C");
  struct Case {
    std::u16string text;
    int size;
    std::string expected;  // every byte written, terminator included
  } cases[] = {
      {u"Vorlane", 20, std::string("Vorlane\0", 8)},
      {u"Vorlane", 8, std::string("Vorlane\0", 8)},
      {u"Vorlane", 7, "Vorlane"},
      {u"Vorlane", 3, "Vor"},
      {u"Vorlane", 1, "V"},
      {u"Vorlane", 0, ""},
      {u"Vorlane", -5, ""},
      {u"", 4, std::string("\0", 1)},
      {u"\u00E9\u00FF", 4, std::string("\xE9\xFF\0", 3)},
      // Not convertible in the "C" locale: conversion stops, the text before it stays terminated.
      {u"ab\u0100cd", 10, std::string("ab\0", 3)},
  };
  // Each case gets a fresh buffer, so the guard check sees only this conversion's writes.
  for (Case& c : cases) {
    GuardedBuffer buffer;
    const int written = WideToMultiByte(c.text, buffer.at(), c.size);
    EXPECT_EQ(written, static_cast<int>(c.expected.size())) << c.size;
    EXPECT_EQ(buffer.Written(written), c.expected) << c.size;
    // For size 3, "Vor" occupies offsets 8–10, and every byte from offset 11 on must still hold
    // the guard value.
    EXPECT_TRUE(buffer.GuardsIntactFrom(written)) << c.size;
  }
  // A null destination returns 0 instead of writing.
  EXPECT_EQ(WideToMultiByte(u"x", nullptr, 5), 0);
}

// With size 3, "a" takes one byte and the euro sign would need three more, so only "a" is written.
// The guard check from offset 1 shows that no terminator follows, even though two bytes were left.
TEST(WideToMultiByte, Utf8LocaleLeavesOutACharacterThatDoesNotFitWhole) {
  // The test is skipped where the platform lacks this locale.
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  GuardedBuffer buffer;
  const int written = WideToMultiByte(u"a\u20AC", buffer.at(), 3);  // the euro sign needs 3 bytes
  EXPECT_EQ(written, 1);
  EXPECT_EQ(buffer.Written(1), "a");
  EXPECT_TRUE(buffer.GuardsIntactFrom(1));
  // In this locale, multi-byte sequences decode to one character each; the four-byte sequence
  // becomes a surrogate pair.
  EXPECT_EQ(MultiByteToWide("a\xE2\x82\xAC\xF0\x9F\x8E\xAC", 260), u"a\u20AC\U0001F3AC");
  EXPECT_EQ(MultiByteToWide("a\xFF" "b", 260), u"a");  // a byte the locale cannot convert ends the text
  // Restores the classic locale so later tests in the process do not inherit UTF-8 conversion.
  std::setlocale(LC_CTYPE, "C");
}

// The whole buffer is always filled. The 16-character text with size 20 gets four trailing zeros;
// a size of 16 or less cuts the text to size with no terminator; zero or a negative size writes
// nothing.
TEST(BoundedCopy, PadsWithZerosOrCutsWithoutTerminator) {
  struct Case {
    std::string_view text;
    int size;
    std::string expected;
  } cases[] = {
      {"QuickTime Player", 20, std::string("QuickTime Player\0\0\0\0", 20)},
      {"QuickTime Player", 16, "QuickTime Player"},
      {"QuickTime Player", 5, "Quick"},
      {"QuickTime Player", 0, ""},
      {"QuickTime Player", -1, ""},
  };
  for (const Case& c : cases) {
    GuardedBuffer buffer;
    BoundedCopy(c.text, buffer.at(), c.size);
    // The expected length is exactly what must be written, so the guard check starts there.
    const int n = static_cast<int>(c.expected.size());
    EXPECT_EQ(buffer.Written(n), c.expected) << c.size;
    EXPECT_TRUE(buffer.GuardsIntactFrom(n)) << c.size;
  }
}

// The text covers characters of one to four UTF-8 bytes; the four-byte one is a surrogate pair in
// UTF-16.
TEST(Utf8, ValidTextAndSurrogatePairsRoundTrip) {
  const std::u16string wide = u"Clip \u00E9\u0416\u20AC \U0001F3AC";
  EXPECT_EQ(Utf16ToUtf8(wide), "Clip \xC3\xA9\xD0\x96\xE2\x82\xAC \xF0\x9F\x8E\xAC");
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(wide)), wide);
}

// Bytes that are not valid UTF-8 decode to escape code units, and encoding turns these back into
// the same bytes, so any byte string round-trips. A lone 0xE9 becomes U+DCE9, which is 0xDC00 plus
// the byte.
TEST(Utf8, InvalidBytesSurviveARoundTrip) {
  const std::string cases[] = {
      "\xE9t\xE9",           // Latin-1 text
      "\xC0\xAF",            // overlong
      "\xED\xA0\x80",        // encoded surrogate
      "\xF4\x90\x80\x80",    // beyond U+10FFFF
      "ab\xE2\x82",          // cut short at the end
      "\xE2(\xA1",           // broken continuation
      std::string("\0\xFF\xFE", 3),
  };
  // Decoded one after another into one text, as a folder's names are: nothing of a longer one stays.
  std::u16string reused = u"a name longer than any case";
  for (const std::string& bytes : cases) {
    const std::u16string wide = Utf8ToUtf16(bytes);
    EXPECT_EQ(Utf16ToUtf8(wide), bytes);
    // The two-argument form writes into an existing string; comparing it with the fresh result
    // shows the longer earlier contents are replaced, not appended to or left as a tail.
    Utf8ToUtf16(bytes, reused);
    EXPECT_EQ(reused, wide);
  }
  EXPECT_EQ(Utf8ToUtf16("\xE9"), u"\xDCE9");
  // A high surrogate is outside the escape range, so encoding writes the three bytes of U+FFFD in
  // its place and goes on with "x".
  EXPECT_EQ(Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");  // a lone surrogate that is no escape
}

// FoldCase maps each lowercase letter to its capital and leaves capitals alone, and ToLower maps
// back. The table includes ÿ, whose capital U+0178 lies outside Latin-1, as well as accented Greek
// and Cyrillic letters beyond the basic alphabets.
TEST(Case, FoldsLatinGreekAndCyrillic) {
  struct Case {
    char16_t lower, upper;
  } cases[] = {
      {u'a', u'A'}, {u'z', u'Z'}, {u'\u00E9', u'\u00C9'}, {u'\u00FE', u'\u00DE'}, {u'\u00FF', u'\u0178'},
      {u'\u0101', u'\u0100'}, {u'\u0142', u'\u0141'}, {u'\u017E', u'\u017D'}, {u'\u03B1', u'\u0391'},
      {u'\u03C9', u'\u03A9'}, {u'\u03AC', u'\u0386'}, {u'\u0436', u'\u0416'}, {u'\u0451', u'\u0401'},
      {u'\u04D1', u'\u04D0'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoldCase(c.lower), c.upper) << int(c.lower);
    EXPECT_EQ(FoldCase(c.upper), c.upper) << int(c.upper);
    EXPECT_EQ(ToLower(std::u16string(1, c.upper)), std::u16string(1, c.lower)) << int(c.upper);
  }
  // The multiplication and division signs sit among the Latin-1 letters but are not letters, so
  // folding must leave them as they are.
  EXPECT_EQ(FoldCase(u'\u00F7'), u'\u00F7');  // division sign is no letter
  EXPECT_EQ(FoldCase(u'\u00D7'), u'\u00D7');
  // Final sigma has no capital of its own; it folds to the same capital as ordinary sigma.
  EXPECT_EQ(FoldCase(u'\u03C2'), u'\u03A3');  // final sigma
  EXPECT_EQ(ToLower(u"C:\\PLUGINS\\Moltrin.DLL"), u"c:\\plugins\\moltrin.dll");
  EXPECT_TRUE(EqualsNoCase(u"Vorlane.INI", u"vorlane.ini"));
  EXPECT_TRUE(EqualsNoCase(u"\u0416\u00C9", u"\u0436\u00E9"));
  // Comparison also requires equal length, so a prefix is not equal.
  EXPECT_FALSE(EqualsNoCase(u"Clip1", u"Clip10"));
  EXPECT_FALSE(EqualsNoCase(u"a", u"b"));
}

// The most negative 32-bit value keeps its sign and all its digits. Widen maps byte 0xE9 to
// U+00E9.
TEST(Format, IntegersAndWidening) {
  EXPECT_EQ(FormatInt(0), u"0");
  EXPECT_EQ(FormatInt(-2147483648LL), u"-2147483648");
  EXPECT_EQ(Widen("Clip\xE9"), u"Clip\u00E9");
}

}  // namespace
}  // namespace platform
