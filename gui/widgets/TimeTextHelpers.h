#pragma once

#include <QString>

// Texts of times that do not depend on a ruler.

// The buffer size CdFramesToText needs.
constexpr int kCdFramesTextSize = 112;

// A count of CD frames (75 per second) written into a buffer of at least
// kCdFramesTextSize characters, which is returned. Styles:
//   0  "mm:ss:ff" with the colon flag, else "mm:ss.ff" (minutes not wrapped)
//   1  the shortest of "m:ss.ff", "s.ff" and "f"
//   2  the clock text of hours, minutes and seconds at 44100 Hz
// Any other style leaves the buffer empty.
char* CdFramesToText(qint32 frames, char* buffer, int style, bool colon);
QString CdFramesToQString(qint32 frames, int style, bool colon);

// A duration as 1h 2' 3", 2' 3" or 3"; C's truncation and remainder rules
// apply to negative durations.
QString DurationToText(qint64 seconds);
