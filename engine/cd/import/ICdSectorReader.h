#pragma once
// Where the track reading takes its audio sectors from: a drive through the
// disc kit in the program, a simulated drive with planned failures in the
// tests of the reading rules.
#include <QByteArray>

#include <cstdint>

constexpr int kCdSectorBytes = 2352;
constexpr int kCdFramesPerSector = 588;
constexpr int kCdSectorsPerSecond = 75;

class ICdSectorReader
{
public:
  virtual ~ICdSectorReader() = default;

  // Prepares the reading of one run; false when the drive cannot be opened.
  virtual bool Open() = 0;
  // Reads count sectors (at most 27) from address into buffer. The first
  // request of a run sets the drive's audio read mode, every later one
  // (retries too) keeps it. False on a read error.
  virtual bool ReadSectors(int64_t address, int count, bool firstOfRun, uint8_t* buffer) = 0;
  // The driver's words on the last failure (UTF-8, may be empty).
  virtual QByteArray DriverText() const = 0;
};
