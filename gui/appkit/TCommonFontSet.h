#pragma once

#include <QFont>

// The application's numbered fonts: views and rulers ask for a font by its
// number (2 ruler labels, 4 small labels, 8 waveform texts and so on) and a
// style (0 plain, 1 bold, 2 italic), so one setting changes them all.
class TCommonFontSet
{
public:
  static QFont Font(int number, int style = 0);
  // The height of the font's line in pixels.
  static int Height(int number, int style = 0);
  // The largest numbered font whose height is at most the given one.
  static int FindBestFontForHeight(int height);
};
