/*
 * Cuts the last stretch of digits, points and dashes out of a text, working from its right end,
 * then splits it and reads up to four numbers: "v1.2-34 beta" becomes 1.2.34.0.
 */
#include "foundation/base/VersionNumber.h"

#include "foundation/base/Structures.h"

VersionNumber ParseVersionNumber(Zodu::StringView text)
{
  const Zodu::StringView kDigits = "0123456789";
  const Zodu::StringView kSeparators = ".-";
  std::uint64_t lastDigit = text.findLastOf(kDigits);
  if (lastDigit == Zodu::StringView::npos)
    return {};
  Zodu::StringView run = text.substr(0, lastDigit + 1);
  std::uint64_t before = run.findLastNotOf("0123456789.-");
  if (before != Zodu::StringView::npos)
    run = run.substr(before + 1);

  Structures::ArrayList<Zodu::StringView> parts;
  std::uint64_t start = 0;
  while (start <= run.length()) {
    std::uint64_t end = run.findFirstOf(kSeparators, start);
    if (end == Zodu::StringView::npos)
      end = run.length();
    // Neighbouring separators leave empty pieces, which are dropped: "1..2" reads as 1.2.0.0.
    if (end > start)
      parts.add(run.substr(start, end - start));
    start = end + 1;
  }

  std::uint32_t numbers[4] = {};
  // Parts after the fourth are ignored.
  for (std::int64_t i = 0; i < 4 && i < parts.count(); ++i)
    numbers[i] = parts.at(i).toUInt32();
  return {numbers[0], numbers[1], numbers[2], numbers[3]};
}
