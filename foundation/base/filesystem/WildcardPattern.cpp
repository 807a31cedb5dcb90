/*
 * Translates the pattern in one pass, with a flag that tells whether the current character is
 * inside a set: "a?[!b].c" becomes "a.[^b]\.c".
 */
#include "foundation/base/filesystem/WildcardPattern.h"

#include <cstring>

namespace FS {

Zodu::String WildcardToRegEx(const Zodu::String& pattern)
{
  const std::string& text = pattern.stdString();
  std::string expression;
  bool inSet = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inSet) {
      if (c == ']')
        inSet = false;
      else if (c == '\\' || c == '[')
        expression += '\\';
      expression += c;
      continue;
    }
    switch (c) {
    case '*':
      expression += ".*";
      break;
    case '?':
      expression += '.';
      break;
    case '[':
      expression += '[';
      inSet = true;
      if (i + 1 < text.size() && text[i + 1] == '!') {
        expression += '^';
        ++i;
      }
      break;
    default:
      // strchr also finds the terminating null of its list, so a null character is ruled out first
      // and passes without a backslash.
      if (c != 0 && std::strchr(".+()^$|{}\\]", c))
        expression += '\\';
      expression += c;
    }
  }
  return Zodu::String(std::move(expression));
}

} // namespace FS
