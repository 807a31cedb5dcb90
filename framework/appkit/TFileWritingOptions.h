#pragma once

#include <QString>

// What a save is told beyond its format: for an export, the encoder that
// writes the file, named by its first letter ("U" an MP3 encoder, "P" an
// MP2 one). Empty for an ordinary save.
struct TFileWritingOptions
{
  QString encoder;

  bool IsMp3Encoder() const { return encoder.startsWith(QLatin1Char('U')); }
  bool IsMp2Encoder() const { return encoder.startsWith(QLatin1Char('P')); }
};
