/*
 * Formats CD frame counts and durations in seconds as text. The frame count is split once into
 * minutes, seconds and frames, from which the style picks its pattern; the clock style goes
 * through the general time formatter instead.
 */
#include "gui/widgets/TimeTextHelpers.h"

#include "foundation/core/TimeTexts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

char* CdFramesToText(qint32 frames, char* buffer, int style, bool colon)
{
  // Ended first, so that an unknown style returns an empty text.
  buffer[0] = '\0';
  const bool negative = frames < 0;
  // Widened before the sign is dropped, because the lowest 32-bit value has no positive
  // counterpart in 32 bits.
  const qint64 n = std::llabs(qint64(frames));
  // 4500 frames are a minute. 4651 frames give 1 minute, 2 seconds and 1 frame: "01:02.01" in
  // style 0, "1:02.01" in style 1.
  const int minutes = int(n / 4500);
  const int seconds = int((n / 75) % 60);
  const int frame = int(n % 75);
  const char* sign = negative ? "-" : "";
  switch (style) {
  case 0:
    if (colon)
      std::snprintf(buffer, kCdFramesTextSize, "%s%02d:%02d:%02d", sign, minutes, seconds, frame);
    else if (negative && n < 45000)
      std::snprintf(buffer, kCdFramesTextSize, "-%01d:%02d.%02d", minutes, seconds, frame);
    else
      std::snprintf(buffer, kCdFramesTextSize, "%s%02d:%02d.%02d", sign, minutes, seconds, frame);
    break;
  case 1:
    if (n >= 4500)
      std::snprintf(buffer, kCdFramesTextSize, "%s%d:%02d.%02d", sign, minutes, seconds, frame);
    else if (seconds != 0)
      std::snprintf(buffer, kCdFramesTextSize, "%s%d.%02d", sign, seconds, frame);
    else
      std::snprintf(buffer, kCdFramesTextSize, "%s%d", sign, frame);
    break;
  case 2: {
    // One CD frame is 588 samples at 44100 Hz (44100 / 75).
    const QByteArray text =
        TimeToString(double(qint64(frames) * 588), kTimeFormatClockSeconds, TTimeMetrics(44100), 0)
            .qString()
            .toUtf8();
    std::snprintf(buffer, kCdFramesTextSize, "%s", text.constData());
    break;
  }
  default:
    break;
  }
  return buffer;
}

QString CdFramesToQString(qint32 frames, int style, bool colon)
{
  char buffer[kCdFramesTextSize];
  return QString::fromUtf8(CdFramesToText(frames, buffer, style, colon));
}

QString DurationToText(qint64 seconds)
{
  const qint64 m = seconds / 60;
  const qint64 s = seconds % 60;
  // 3723 seconds are 62 minutes and 3 seconds, shown as 1h 2' 3". For -90 both parts keep their
  // sign: -1' -30".
  if (m <= -60 || m >= 60)
    return QStringLiteral("%1h %2' %3\"").arg(m / 60).arg(m % 60).arg(s);
  if (m % 60 != 0)
    return QStringLiteral("%1' %2\"").arg(m % 60).arg(s);
  return QStringLiteral("%1\"").arg(s);
}
