#pragma once

#include "foundation/base/ZoduStringView.h"

#include <compare>
#include <cstdint>

// A version of up to four numbers; missing numbers are 0.
struct VersionNumber
{
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  std::uint32_t third = 0;
  std::uint32_t fourth = 0;

  auto operator<=>(const VersionNumber&) const = default;
};

// Reads the version out of a free text: the last run of digits, points and
// dashes, split at the points and dashes. A text without digits is 0.0.0.0.
VersionNumber ParseVersionNumber(Zodu::StringView text);
