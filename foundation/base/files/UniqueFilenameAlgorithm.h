#pragma once

#include "foundation/base/files/IUniqueFilenameAlgorithm.h"

#include <cstdint>

// Numbers a taken name "base-01", "base-02", ... . The number is found by
// doubling while the candidate is taken and then bisecting between the last
// taken and the first free number, so that a folder with many numbered
// copies needs only a logarithmic number of look-ups.
class UniqueFilenameAlgorithm : public IUniqueFilenameAlgorithm
{
public:
  // Removes a trailing "-" and digits from the base name before numbering.
  static constexpr std::uint32_t kStripNumber = 1;

  explicit UniqueFilenameAlgorithm(std::uint32_t options = 0) : m_options(options) {}

  bool makeUniqueName(IUniqueFilenameClient& client, const String& base, const String& extension,
                      String& result) override;

private:
  static String candidate(const String& stem, std::uint32_t number);

  std::uint32_t m_options;
};
