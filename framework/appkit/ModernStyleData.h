#pragma once

#include <QColor>
#include <QPalette>

// The modern style's palette and its numbered colours, for the current
// look (ThemeExt). Views and rulers paint with these where their own scheme
// gives no colour, and the application takes its palette from here, so a
// whole window keeps one look. The numbers are the ones the painters use.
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
  // The few roles the painters take from the modern style (Button, Dark, Window).
  static const QPalette& Palette();

  // The palette of the whole application in a dark look (Dark, Black): every
  // role of every colour group, so that no widget keeps a light default.
  // The Light look is the widget style's own palette; for it, and for an id
  // that is no look, this answers an empty palette.
  static QPalette LookPalette(int theme);
  // Whether the current look draws light text on dark ground.
  static bool IsDarkLook();
};
