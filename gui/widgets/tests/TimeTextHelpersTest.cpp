/*
 * Checks the conversion of CD frame counts and of durations in seconds to text, including negative
 * values.
 */
#include "gui/widgets/TimeTextHelpers.h"

#include "foundation/core/TimeTexts.h"

#include <gtest/gtest.h>

TEST(CdFramesToText, StylesAndSigns)
{
  const struct
  {
    // 75 frames make a second and 4500 a minute, so 4576 is 1 minute, 1 second and 1 frame. In
    // style 0, -44999 gives "-9:59.74" with a single minute digit; the colon form pads the minutes
    // to two. Unknown styles give an empty text.
    qint32 frames;
    int style;
    bool colon;
    const char* text;
  } cases[] = {
      {0, 1, false, "0"},          {74, 1, false, "74"},           {75, 1, false, "1.00"},
      {4500, 1, false, "1:00.00"}, {-75, 1, false, "-1.00"},       {-4501, 1, false, "-1:00.01"},
      {-3, 1, false, "-3"},        {270000, 0, false, "60:00.00"}, {4576, 0, false, "01:01.01"},
      {-75, 0, false, "-0:01.00"}, {-44999, 0, false, "-9:59.74"}, {-45000, 0, false, "-10:00.00"},
      {-75, 0, true, "-00:01:00"}, {4576, 0, true, "01:01:01"},    {75, 3, false, ""},
      {75, -1, true, ""},
  };
  for (const auto& c : cases) {
    char buffer[kCdFramesTextSize];
    EXPECT_STREQ(CdFramesToText(c.frames, buffer, c.style, c.colon), c.text)
        << c.frames << " style " << c.style << " colon " << c.colon;
    EXPECT_EQ(CdFramesToQString(c.frames, c.style, c.colon), QString::fromLatin1(c.text));
  }
}

TEST(CdFramesToText, StyleTwoIsTheClockAt44100)
{
  const TTimeMetrics metrics(44100);
  for (qint32 frames : {0, 75 * 3661, -75 * 61}) {
    // One CD frame is 44100 / 75 = 588 samples.
    EXPECT_EQ(CdFramesToQString(frames, 2, false),
              QStringFromTime(double(frames) * 588, kTimeFormatClockSeconds, metrics, 0))
        << frames;
  }
  EXPECT_EQ(CdFramesToQString(75 * 3661, 2, false), "01 h 01 mn 01 s");
}

TEST(DurationToText, FormsAndNegativeDurations)
{
  // Leading zero parts are dropped but later ones stay, as in "1h 0' 0\"". Each part carries the
  // sign: -61 gives "-1' -1\"".
  const struct
  {
    qint64 seconds;
    const char* text;
  } cases[] = {
      {0, "0\""},     {59, "59\""},      {61, "1' 1\""},          {3600, "1h 0' 0\""}, {3661, "1h 1' 1\""},
      {-59, "-59\""}, {-61, "-1' -1\""}, {-3661, "-1h -1' -1\""}, {7322, "2h 2' 2\""}, {3599, "59' 59\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DurationToText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}
