/*
 * Checks how an image name splits into base name and size, and that unknown names give null
 * images.
 */
#include "platform/zid/ImageLookup.h"

#include <gtest/gtest.h>

TEST(ImageLookup, SplitsAtTheLastBlank)
{
  struct TCase
  {
    const char* name;
    const char* base;
    int size;
  };
  // Only a positive number after the last blank counts as a size: "two words 24" gives 24, while
  // "minus -4" stays whole with size 0.
  const TCase cases[] = {
      {"@fade_in_linear 32", "@fade_in_linear", 32},
      {"play_pre_roll 16", "play_pre_roll", 16},
      {"pen 16", "pen", 16},
      {"Sonmira 16", "Sonmira", 16},
      {"two words 24", "two words", 24},
      {"noSize", "noSize", 0},
      {"name abc", "name abc", 0},
      {"minus -4", "minus -4", 0},
      {"", "", 0},
  };
  for (const TCase& c : cases) {
    QString base;
    // No case expects -1, so a size left unwritten fails.
    int size = -1;
    SplitImageName(c.name, &base, &size);
    EXPECT_EQ(base, c.base) << c.name;
    EXPECT_EQ(size, c.size) << c.name;
  }
}

TEST(ImageLookup, UnknownImagesAreNull)
{
  // The test program's application object is a plain QApplication: generated images are null too.
  EXPECT_TRUE(Pixmap("@fade_in 16").isNull());
  EXPECT_TRUE(Pixmap("no_such_icon 16").isNull());
  EXPECT_TRUE(Icon("no_such_icon 16").isNull());
}
