/*
 * Keeps a 16-byte id and converts it between raw bytes, four 32-bit words and two text forms. The
 * bytes lie in reading order, so words, hex digits and comparisons agree without any swapping. The
 * registry form is cut out of the plain hex form, which is also the form that fromString reads
 * back.
 */
#include "foundation/base/FUID.h"

#include <cstdio>
#include <cstring>
#include <uuid/uuid.h>

FUID::FUID(const TUID raw)
{
  // The size must come from the member: raw is a pointer here, despite its array type.
  std::memcpy(m_data, raw, sizeof(m_data));
}

FUID& FUID::operator=(const TUID raw)
{
  std::memcpy(m_data, raw, sizeof(m_data));
  return *this;
}

bool FUID::generate()
{
  // Drawn into a local and checked first, because an all-zero result counts as failure and must
  // leave m_data alone.
  uuid_t fresh;
  uuid_generate_random(fresh);
  bool any = false;
  for (std::uint8_t b : fresh)
    any = any || b != 0;
  if (!any)
    return false;
  std::memcpy(m_data, fresh, sizeof(m_data));
  return true;
}

bool FUID::isValid() const
{
  for (std::uint8_t b : m_data)
    if (b != 0)
      return true;
  return false;
}

std::uint32_t FUID::word(int n) const
{
  if (n < 1 || n > 4)
    return 0;
  // word(2) starts at byte 4; the bytes 12 34 56 78 (hex) there give 0x12345678.
  const std::uint8_t* p = m_data + (n - 1) * 4;
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void FUID::toWords(std::uint32_t& l1, std::uint32_t& l2, std::uint32_t& l3, std::uint32_t& l4) const
{
  l1 = word(1);
  l2 = word(2);
  l3 = word(3);
  l4 = word(4);
}

void FUID::toString(char* destination) const
{
  if (!destination)
    return;
  // Each call writes two digits and a zero that the next pair overwrites; the last zero lands at
  // index 32.
  for (int i = 0; i < 16; ++i)
    std::snprintf(destination + 2 * i, 3, "%02X", m_data[i]);
}

namespace {

int hexValue(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

} // namespace

bool FUID::fromString(const char* text)
{
  if (!text || std::strlen(text) != 32)
    return false;
  for (int i = 0; i < 16; ++i) {
    // A pair reads like "%2x": one or two hex digits, nothing when the first is not one.
    int high = hexValue(text[2 * i]);
    int low = hexValue(text[2 * i + 1]);
    // "1G" gives 1 and "G1" gives 0; neither makes the call fail.
    if (high < 0)
      m_data[i] = 0;
    else if (low < 0)
      m_data[i] = static_cast<std::uint8_t>(high);
    else
      m_data[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return true;
}

void FUID::toRegistryString(char* destination) const
{
  if (!destination)
    return;
  char hex[33];
  toString(hex);
  // Two braces, 32 digits, four dashes and the zero make 39.
  std::snprintf(destination, 39, "{%.8s-%.4s-%.4s-%.4s-%.12s}", hex, hex + 8, hex + 12, hex + 16, hex + 20);
}

void FUID::copyTo(TUID destination) const
{
  std::memcpy(destination, m_data, sizeof(m_data));
}

bool FUID::equals(const std::uint8_t* a, const std::uint8_t* b)
{
  return std::memcmp(a, b, 16) == 0;
}

bool FUID::operator<(const FUID& other) const
{
  return std::memcmp(m_data, other.m_data, sizeof(m_data)) < 0;
}
