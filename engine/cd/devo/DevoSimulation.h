#pragma once
// The disc in the simulated recorder "Sim-CD-R" and what was done to it
// (an audio session, left open for a CD-Extra disc, and data sessions):
// tests and diagnostics put a medium in and read back what a write handed
// over. The disc stays when the kit stops and starts again, as a disc stays
// in a drive. Any thread.
#include "engine/cd/devo/DevoKit.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

// Medium flags of the media tests put in (disc status included).
constexpr uint32_t kSimulatedBlankCdR = kDevoMediumPresent | kDevoDiscStatusBlank;
constexpr uint32_t kSimulatedBlankCdRw = kDevoMediumPresent | kDevoMediumRewritable | kDevoDiscStatusBlank;

struct TSimulatedTrackWrite
{
  int number = 0;
  uint64_t sectors = 0;      // sectors handed over, the pause included
  uint64_t pauseSectors = 0; // index 0 of the description
  uint64_t digest = 0;       // DevoAudioDigest of every byte handed over
};

struct TSimulatedWrite
{
  int count = 0; // writes started since the disc was put in
  bool test = false;
  bool completed = false;
  uint64_t sectors = 0;
  std::vector<TSimulatedTrackWrite> tracks;
  QByteArray rawCdText;
  QByteArray upc;
  TDevoRecorderParams params{};
};

// A data session written to the disc: where it starts and its bytes.
struct TSimulatedDataSession
{
  uint32_t startBlock = 0;
  QByteArray bytes;
};

struct TSimulatedErase
{
  int count = 0;
  bool quick = false;
  bool force = false;
};

// Puts a disc with these medium flags in (0: no disc) and closes the tray.
void InsertSimulatedDisc(uint32_t mediumFlags);
// The next `polls` drive-state requests answer "becoming ready".
void SetSimulatedBecomingReady(int polls);
bool IsSimulatedTrayOpen();
uint32_t SimulatedMediumFlags();
TSimulatedWrite LastSimulatedWrite();
TSimulatedErase SimulatedErases();
std::vector<TSimulatedDataSession> SimulatedDataSessions();

// A second session of a CD starts after the first's lead-out (6750
// blocks), the second's lead-in (4500) and the pause before its first
// track (150).
constexpr uint32_t kDevoSessionGapBlocks = 6750 + 4500 + 150;

// FNV-1a over bytes, continuing from `digest` (start with kDevoDigestSeed).
constexpr uint64_t kDevoDigestSeed = 14695981039346656037ull;
uint64_t DevoAudioDigest(const uint8_t* bytes, size_t size, uint64_t digest);
