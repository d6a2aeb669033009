#pragma once
// The plain reading of which folder numbers a recorder list text names: one search for each number's
// four digits. The trusted path the one-pass search is held against, and timed against.
#include <cstddef>
#include <string_view>
#include <vector>

namespace vorlane::test {

// `first` and `last` are numbers of four digits at most, written with leading zeros.
inline std::vector<int> FolderNumbersBySearch(std::string_view text, int first, int last) {
  text = text.substr(0, text.find('\0'));
  std::vector<int> numbers;
  for (int number = first; number <= last; ++number) {
    const char digits[4] = {static_cast<char>('0' + number / 1000 % 10), static_cast<char>('0' + number / 100 % 10),
                            static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
    // The first digit is searched for, the other three compared where it stands: a compare call per
    // place was most of a fuzz run's time under the sanitizers.
    for (std::size_t at = text.find(digits[0]); at != std::string_view::npos && at + 4 <= text.size();
         at = text.find(digits[0], at + 1)) {
      if (text[at + 1] == digits[1] && text[at + 2] == digits[2] && text[at + 3] == digits[3]) {
        numbers.push_back(number);
        break;
      }
    }
  }
  return numbers;
}

}  // namespace vorlane::test
