#include "foundation/base/files/UniqueFilenameAlgorithm.h"

namespace {

// The base name without a trailing "-" followed by at least one digit.
String stripNumber(const String& base)
{
  String stem(base);
  std::int32_t end = stem.length();
  std::int32_t digits = end;
  while (digits > 0 && stem.getChar16(digits - 1) >= u'0' && stem.getChar16(digits - 1) <= u'9')
    --digits;
  if (digits < end && digits > 0 && stem.getChar16(digits - 1) == u'-')
    stem.remove(digits - 1);
  return stem;
}

} // namespace

String UniqueFilenameAlgorithm::candidate(const String& stem, std::uint32_t number)
{
  String text(stem);
  text.makeWide(0);
  String suffix;
  suffix.printf("-%02u", number);
  text.append(suffix);
  return text;
}

bool UniqueFilenameAlgorithm::makeUniqueName(IUniqueFilenameClient& client, const String& base,
                                             const String& extension, String& result)
{
  result = String();
  if (!client.isNameUsable(base, extension))
    return false;
  if (!client.isNameTaken(base, extension)) {
    result = base;
    return true;
  }
  const String stem = (m_options & kStripNumber) ? stripNumber(base) : base;

  // Double until a free number is found; the free one lies above `taken`.
  std::uint32_t taken = 0;
  std::uint32_t free = 1;
  for (;;) {
    const String name = candidate(stem, free);
    if (!client.isNameUsable(name, extension))
      return false;
    if (!client.isNameTaken(name, extension))
      break;
    taken = free;
    if (free > 0x7FFFFFFFu)
      return false;
    free *= 2;
  }
  // Bisect: the lowest free number above the last taken one.
  while (free - taken > 1) {
    const std::uint32_t middle = taken + (free - taken) / 2;
    const String name = candidate(stem, middle);
    if (!client.isNameUsable(name, extension))
      return false;
    if (client.isNameTaken(name, extension))
      taken = middle;
    else
      free = middle;
  }
  result = candidate(stem, free);
  return true;
}
