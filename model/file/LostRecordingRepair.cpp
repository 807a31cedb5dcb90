#include "model/file/LostRecordingRepair.h"

#include "foundation/core/TFile.h"
#include "model/file/TAudioFileLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <limits>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("QFile", text);
}

TError Failure(const TFileName& name, const QString& why)
{
  return TError{Tr("The lost recording \"%1\" could not be recovered: %2.").arg(name.qString(), why)};
}

bool ReadAt(QFile& file, qint64 offset, char* into, qint64 bytes)
{
  return file.seek(offset) && file.read(into, bytes) == bytes;
}

bool WriteSize(QFile& file, qint64 offset, quint32 value)
{
  char bytes[4];
  qToLittleEndian(value, bytes);
  return file.seek(offset) && file.write(bytes, 4) == 4;
}

} // namespace

TStatus RepairRecordedWaveSizes(const TFileName& name)
{
  QFile file(name.qString());
  if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
    return Failure(name, file.errorString());
  const qint64 length = file.size();
  char riff[12];
  if (!ReadAt(file, 0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return {}; // no Wave file: opened as it is
  quint16 blockAlign = 0;
  qint64 factOffset = -1;
  qint64 dataOffset = -1;
  quint32 declared = 0;
  for (qint64 position = 12; position + 8 <= length;) {
    char chunk[8];
    if (!ReadAt(file, position, chunk, 8))
      return Failure(name, file.errorString());
    const quint32 size = qFromLittleEndian<quint32>(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 14) {
      char format[14];
      if (!ReadAt(file, position + 8, format, 14))
        return Failure(name, file.errorString());
      blockAlign = qFromLittleEndian<quint16>(format + 12);
    } else if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4) {
      factOffset = position + 8;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      dataOffset = position + 8;
      declared = size;
      break;
    }
    position += 8 + qint64(size) + (size & 1);
  }
  if (blockAlign == 0)
    return Failure(name, Tr("it has no audio format"));
  if (dataOffset < 0)
    return Failure(name, Tr("it has no audio data"));
  const qint64 available = length - dataOffset;
  // A finished header accounts for the whole file. One kept up to date while
  // the take ran says what was there at its last update: the frames after
  // that are taken in as well.
  const qint64 riffEnd = qint64(qFromLittleEndian<quint32>(riff + 4)) + 8;
  if (declared != 0 && qint64(declared) <= available && (riffEnd == length || declared == available))
    return {};
  constexpr qint64 largest = std::numeric_limits<quint32>::max() - 64;
  qint64 whole = std::min(available, largest);
  whole -= whole % blockAlign;
  if ((factOffset > 0 && !WriteSize(file, factOffset, quint32(whole / blockAlign))) ||
      !WriteSize(file, dataOffset - 4, quint32(whole)) ||
      !WriteSize(file, 4, quint32(dataOffset + whole - 8)) || !file.flush() ||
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
