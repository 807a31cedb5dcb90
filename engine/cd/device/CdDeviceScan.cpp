/*
 * Turns the kit's list of drives into a table of entries and finds the user's drive in it again. A
 * scan filters the drives by flags derived from the use type; each entry is then known by a hash
 * over its texts and bus ids, which is compared with the id kept in the burning settings for that
 * use. ScanForDeviceCombo runs the whole path for a combo: scan, attach the kit callbacks, select.
 * Selecting can write to the settings, because a table without the remembered drive makes entry 0
 * the new one.
 */
#include "engine/cd/device/CdDeviceScan.h"

#include "engine/cd/device/CdKit.h"
#include "engine/cd/device/TCdCommandResult.h"
#include "engine/cd/devo/DevoKit.h"
#include "framework/appkit/TScopedHelpers.h"
#include "framework/runtime/TAppSignals.h"
#include "model/cd/CdBurningSettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <algorithm>
#include <cstring>

namespace {

// Cuts the text to size - 1 bytes so that the ending zero fits; size must be at least 1. Bytes
// behind that zero keep their old value.
void CopyText(char* field, size_t size, const QByteArray& text)
{
  const size_t length = std::min(size - 1, size_t(text.size()));
  std::memcpy(field, text.constData(), length);
  field[length] = 0;
}

// Stops at the field's end if there is no zero, so a completely filled field is read within its
// bounds.
QByteArray TextOf(const char* field, size_t size)
{
  return QByteArray(field, int(strnlen(field, size)));
}

void FillIsoImageEntry(TCdrEntry& entry)
{
  std::memset(&entry, 0, sizeof entry);
  CopyText(entry.name, sizeof entry.name, QCoreApplication::translate("Cd", "ISO Image").toLatin1());
  CopyText(entry.vendor, sizeof entry.vendor, "DevoDDP");
  CopyText(entry.product, sizeof entry.product, "1.00");
  entry.kind = int32_t(ECdrKind::kIsoImage);
  // GetDriveInfo answers for an entry with this mark without opening a drive.
  entry.imageFile = 1;
  // A negative adapter id keeps CdDeviceComboText from adding a SCSI address.
  entry.hostAdapterId = -1;
  entry.targetId = -1;
}

bool IsRecorderType(int32_t type)
{
  return type >= 100 && type <= 140;
}

bool IsReadOnlyType(int32_t type)
{
  return type == kDevoTypeCdRom || type == kDevoTypeDvdRom;
}

} // namespace

int ScanCdDevices(TCdrEntry* table, int capacity, int flags)
{
  int n = 0;
  if ((flags & kScanIsoImageFirst) && capacity > 0) {
    FillIsoImageEntry(table[0]);
    n = 1;
  }
  TCdCommandResult result;
  const TDevoDriveDescription* list = nullptr;
  tk_scancdr(CdKitAccessWord(), &result, &list);
  result.Report("tk_scancdr", true);
  if (flags & kScanRecorders)
    CdTrace((flags & kScanReadOnly) ? QStringLiteral("Searching both CD/DVD readers and burners")
                                    : QStringLiteral("Searching CD/DVD burners"));
  int number = 0;
  // Set by listed drives alone: with just the ISO image entry in the table, n is 1 but the signal
  // is still sent.
  bool taken = false;
  for (const TDevoDriveDescription* drive = list; drive && n < capacity; drive = drive->next) {
    const QByteArray product = TextOf(drive->product, sizeof drive->product);
    CdTrace(QStringLiteral("Device #%1 type: %2 name: %3")
                .arg(++number)
                .arg(drive->typeCode)
                .arg(QString::fromLatin1(product)));
    const bool take = ((flags & kScanRecorders) && IsRecorderType(drive->typeCode)) ||
                      ((flags & kScanReadOnly) && IsReadOnlyType(drive->typeCode));
    if (!take) {
      CdTrace(QStringLiteral("Device rejected"));
      continue;
    }
    TCdrEntry& entry = table[n];
    // Clears what an earlier scan left. The callback pointer is null from here until
    // ScanForDeviceCombo sets it.
    std::memset(&entry, 0, sizeof entry);
    entry.kind = int32_t(IsReadOnlyType(drive->typeCode) ? ECdrKind::kReadOnly : ECdrKind::kRecorder);
    entry.lun = drive->lun;
    entry.hostAdapterId = drive->hostAdapter;
    entry.targetId = drive->target;
    CopyText(entry.vendor, sizeof entry.vendor, TextOf(drive->vendor, sizeof drive->vendor));
    CopyText(entry.product, sizeof entry.product, product);
    QByteArray name = product;
    const QByteArray letter = TextOf(drive->driveLetter, sizeof drive->driveLetter);
    // A letter field of "D" turns "X" into "X (D)". The name is hashed into the device id, so a
    // drive whose letter changes is no longer recognised as the remembered one.
    if (!letter.isEmpty())
      name += " (" + letter + ")";
    CopyText(entry.name, sizeof entry.name, name);
    CopyText(entry.readSource, sizeof entry.readSource, TextOf(drive->readSource, sizeof drive->readSource));
    CdTrace(QStringLiteral("Device selected"));
    ++n;
    taken = true;
  }
  if (!taken)
    emit TAppSignals::Instance().SignalNoReadCdrDevice();
  return n;
}

