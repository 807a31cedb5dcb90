#pragma once

#include <cstdint>

// The time-information record of version 2 of the plug-in standard, as the
// host hands it to an effect that asks for the time. The host only ever sets
// the sample rate and the flags; every other field stays zero.
struct QbxTimeInfo
{
  double samplePosition;
  double sampleRate;
  double nanoSeconds;
  double quarterPosition;
  double tempo;
  double barStartPosition;
  double cycleStart;
  double cycleEnd;
  std::int32_t signatureNumerator;
  std::int32_t signatureDenominator;
  std::int32_t smpteOffset;
  std::int32_t smpteFrameRate;
  std::int32_t samplesToNextClock;
  std::int32_t flags;
};

// QbxTimeInfo::flags while a real-time queue processes.
inline constexpr std::int32_t kQbxTimeTransportPlaying = 2;
