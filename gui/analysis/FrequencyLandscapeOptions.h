#pragma once
// The options of the 3D frequency analysis, kept for the whole program and
// across runs in the setting "FftFreq3D": the frequency range and axis, the
// view angle, the heights, the background, the colour style and the
// window's geometry.
#include <QByteArray>
#include <QtGlobal>

struct TFrequencyLandscapeOptions
{
  qint32 lowFrequency = 20;     // "LowFreq", Hz
  qint32 highFrequency = 20000; // "HighFreq", Hz
  bool logarithmic = true;      // "LogFreq"
  qint32 angle = 30;            // "Angle", degrees
  qint32 heightScale = 0;       // "ampScale": 0 linear, 1 decibels
  qint32 background = 0;        // "backColor": 0 black, 1 white
  qint32 colorStyle = 2;        // "colors": 2 colours, 1 grayscale, 0 black and white
  QByteArray geometry;          // "geometry"

  // The range in the dialog's limits with the top above the bottom
  // (swapped when given the other way round), as the analysis needs it.
  void NormaliseRange();
};

// The program's options (read from "FftFreq3D" at start).
TFrequencyLandscapeOptions& FrequencyLandscapeOptions();
