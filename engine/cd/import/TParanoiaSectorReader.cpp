#include "engine/cd/import/TParanoiaSectorReader.h"

#include <QtEndian>

#include <cdio/cdio.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <algorithm>
#include <cstring>

namespace {

// Paranoia's callback carries no context; each reading task reads on its
// own thread, so the failures of the sector being read (read errors, data
// skipped unverified) are counted per thread.
thread_local int t_failures = 0;
// The reader whose paranoia reads on this thread.
thread_local TParanoiaSectorReader* t_reader = nullptr;

long ReadThroughReader(cdrom_drive_t*, void* buffer, lsn_t begin, long sectors)
{
  return t_reader ? t_reader->ReadAudio(buffer, begin, sectors) : -1;
}

void NoteParanoiaEvent(long, paranoia_cb_mode_t event)
{
  // Jitter, drift and dropped or repeated bytes are what paranoia mends.
  if (event == PARANOIA_CB_READERR || event == PARANOIA_CB_SKIP)
    ++t_failures;
}

bool IsCueSheet(const QByteArray& source)
{
  return source.toLower().endsWith(".cue");
}

} // namespace

TParanoiaSectorReader::TParanoiaSectorReader(QByteArray source, ECdReadSecurity security, int speed)
    : m_source(std::move(source)), m_security(security), m_speed(speed)
{
}

TParanoiaSectorReader::~TParanoiaSectorReader()
{
  if (m_paranoia)
    cdio_paranoia_free(m_paranoia);
  if (m_drive)
    cdio_cddap_close_no_free_cdio(m_drive);
  if (m_cdio)
    cdio_destroy(m_cdio);
}

bool TParanoiaSectorReader::Open()
{
  m_image = IsCueSheet(m_source);
  m_cdio = m_image ? cdio_open_cue(m_source.constData()) : cdio_open(m_source.constData(), DRIVER_DEVICE);
  if (!m_cdio) {
    m_driverText = "libcdio cannot open " + m_source + '.';
    return false;
  }
  char* messages = nullptr;
  m_drive = cdio_cddap_identify_cdio(m_cdio, CDDA_MESSAGE_FORGETIT, &messages);
  if (messages)
    cdio_cddap_free_messages(messages);
  if (!m_drive) {
    m_driverText = m_source + " holds no audio disc that libcdio-paranoia can read.";
    return false;
  }
  // Errors are kept for the message of a failed read, nothing is printed.
  cdio_cddap_verbose_set(m_drive, CDDA_MESSAGE_LOGIT, CDDA_MESSAGE_FORGETIT);
  if (cdio_cddap_open(m_drive) != 0) {
    TakeDriveErrors("libcdio-paranoia cannot open the disc in " + m_source + '.');
    return false;
  }
  if (m_speed > 0 && !m_image)
    (void)cdio_cddap_speed_set(m_drive, m_speed); // a drive that keeps its own speed still reads
  m_delivered.assign(size_t(std::max<lsn_t>(cdio_cddap_disc_lastsector(m_drive) + 1, 0)), false);
  m_driveRead = m_drive->read_audio;
  m_drive->read_audio = ReadThroughReader;
  if (m_security != ECdReadSecurity::kSecure)
    return true;
  RestartParanoia();
  if (!m_paranoia) {
    m_driverText = "libcdio-paranoia could not start on " + m_source + '.';
    return false;
  }
  return true;
}

void TParanoiaSectorReader::RestartParanoia()
{
  if (m_paranoia)
    cdio_paranoia_free(m_paranoia);
  // Never-skip would retry a bad sector for ever; the retries are bounded
  // instead, and a sector paranoia skips fails the request.
  m_paranoia = cdio_paranoia_init(m_drive);
  if (m_paranoia)
    cdio_paranoia_modeset(m_paranoia, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
}

bool TParanoiaSectorReader::ReadSectors(int64_t address, int count, bool, uint8_t* buffer)
{
  t_reader = this;
  const bool read = m_security == ECdReadSecurity::kSecure ? ReadVerified(address, count, buffer)
                                                           : ReadPlain(address, count, buffer);
  if (read) {
    // Both the cdda layer and paranoia hand samples in the machine's order;
    // the disc's are little-endian.
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN)
      qToLittleEndian<int16_t>(buffer, size_t(count) * kCdSectorBytes / 2, buffer);
    DropDriveErrors();
  }
  return read;
}

