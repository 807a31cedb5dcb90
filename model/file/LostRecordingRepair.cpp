#include "model/file/LostRecordingRepair.h"

#include "foundation/core/TFile.h"
#include "model/file/TAudioFileLog.h"
#include "model/file/WaveSizeFields.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <optional>
#include <vector>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("QFile", text);
}

TError Failure(const TFileName& name, const QString& why)
{
  const QString cause = why.endsWith(QLatin1Char('.')) ? why.chopped(1) : why;
  return TError{Tr("The lost recording \"%1\" could not be recovered: %2.").arg(name.qString(), cause)};
}

bool ReadAt(QFile& file, qint64 offset, char* into, qint64 bytes)
{
  return file.seek(offset) && file.read(into, bytes) == bytes;
}

bool WritePatches(QFile& file, const std::vector<Riff::TBytePatch>& patches)
{
  for (const Riff::TBytePatch& patch : patches)
    if (!file.seek(patch.position) || file.write(patch.bytes) != patch.bytes.size())
      return false;
  return true;
}

} // namespace

TStatus RepairRecordedWaveSizes(const TFileName& name)
{
  QFile file(name.qString());
  // The log names the take: what is not a regular file is refused at once.
  if (QString why; !TFile::OpenQFile(file, true, &why))
    return Failure(name, why);
  const qint64 length = file.size();
  char root[12 + 8 + Riff::kDs64PayloadSize] = {};
  const bool rf64 = ReadAt(file, 0, root, 12) && std::memcmp(root, "RF64", 4) == 0;
  if ((!rf64 && std::memcmp(root, "RIFF", 4) != 0) || std::memcmp(root + 8, "WAVE", 4) != 0)
    return {}; // no Wave file: opened as it is
  Riff::TSizeFields fields;
  Riff::TSizes said;
  if (!Riff::ReadSizeFields(file, fields, said))
    return Failure(name, file.errorString());
  if (rf64 && !fields.hasSlot)
    return {}; // its sizes are nowhere to be put right: opened as it is
  if (fields.blockAlign == 0)
    return Failure(name, Tr("it has no audio format"));
  if (fields.dataSizePosition == 0)
    return Failure(name, Tr("it has no audio data"));
  const qint64 dataOffset = fields.dataSizePosition + 4;
  const qint64 available = length - dataOffset;
  // A finished header accounts for the whole file. One kept up to date while
  // the take ran says what was there at its last update: the frames after
  // that are taken in as well. Past 4 GiB the sizes are in the ds64 chunk.
  qint64 riffEnd = qint64(qFromLittleEndian<quint32>(root + 4)) + 8;
  if (rf64 && fields.hasSlot && ReadAt(file, Riff::kSizeSlotPosition, root + 12, 16))
    riffEnd = qint64(qFromLittleEndian<quint64>(root + 20)) + 8;
  if (said.dataBytes != 0 && said.dataBytes <= available &&
      (riffEnd == length || said.dataBytes == available))
    return {};
  // A take with room for the 64-bit sizes keeps every frame; one without
  // keeps what the 32-bit sizes can say.
  qint64 whole = fields.hasSlot ? available : std::min(available, Riff::kMaxRiffFileSize - dataOffset);
  whole -= whole % fields.blockAlign;
  const std::optional<std::vector<Riff::TBytePatch>> patches =
      Riff::SizePatches(fields, {dataOffset + whole, whole, whole / fields.blockAlign});
  if (!patches || !WritePatches(file, *patches) || !file.flush() ||
      (dataOffset + whole < length && !file.resize(dataOffset + whole)))
    return Failure(name, file.errorString());
  return {};
}

TResult<TFileName> GiveLostRecordingItsName(const TFileName& name)
{
  if (!IsProgramTemporaryName(name))
    return name;
  const TFileName visible =
      TFile::GetNonExistingName(TFileName(name.GetPath() + QStringLiteral("Recovered recording.wav")));
  if (!TFile::Rename(name, visible, false))
    return Failure(name, Tr("it could not be renamed to \"%1\"").arg(visible.qString()));
  return visible;
}
