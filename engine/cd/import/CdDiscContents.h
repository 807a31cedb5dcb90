#pragma once
// Filling the disc record from a drive through the kit: the table of
// contents, the CD-Text, the ISRC codes and the catalogue number, and the
// drive's state for the window's polling. A drive that is not ready or
// cannot be opened leaves the record as the call's first step left it;
// failed kit calls reach only the kit report and the CD log.
#include "engine/cd/device/CdRecords.h"
#include "engine/cd/import/TCddaDiscInfo.h"

#include <QThread>

#include <atomic>

class QTextCodec;

// The record emptied, then the audio tracks of the disc with default
// names; false when nothing could be read. CD-Text and ISRC codes are not
// asked for.
bool ReadTableOfContents(const TCdrEntry& entry, TCddaDiscInfo& disc);

// The CD-Text blocks emptied, then filled from the disc; the name of a
// track that has CD-Text becomes its title. japanese decodes the texts as
// Shift-JIS. False when the disc has none or it cannot be read.
bool ReadCdText(const TCdrEntry& entry, TCddaDiscInfo& disc, bool japanese);

// The same from the kit's records as a drive gave them: the audio tracks of
// its table of contents, and its CD-Text (codec: Shift-JIS, or none).
void TakeTableOfContents(const TDevoDiscInfo& info, TCddaDiscInfo& disc);
void TakeCdText(const TDevoCdText& text, TCddaDiscInfo& disc, QTextCodec* codec);

// One kit text into the disc record's form: with a codec a first byte of 1
// to 31 is skipped and the rest decoded, else it is Latin-1; the UTF-8 form
// is cut to kCdTextFieldBytes at a character boundary.
QString ConvertCdTextString(const QByteArray& kitText, QTextCodec* codec);

// Asks the drive for the ISRC codes (slow: the drive reads the sub-channel
// of every track) and copies those of audio tracks into the record. A
// failure leaves every code unchanged. Any thread.
bool ScanIsrcCodes(const TCdrEntry& entry, TCddaDiscInfo& disc);

// The ISRC scan on a thread of its own: the window waits in a progress
// display until it ended; the record is touched only after that.
class TScanCD : public QThread
{
public:
  TScanCD(const TCdrEntry& entry, TCddaDiscInfo& disc);
  bool Succeeded() const { return m_success.load(); }

protected:
  void run() override;

private:
  TCdrEntry m_entry;
  TCddaDiscInfo& m_disc;
  std::atomic<bool> m_success{false};
};

// The catalogue number read into the record (empty when there is none).
QByteArray ReadCatalogNumber(const TCdrEntry& entry, TCddaDiscInfo& disc);

// The drive's state code of tk_checkdrive (0: a disc is ready); false when
// the drive cannot be opened or asked. The polling asks with the kit's
// drive-state word, everything else with the access word.
bool ReadDriveState(const TCdrEntry& entry, int& state, bool useAccessWord);
