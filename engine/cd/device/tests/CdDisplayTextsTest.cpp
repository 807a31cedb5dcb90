/*
 * Checks how catalog numbers, ISRCs and speed lists are turned into text for display, including
 * input of a length that is not grouped.
 */
#include "engine/cd/device/CdDisplayTexts.h"

#include <gtest/gtest.h>

TEST(CdDisplayTexts, CatalogNumbersAndIsrcs)
{
  // Of these lengths, 12 and 13 digits are grouped as a catalog number, the shorter with a 0 put
  // in front, and 12 characters as an ISRC. The others come back unchanged.
  const struct
  {
    const char* text;
    const char* catalog;
    const char* isrc;
  } cases[] = {
      {"123456789012", "0-123456-789012", "12-345-67-89012"},
      {"0123456789012", "0-123456-789012", "0123456789012"},
      {"12345678901", "12345678901", "12345678901"},
      {"01234567890123", "01234567890123", "01234567890123"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatCatalogNumber(QString(c.text)).toStdString(), c.catalog);
    EXPECT_EQ(FormatCatalogNumber(QByteArray(c.text)).toStdString(), c.catalog);
    EXPECT_EQ(FormatIsrc(QString(c.text)).toStdString(), c.isrc);
  }
  EXPECT_EQ(FormatIsrc(QByteArray("DEA129900001")), "DE-A12-99-00001");
}

TEST(CdDisplayTexts, SpeedLists)
{
  // The list ends at the first 0 or after all 64 places.
  uint16_t speeds[64] = {1, 4, 10, 24};
  EXPECT_EQ(FormatSpeedList(speeds), "1x, 4x, 10x, 24x");
  uint16_t none[64] = {};
  EXPECT_EQ(FormatSpeedList(none), "");
  uint16_t full[64];
  for (int i = 0; i < 64; ++i)
    full[i] = uint16_t(i + 1);
  EXPECT_TRUE(FormatSpeedList(full).endsWith("63x, 64x"));
}
