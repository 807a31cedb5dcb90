/*
 * Reads and writes device maps as tagged XML streams. Reading goes from file to bytes to map, and
 * the byte stage can be used without a file, with the source name serving just for error messages.
 * Writing builds the complete bytes first and then saves them in one atomic step.
 */
#include "engine/remote/DeviceMapFile.h"

#include "foundation/core/TTaggedSectionScope.h"

#include <QCoreApplication>
#include <QFile>

namespace DeviceMapFile {

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TMidiControlDevice", text);
}

TError ErrorOf(const QString& text)
{
  return TError{text};
}

} // namespace

TResult<TDeviceMap> ReadDeviceMapFile(const QString& file)
{
  QFile in(file);
  if (!in.exists())
    return ErrorOf(Tr("The device map \"%1\" does not exist.").arg(file));
  if (!in.open(QIODevice::ReadOnly))
    return TError{Tr("The device map \"%1\" cannot be read: %2").arg(file, in.errorString())};
  return ReadDeviceMap(in.readAll(), file);
}

TResult<TDeviceMap> ReadDeviceMap(const QByteArray& bytes, const QString& source)
{
  TTaggedInputStream stream(TTaggedStream::kXmlMode, bytes);
  if (!stream.IsValid() || stream.GetHeaderText() != QLatin1String(kRootName))
    return ErrorOf(Tr("The file \"%1\" is not a MIDI device map.").arg(source));
  TDeviceMap map;
  // Without this section the map is returned empty and not as an error; without the list below it
  // keeps its name and has no controls.
  TTaggedSectionScope state(stream, "sta");
  if (!state.Exists())
    return map;
  map.name = stream.GetValue(QString(), "nam");
  TTaggedSectionScope list(stream, "itm");
  if (!list.Exists())
    return map;
  const int count = stream.GetValue(0, "Cnt");
  // Ends at the stored count or at the first missing entry, whichever comes first: a count of 5
  // with entries 0 to 2 gives three controls.
  for (int k = 0; k < count && stream.ExistKey("E", k); ++k) {
    TMidiControlGerm germ;
    germ.RestoreState(stream, "E", k);
    map.controls.append(germ);
  }
  return map;
}

QByteArray DeviceMapBytes(const TDeviceMap& map)
{
  TTaggedOutputStream stream(TTaggedStream::kXmlMode, QLatin1String(kRootName));
  {
    TTaggedSectionScope state(stream, "sta");
    stream.SetValue(map.name, "nam");
    TTaggedSectionScope list(stream, "itm");
    stream.SetValue(int(map.controls.size()), "Cnt");
    for (int k = 0; k < map.controls.size(); ++k)
      map.controls[k].WriteState(stream, "E", k);
  }
  // The block above has ended both sections by now, which must happen before the stream is closed.
  stream.CloseWriting();
  return stream.GetAsByteArray();
}

TStatus WriteDeviceMapFile(const QString& file, const TDeviceMap& map)
{
  if (!SaveFileAtomically(file, DeviceMapBytes(map)))
    return TError{Tr("The device map \"%1\" could not be saved.").arg(file)};
  return {};
}

} // namespace DeviceMapFile
