/*
 * Checks that a text of {key}description|patterns parts becomes a set of filters that can be
 * searched, extended and turned back into text or into the form Qt's file dialog takes. Both tests
 * start from the same four filters.
 */
#include "foundation/core/TFileNameFilterSet.h"

#include <gtest/gtest.h>

namespace {
const char* kSaveFilters = "{wav}Wave (*.wav)|*.wav|{aiff}AIFF (*.aif;*.aiff;*.snd)|*.aif;*.aiff;*.snd|"
                           "{ulaw}ULAW - (US telephony format)|*.ulaw|All files|*";
}

TEST(TFileNameFilterSet, ParsesTheFilterTextAndGivesTheDialogForm)
{
  const TFileNameFilterSet set(kSaveFilters);
  ASSERT_EQ(set.Count(), 4);
  EXPECT_EQ(set.Filter(1).key, "aiff");
  EXPECT_EQ(set.Filter(1).patterns, QStringList({"*.aif", "*.aiff", "*.snd"}));
  EXPECT_EQ(set.GetAsText(), kSaveFilters);

  QStringList ids;
  // Semicolons become spaces, and a description that does not show its patterns gets them
  // appended, as ULAW does.
  EXPECT_EQ(set.GetAllAsQtFormat(&ids),
            QStringList({"Wave (*.wav)", "AIFF (*.aif *.aiff *.snd)", "ULAW - (US telephony format) (*.ulaw)",
                         "All files (*)"}));
  // A filter without a key still adds an empty id, which keeps ids and filters at equal indexes.
  EXPECT_EQ(ids, QStringList({"wav", "aiff", "ulaw", ""}));

  EXPECT_EQ(set.FindFilterIndexFromIntName("ulaw"), 2);
  EXPECT_EQ(set.FindFilterIndexFromIntName("mp3"), -1);
  EXPECT_TRUE(set.ExistExtension("AIFF"));
  EXPECT_TRUE(set.ExistExtension(".snd"));
  // "if" is only the tail of "aif"; extensions must match whole.
  EXPECT_FALSE(set.ExistExtension("if"));
  EXPECT_FALSE(set.ExistExtension(""));
}

TEST(TFileNameFilterSet, AddSmartSkipsFiltersAlreadyThere)
{
  TFileNameFilterSet set(kSaveFilters);
  set.AddSmart("{wav}Wave file (*.wav)|*.wav|{mp3}MP3 (*.mp3)|*.mp3|All files|*|Other|*.x");
  // Wave and All files are already there, so 4 + 2 = 6, and the Wave filter keeps its first
  // description.
  ASSERT_EQ(set.Count(), 6);
  EXPECT_EQ(set.Filter(0).description, "Wave (*.wav)");
  EXPECT_EQ(set.Filter(4).key, "mp3");
  EXPECT_EQ(set.Filter(5).description, "Other");
}
