// The CD data of a text-variable context: which fields make it non-empty,
// and the copy a context keeps of it.
#include "foundation/variables/TCdTrackVariables.h"
#include "foundation/variables/TContextualVariableSet.h"

#include <gtest/gtest.h>

#include <functional>

// Each case sets at most one field of a new record, so the answer belongs to that field alone. A
// track count or index of 0 counts as data, because the unset value is -1 and 0 is the index of a
// first track.
TEST(CdTrackVariables, EveryDiscOrTrackFieldMakesItNonEmptyButTheIsrcDoesNot)
{
  struct TCase
  {
    const char* field;
    std::function<void(TCdTrackVariables&)> set;
    bool empty;
  };
  const TCase cases[] = {
      {"nothing", [](TCdTrackVariables&) {}, true},
      {"ISRC", [](TCdTrackVariables& v) { v.isrc = "DEA120000001"; }, true},
      {"UPC/EAN", [](TCdTrackVariables& v) { v.upcEan = "4006381333931"; }, false},
      {"track count 0", [](TCdTrackVariables& v) { v.trackCount = 0; }, false},
      {"track index 0", [](TCdTrackVariables& v) { v.trackIndex = 0; }, false},
      {"track title", [](TCdTrackVariables& v) { v.trackTitle = QStringLiteral("Intro"); }, false},
      {"album performer",
       [](TCdTrackVariables& v) { v.albumCdText.texts[kCdTextPerformer] = QStringLiteral("Band"); }, false},
      {"track title CD-Text",
       [](TCdTrackVariables& v) { v.trackCdText.texts[kCdTextTitle] = QStringLiteral("One"); }, false},
      // The codes of a CD-Text record say nothing without a text.
      {"album genre code", [](TCdTrackVariables& v) { v.albumCdText.genreCode = 3; }, true},
  };
  for (const TCase& c : cases) {
    TCdTrackVariables variables;
    c.set(variables);
    // The cases share this line, so the field's name in the message tells which one failed.
    EXPECT_EQ(variables.IsEmpty(), c.empty) << c.field;
  }
}

TEST(CdTrackVariables, AFreshRecordHasNoTrackAndAContextKeepsItsOwnCopy)
{
  const TCdTrackVariables fresh;
  // With 0 as a real index, -1 has to stand for "no track".
  EXPECT_EQ(fresh.trackCount, -1);
  EXPECT_EQ(fresh.trackIndex, -1);
  EXPECT_EQ(fresh.sampleAttributes, nullptr);

  TContextualVariableSet context;
  EXPECT_TRUE(context.GetCdTrack().IsEmpty());
  TCdTrackVariables given;
  given.trackIndex = 1;
  given.trackCount = 3;
  given.isrc = "DEA120000002";
  given.albumCdText.texts[kCdTextTitle] = QStringLiteral("Album");
  context.SetCdTrack(given);
  // The original is changed after the hand-over, in a plain field and in a text nested inside the
  // CD-Text record. The context must still answer with index 1 and "Album", which shows that the
  // copy reaches the nested texts too.
  given.trackIndex = 2;
  given.albumCdText.texts[kCdTextTitle].clear();
  EXPECT_EQ(context.GetCdTrack().trackIndex, 1);
  EXPECT_EQ(context.GetCdTrack().trackCount, 3);
  EXPECT_EQ(context.GetCdTrack().isrc, QByteArray("DEA120000002"));
  EXPECT_EQ(context.GetCdTrack().albumCdText.texts[kCdTextTitle], QStringLiteral("Album"));
}
