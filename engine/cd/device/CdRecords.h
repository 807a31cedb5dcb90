#pragma once
// The records of the device layer: a recorder entry (one drive of a
// recorder table, shown in the device combos and remembered by its id), the
// drive information asked of an entry, the writing and reading parameters
// with which jobs open a recorder, and the kit callback table that serves
// every entry.
#include "engine/cd/devo/DevoKit.h"

#include <QString>

#include <cstdint>

struct TCdKitCallbacks;

// The kinds of a recorder entry.
enum class ECdrKind : int32_t
{
  kRecorder = 0,
  kReadOnly = 2,
  kIsoImage = 4
};

struct TCdrEntry
{
  char name[64];    // 8-bit, zero-terminated
  char vendor[10];  // 8-bit, zero-terminated
  char product[50]; // 8-bit, zero-terminated
  int32_t targetId;
  int32_t hostAdapterId;
  int32_t kind; // ECdrKind
  int32_t imageFile;
  char imagePath[1024]; // UTF-8, zero-terminated
  const TCdKitCallbacks* hostInterface;
  int32_t lun;
  char readSource[1024]; // the description's libcdio source, empty when only the kit reads the drive

  ECdrKind Kind() const { return ECdrKind(kind); }
};

// Recorder tables are arrays of this many entries, zero-filled.
constexpr int kCdrTableSize = 32;

struct TCdrInfo
{
  TCdrEntry entry;
  uint8_t readSpeeds[64]; // multiples of the base speed, ended by 0
  uint8_t writeSpeeds[64];
  int32_t mediumFlags;
};

// The uses a device combo serves; they choose the drives listed and the
// remembered drive.
enum class ECdUseType : int32_t
{
  kAudioCd = 0,
  kAudioCdOther = 1,
  kCdr = 2,
  kDataDisc = 3,
  kDataDiscOther = 4,
  kCdReading = 5
};

struct TCdrWriteParams
{
  explicit TCdrWriteParams(int32_t useType) : useType(useType) {}

  int32_t useType;
  QString imageFileName;
  QString text;
  int32_t firstValue = 1;
  int32_t writeSpeed = 1;
  int32_t thirdValue = 0; // for audio CDs the CD-Extra choice
  int32_t mediumFlags = 0;
  bool test = false;
};

// The reading parameters; the one 64-bit value holds the reading speed in
// its low half and the disc's medium flags in its high half.
struct TCdrReadParams
{
  explicit TCdrReadParams(int32_t useType) : useType(useType) {}
  TCdrReadParams(int32_t useType, int32_t speed, int32_t mediumFlags)
      : useType(useType), value(int64_t(uint32_t(speed)) | (int64_t(uint32_t(mediumFlags)) << 32))
  {
  }

  int32_t Speed() const { return int32_t(value & 0xffffffff); }
  int32_t MediumFlags() const { return int32_t(uint64_t(value) >> 32); }

  int32_t useType;
  QString fileName;
  int64_t value = 1;
};