bool TParanoiaSectorReader::ReadPlain(int64_t address, int count, uint8_t* buffer)
{
  // The drive's layer may read fewer sectors than asked (an image, 25 a time).
  for (int done = 0; done < count;) {
    const long read =
        cdio_cddap_read(m_drive, buffer + size_t(done) * kCdSectorBytes, lsn_t(address + done), count - done);
    if (read <= 0)
      break;
    done += int(read);
    if (done == count)
      return true;
  }
  TakeDriveErrors(QByteArray("Sectors ") + QByteArray::number(qlonglong(address)) + " to " +
                  QByteArray::number(qlonglong(address + count - 1)) + " could not be read.");
  return false;
}

bool TParanoiaSectorReader::ReadVerified(int64_t address, int count, uint8_t* buffer)
{
  // Paranoia retries sectors the drive cannot read at all without a bound;
  // a plain read first lets only readable sectors reach it.
  if (!ReadPlain(address, count, buffer))
    return false;
  if (address != m_next)
    cdio_paranoia_seek(m_paranoia, int32_t(address), SEEK_SET);
  m_next = -1; // a failure below leaves the position unknown
  for (int i = 0; i < count; ++i) {
    t_failures = 0;
    const int16_t* samples =
        cdio_paranoia_read_limited(m_paranoia, NoteParanoiaEvent, kParanoiaRetriesPerSector);
    const size_t sector = size_t(address + i);
    if (!samples || t_failures > 0 || sector >= m_delivered.size() || !m_delivered[sector]) {
      TakeDriveErrors(QByteArray("Sector ") + QByteArray::number(qlonglong(address + i)) +
                      " could not be read and verified.");
      RestartParanoia(); // its cache would hand the same sectors to the next attempt
      return false;
    }
    std::memcpy(buffer + size_t(i) * kCdSectorBytes, samples, kCdSectorBytes);
  }
  m_next = address + count;
  return true;
}

long TParanoiaSectorReader::ReadAudio(void* buffer, int32_t begin, long sectors)
{
  long read = m_driveRead(m_drive, buffer, begin, sectors);
  if (read > 0 && m_image)
    read = ConfirmImageRead(static_cast<uint8_t*>(buffer), begin, read);
  for (long sector = std::max<long>(begin, 0); sector < begin + std::min(read, sectors); ++sector)
    if (size_t(sector) < m_delivered.size())
      m_delivered[size_t(sector)] = true;
  return read;
}

long TParanoiaSectorReader::ConfirmImageRead(uint8_t* buffer, int32_t begin, long read)
{
  // A read across the end of an image's data file succeeds and leaves the
  // rest of the buffer as it was; a single sector past the end fails. The
  // request's last sector alone tells whether the file held all of it.
  uint8_t last[kCdSectorBytes];
  if (cdio_read_audio_sectors(m_cdio, last, lsn_t(begin + read - 1), 1) == DRIVER_OP_SUCCESS)
    return read;
  long held = 0;
  while (held < read - 1 && cdio_read_audio_sectors(m_cdio, buffer + size_t(held) * kCdSectorBytes,
                                                    lsn_t(begin + held), 1) == DRIVER_OP_SUCCESS)
    ++held;
  return held > 0 ? held : -1;
}

void TParanoiaSectorReader::DropDriveErrors()
{
  // Errors of reads that were retried successfully are not kept for a run's length.
  if (char* errors = cdio_cddap_errors(m_drive))
    cdio_cddap_free_messages(errors);
}

void TParanoiaSectorReader::TakeDriveErrors(const QByteArray& fallback)
{
  char* errors = cdio_cddap_errors(m_drive);
  m_driverText = errors ? QByteArray(errors).trimmed() : QByteArray();
  if (errors)
    cdio_cddap_free_messages(errors);
  if (m_driverText.isEmpty())
    m_driverText = fallback;
}
