/*
 * Maps a normalized value linearly onto a range of decibels and shows or reads it as text. The
 * constructor fixes the range and fills the info; toText goes through toPlain and fromText through
 * toNormalized, so numbers and texts stay on one scale.
 */
#include "engine/plugins/qbx3/gain/TDecibelParameter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Zeroing the target first and copying at most 127 units keeps the title terminated; a null source
// gives an empty one.
void CopyTitle(Qbx::String128 to, const Qbx::TChar* from)
{
  std::memset(to, 0, sizeof(Qbx::String128));
  for (int i = 0; from && from[i] && i < 127; ++i)
    to[i] = from[i];
}

} // namespace

TDecibelParameter::TDecibelParameter(Qbx::ParamID id, const Qbx::TChar* title, double minDb, double maxDb,
                                     double defaultDb, std::int32_t flags, std::int32_t precision)
    : m_min(minDb), m_max(maxDb)
{
  m_info.id = id;
  CopyTitle(m_info.title, title);
  CopyTitle(m_info.shortTitle, title);
  CopyTitle(m_info.units, u"dB");
  m_info.stepCount = 0;
  m_info.unitId = 0;
  m_info.flags = flags;
  // Needs m_min and m_max, which the initializer list has set by now: 0 dB in -24 to +12 gives
  // 24/36.
  m_info.defaultNormalizedValue = toNormalized(defaultDb);
  m_precision = precision;
}

Qbx::ParamValue TDecibelParameter::toPlain(Qbx::ParamValue normalized) const
{
  return m_min + (m_max - m_min) * normalized;
}

Qbx::ParamValue TDecibelParameter::toNormalized(Qbx::ParamValue plain) const
{
  // An empty range would divide by zero, so it reads as 0.
  return m_max == m_min ? 0.0 : (plain - m_min) / (m_max - m_min);
}

void TDecibelParameter::toText(Qbx::ParamValue normalized, Qbx::String128 text) const
{
  char narrow[128] = {};
  const double plain = toPlain(normalized);
  // The cast cuts toward zero: -3.7 shows as -3.
  if (m_precision == 0)
    std::snprintf(narrow, sizeof narrow, "%lld", static_cast<long long>(plain));
  else
    std::snprintf(narrow, sizeof narrow, "%.*lf", static_cast<int>(m_precision), plain);
  std::memset(text, 0, sizeof(Qbx::String128));
  for (int i = 0; narrow[i] && i < 127; ++i)
    text[i] = static_cast<unsigned char>(narrow[i]);
}

bool TDecibelParameter::fromText(const Qbx::TChar* text, Qbx::ParamValue& normalized) const
{
  if (!text)
    return false;
  // A number is plain ASCII: any other unit ends the number.
  char narrow[128] = {};
  int n = 0;
  for (; text[n] && n < 127; ++n)
    narrow[n] = text[n] < 128 ? static_cast<char>(text[n]) : '?';
  char* end = nullptr;
  errno = 0;
  const double plain = std::strtod(narrow, &end);
  if (end == narrow || std::isnan(plain))
    return false;
  // Trailing blanks and the unit are allowed ("-6 dB"); other text is not.
  while (*end == ' ')
    ++end;
  if (*end && std::strcmp(end, "dB") != 0)
    return false;
  // Clamped before the conversion, so 40 in a range up to +12 gives 1.0 and not 1.78.
  normalized = toNormalized(std::clamp(plain, m_min, m_max));
  return true;
}