int ScanFlagsForUseType(int useType)
{
  // Sums of the scan flags: 1 is recorders, 9 = 1 + 8 puts the ISO image entry before them, 3 = 1
  // + 2 adds the read-only drives. A use type outside 0 to 5 gives 0, which selects no drive.
  static constexpr int kFlags[] = {1, 1, 1, 9, 9, 3};
  return useType >= 0 && useType < 6 ? kFlags[useType] : 0;
}

QByteArray ComputeCdDeviceId(const TCdrEntry& entry)
{
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(TextOf(entry.name, sizeof entry.name));
  hash.addData(TextOf(entry.vendor, sizeof entry.vendor));
  hash.addData(TextOf(entry.product, sizeof entry.product));
  // The LUN is not hashed, so entries that differ in nothing else share one id.
  hash.addData(reinterpret_cast<const char*>(&entry.targetId), sizeof entry.targetId);
  hash.addData(reinterpret_cast<const char*>(&entry.hostAdapterId), sizeof entry.hostAdapterId);
  return hash.result();
}

QByteArray& RememberedCdDeviceId(int useType)
{
  // The answer refers into the settings themselves, so assigning to it changes them. Both data
  // disc uses share one id, and a use type without a case of its own gets the audio device's.
  TCdBurningSettings& settings = CdBurningSettings();
  switch (ECdUseType(useType)) {
  case ECdUseType::kCdr:
    return settings.recorderId;
  case ECdUseType::kDataDisc:
  case ECdUseType::kDataDiscOther:
    return settings.dataDeviceId;
  case ECdUseType::kCdReading:
    return settings.readerId;
  default:
    return settings.audioDeviceId;
  }
}

bool FindRememberedDevice(const TCdrEntry* table, TCdrEntry& out, int useType)
{
  const QByteArray& remembered = RememberedCdDeviceId(useType);
  // Runs over the full table and not over a count, so all kCdrTableSize entries must be readable.
  // The first match wins, whereas ChooseRememberedEntry takes the last.
  for (int i = 0; i < kCdrTableSize; ++i)
    if (ComputeCdDeviceId(table[i]) == remembered) {
      out = table[i];
      return true;
    }
  std::memset(&out, 0, sizeof out);
  return false;
}

bool IsVirtualDevice(const TCdrEntry& entry)
{
  const QByteArray name = TextOf(entry.name, sizeof entry.name);
  return name == "Fake-CD-R" || name == "Fake-DVD-ROM" || name == "Fake-DDP";
}

QString CdDeviceComboText(const TCdrEntry& entry)
{
  QString text = QString::fromLatin1(TextOf(entry.name, sizeof entry.name));
  if (entry.Kind() != ECdrKind::kRecorder && entry.hostAdapterId >= 0)
    text += QStringLiteral("  (SCSI %1,%2,%3)").arg(entry.hostAdapterId).arg(entry.targetId).arg(entry.lun);
  return text;
}

TCdDeviceChoice ScanForDeviceCombo(TCdrEntry* table, int useType)
{
  TScopedWaitCursor cursor;
  TCdDeviceChoice choice;
  choice.count = ScanCdDevices(table, kCdrTableSize, ScanFlagsForUseType(useType));
  // Has to follow the scan, which clears each entry it fills.
  for (int i = 0; i < choice.count; ++i)
    table[i].hostInterface = &CdKitCallbacks();
  choice.selected = ChooseRememberedEntry(table, choice.count, useType);
  return choice;
}

int ChooseRememberedEntry(const TCdrEntry* table, int count, int useType)
{
  if (count <= 0)
    return -1;
  int selected = -1;
  // There is no break on a match: with equal ids at 1 and 3, entry 3 is selected.
  for (int i = 0; i < count; ++i)
    if (ComputeCdDeviceId(table[i]) == RememberedCdDeviceId(useType))
      selected = i;
  if (selected < 0) {
    selected = 0;
    RememberedCdDeviceId(useType) = ComputeCdDeviceId(table[0]);
  }
  return selected;
}
