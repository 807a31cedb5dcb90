/*
 * Opens the drive with the given reading parameters and turns each request into one disc kit call,
 * keeping the text of the last failure.
 */
#include "engine/cd/import/TKitSectorReader.h"

#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/device/TOpenCdr.h"

TKitSectorReader::TKitSectorReader(const TCdrEntry& entry, int speed, int mediumFlags)
    : m_entry(entry), m_speed(speed), m_mediumFlags(mediumFlags)
{
}

// Must succeed before ReadSectors is called, which passes on the handle obtained here.
bool TKitSectorReader::Open()
{
  const TCdrReadParams params(int32_t(ECdUseType::kCdReading), m_speed, m_mediumFlags);
  TCdCommandResult result;
  m_handle = TOpenCdr::Open(m_entry, nullptr, &params, result);
  if (!m_handle)
    m_driverText = result.reportText.toUtf8();
  return m_handle != nullptr;
}

bool TKitSectorReader::ReadSectors(int64_t address, int count, bool firstOfRun, uint8_t* buffer)
{
  // The mode field is 0 for the first request of a run and -1 for the later ones.
  TDevoReadRequest request{address, uint16_t(kCdSectorBytes), uint16_t(count), int16_t(firstOfRun ? 0 : -1),
                           buffer};
  TCdCommandResult result;
  const bool ok = tk_readsector(CdKitAccessWord(), &result, m_handle, &request) != 0;
  if (!ok)
    m_driverText = QByteArray(result.message);
  result.Report("tk_readsector", true);
  return ok;
}
