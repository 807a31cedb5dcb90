#pragma once
// Audio files written by the tests: Wave files of the test builder and AU
// files over generated signals, in the channel counts and sample formats the
// lists show.
#include "foundation/testkit/TTestEnvironment.h"

#include <QByteArray>
#include <QString>

enum class ESignal
{
  kSine,
  kNoise,
  kSilence
};

struct TFixtureFormat
{
  int channels = 2;
  int bits = 16;        // 8, 16, 24 or 32
  bool isFloat = false; // 32-bit float samples
  int rate = 44100;
};

// A RIFF/WAVE file of `frames` frames (8-bit unsigned, 16/24/32-bit signed,
// 32-bit float; extensible header above two channels).
QByteArray MakeWaveFile(const TFixtureFormat& format, int frames, ESignal signal = ESignal::kSine);
// A Sun/NeXT AU file of 16-bit big-endian samples.
QByteArray MakeAuFile(int channels, int rate, int frames, ESignal signal = ESignal::kSine);

// Sets the file's modification time to `ms` since the epoch.
void SetModificationTime(const QString& path, qint64 ms);
