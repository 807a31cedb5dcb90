#pragma once
// Audio sectors read from a recorder entry through the disc kit's
// tk_readsector, on the thread of the reading task.
#include "engine/cd/device/CdRecords.h"
#include "engine/cd/import/ICdSectorReader.h"

class TKitSectorReader : public ICdSectorReader
{
public:
  // speed and mediumFlags are the reading parameters the drive is opened
  // with.
  TKitSectorReader(const TCdrEntry& entry, int speed, int mediumFlags);

  bool Open() override;
  bool ReadSectors(int64_t address, int count, bool firstOfRun, uint8_t* buffer) override;
  QByteArray DriverText() const override { return m_driverText; }

private:
  TCdrEntry m_entry;
  int m_speed;
  int m_mediumFlags;
  TDevoCdr* m_handle = nullptr;
  QByteArray m_driverText;
};
