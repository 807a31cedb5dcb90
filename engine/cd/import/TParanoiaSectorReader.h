#pragma once
// Audio sectors read through libcdio-paranoia from what libcdio can open:
// a drive's device node, or a cue sheet through libcdio's image driver. The
// fast mode reads through its cdda layer as asked; the secure mode has
// paranoia read overlapping runs and compare them, fixing jitter and
// dropped or repeated bytes, with a bounded number of retries a sector.
// Whatever could not be read (or verified) fails the request, which the
// reading then tries again. On the thread of the reading task.
#include "engine/cd/import/ICdSectorReader.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

typedef struct _CdIo CdIo_t;
typedef struct cdrom_drive_s cdrom_drive_t;
typedef struct cdrom_paranoia_s cdrom_paranoia_t;

enum class ECdReadSecurity : int
{
  kFast = 0,  // plain reads of the drive's cdda layer, its own error correction
  kSecure = 1 // paranoia's overlapped and verified reads
};

// Retries paranoia makes for one sector before it gives up on it.
constexpr int kParanoiaRetriesPerSector = 20;

class TParanoiaSectorReader : public ICdSectorReader
{
public:
  // source: a device node or a cue sheet, in the local 8-bit encoding.
  // speed: a multiple of the base speed, 0 for the drive's own.
  TParanoiaSectorReader(QByteArray source, ECdReadSecurity security, int speed);
  ~TParanoiaSectorReader() override;
  TParanoiaSectorReader(const TParanoiaSectorReader&) = delete;
  TParanoiaSectorReader& operator=(const TParanoiaSectorReader&) = delete;

  bool Open() override;
  bool ReadSectors(int64_t address, int count, bool firstOfRun, uint8_t* buffer) override;
  QByteArray DriverText() const override { return m_driverText; }

  // The drive's reads as paranoia asks them, noting the sectors a read
  // delivered: paranoia hands out sectors past a short read without an
  // error (an image's data file cut short), and those are refused.
  long ReadAudio(void* buffer, int32_t begin, long sectors);

private:
  bool ReadPlain(int64_t address, int count, uint8_t* buffer);
  bool ReadVerified(int64_t address, int count, uint8_t* buffer);
  long ConfirmImageRead(uint8_t* buffer, int32_t begin, long read);
  void RestartParanoia();
  void TakeDriveErrors(const QByteArray& fallback);
  void DropDriveErrors();

  QByteArray m_source;
  ECdReadSecurity m_security;
  int m_speed;
  bool m_image = false; // a cue sheet through libcdio's image driver
  CdIo_t* m_cdio = nullptr;
  cdrom_drive_t* m_drive = nullptr;
  cdrom_paranoia_t* m_paranoia = nullptr;
  long (*m_driveRead)(cdrom_drive_t*, void*, int32_t, long) = nullptr;
  int m_failedReads = 0;         // drive reads failed for the sector paranoia reads
  std::vector<bool> m_delivered; // by sector: a drive read returned it since the opening
  int64_t m_next = -1;           // the sector paranoia reads next, -1 before a seek
  QByteArray m_driverText;
};
