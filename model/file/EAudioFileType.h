#pragma once
// The one number space of audio container types and formats (encodings).
// Registered formats bring their own numbers.
#include <QByteArray>

enum EAudioFileType : int
{
  kFileTypePattern = 0, // the caller's sample pattern, no header
  kFileTypeRawLE = 1,
  kFileTypeRawBE = 2,
  kFileTypeWave = 3,
  kFileTypeAiff = 4,
  kFileTypeAu = 5,
  kFileTypeParis = 6,
  kFileTypeMpeg2 = 7,
  kFileTypeMpeg3 = 8,
  kFileTypeWma = 10,
  kFileTypeAvi = 11,
  kFileTypeSd2 = 12,
  kFileTypeLossless = 13,
  kFileTypeUlaw = 15,
  kFileTypeOgg = 16,
  kFileTypeAlaw = 17,
  kFileTypeMsAdpcm = 18,
  kFileTypeVox = 20,
  kFileTypeText = 21,
  kFileTypeWave2 = 22,
  kFileTypeWavPack = 25,
  kFileTypeAac = 27,
  kFileTypeFlac = 33,
  kFileTypeMatchSource = 10001,
  kFileTypeMontage = 10002,
};

// The built-in default extension of a format id ("raw", "wav", "aiff", "au",
// "avi", "ulaw", "alaw"), empty for the others.
QByteArray BuiltInDefaultExtension(int formatId);
