/*
 * Checks MatchesWildcard against a table of patterns and names, each with the failure it guards
 * against, and against a pattern built to force heavy backtracking. Matching ignores case beyond
 * ASCII, "?" takes exactly one character, "*" may take none, "*.*" also matches names without a
 * dot, and an empty pattern matches nothing.
 */
#include "wildcard.h"

#include <gtest/gtest.h>

namespace {

// fault is the message printed when the case fails, naming the rule it checks.
struct WildcardCase {
  const char16_t* pattern;
  const char16_t* name;
  bool matches;
  const char* fault;
};

TEST(Wildcard, MatchesAsTheFileSearchDoes) {
  const WildcardCase cases[] = {
      {u"*.SRB", u"take1.srb", true, "case must not matter"},
      {u"*.srb", u"take1.srb.bak", false, "a star must not end the match early"},
      {u"*.avi", u"a.avi.avi", true, "star must backtrack"},
      {u"*.avi", u".avi", true, "a star matches nothing"},
      {u"*.avi", u"avi", false, "a tail longer than the name"},
      {u"*\u00C9", u"caf\u00E9", true, "a literal tail folded beyond ASCII"},
      {u"??.m2v", u"ab.m2v", true, "? is one character"},
      {u"??.m2v", u"a.m2v", false, "? cannot match nothing"},
      {u"*", u".", true, "star matches the dot entries"},
      {u"*.*", u"README", true, "*.* matches names without a dot"},
      {u"*.*", u"..", true, "*.* matches the dot entries"},
      {u"a*b*c", u"aXXbYYc", true, "several stars"},
      {u"a*b*c", u"aXXbYY", false, "missing tail"},
      {u"QuickTimePlayer.Exe", u"quicktimeplayer.exe", true, "plain name compares without case"},
      {u"", u"x", false, "empty pattern"},
      {u"\u00E9*", u"\u00C9t\u00E9", true, "folding beyond ASCII"},
  };
  for (const WildcardCase& c : cases) {
    EXPECT_EQ(platform::MatchesWildcard(c.pattern, c.name), c.matches) << c.fault;
  }
}

// Fifty stars come before a "b" that never occurs in 4000 characters. A matcher that retried each
// star at each position would do vastly more work; the test expects a prompt false.
TEST(Wildcard, HostilePatternStaysLinear) {
  const std::u16string name(4000, u'a');
  const std::u16string pattern = std::u16string(50, u'*') + u'b';
  EXPECT_FALSE(platform::MatchesWildcard(pattern, name));
}

}  // namespace
