#pragma once

#include <QColor>
#include <QPalette>

// The modern style's palette and its numbered colours. Views and rulers
// paint with these where their own scheme gives no colour, so a whole
// window keeps one look. The numbers are the ones the painters use.
class ModernStyleData
{
public:
  enum EColor
  {
    kRulerBackground = 24,    // flat ruler band, plain level ruler
    kPlaybackRange = 25,      // playback-range band of the time ruler
    kPlaybackRangeEdge = 26,  // the lines at its two ends
    kRulerForeground = 27,    // ruler ticks and labels
    kMarkerPrefix = 28,       // prefixes of marker names in the ruler
    kToolIcon = 84,           // tint of tool-button icons
    kEditAreaBackground = 85, // behind the documents of the main window
  };

  static QColor Color(int number);
  static const QPalette& Palette();
};
