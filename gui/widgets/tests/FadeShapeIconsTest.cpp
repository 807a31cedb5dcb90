/*
 * Checks the icon names built from a fade's shape, direction, size and option.
 */
#include "gui/widgets/FadeShapeIcons.h"

#include <gtest/gtest.h>

namespace {

TEST(FadeShapeIcons, NamesSpellShapeDirectionOptionAndSize)
{
  // Unknown shapes (7 and -1) fall back to linear, and any fadeOut other than 0 means out. A
  // suffix needs an exact option value: 0x40000 gives "_ea", while 0x40001 gives none.
  const struct
  {
    unsigned shape;
    int fadeOut, size, option;
    const char* name;
  } cases[] = {
      {2, 0, 32, 0x80000, "@fade_in_square_root_ep 32"},
      {0, 1, 32, 0, "@fade_out_linear 32"},
      {1, 0, 32, 0xc0000, "@fade_in_sinus_mid 32"},
      {3, 5, 16, 0x40000, "@fade_out_sinusoid_ea 16"},
      {4, -1, 32, 0, "@fade_out_log 32"},
      {5, 0, 8, 0, "@fade_in_exp 8"},
      {6, 0, 128, 0, "@fade_in_exp_plus 128"},
      {7, 0, 32, 0, "@fade_in_linear 32"},
      {unsigned(-1), 0, 32, 0, "@fade_in_linear 32"},
      {1, 0, 32, 0x40001, "@fade_in_sinus 32"},
      {1, 0, 32, 0x40000 | 0x100, "@fade_in_sinus 32"},
      {1, 0, 32, 0x1c0000, "@fade_in_sinus 32"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FadeShapeIconName(c.shape, c.fadeOut, c.size, c.option), c.name) << c.name;
}

} // namespace
