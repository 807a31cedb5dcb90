/*
 * Writes the device list to the cache file and reads it back, using the same section and key names
 * on both sides. Saving builds the whole stream first and then stores it under the file name;
 * loading checks file, header and section before it reads devices one by one.
 */
#include "engine/devices/QuiloDeviceCache.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/shell/AppLogging.h"

#include <QFileInfo>

QString QuiloDeviceCacheFile()
{
  return TAppSettings::GetSettingFile(QStringLiteral("Cache/QuiloDevices.dat"));
}

bool SaveQuiloDeviceCache()
{
  const TQuiloDeviceList* list = QuiloDeviceList();
  // Without a device list nothing is written, so an existing cache file stays as it was.
  return list && SaveQuiloDeviceCache(*list, QuiloDeviceCacheFile());
}

bool SaveQuiloDeviceCache(const TQuiloDeviceList& list, const QString& file)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kQuiloDeviceCacheHeader));
  {
    // The inner block ends the section before CloseWriting() is called on the stream.
    TTaggedSectionScope section(stream, "sta");
    stream.SetValue(list.Count(), "Siz");
    for (int i = 0; i < list.Count(); ++i)
      list[size_t(i)].WriteState(stream, "E", i);
  }
  stream.CloseWriting();
  const bool saved = stream.SaveAs(TFileName(file), false, true);
  if (saved)
    qCInfo(LogAudioStreaming) << "Updated Quilo device cache";
  else
    qCWarning(LogAudioStreaming) << "Could not update the Quilo device cache" << file;
  return saved;
}

bool LoadQuiloDeviceCache(TQuiloDeviceList& list, const QString& file, const QString& header)
{
  if (!QFileInfo(file).isFile())
    return false;
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, TFileName(file));
  if (!stream.IsValid() || stream.GetHeaderText() != header)
    return false;
  TTaggedSectionScope section(stream, "sta");
  // A file with the right header but no section counts as a valid cache without devices.
  if (!section.Exists())
    return true;
  const int size = stream.GetValue(0, "Siz");
  // Both the stored count and the presence of the entry limit the loop, so a count of 5 with three
  // entries reads three.
  for (int i = 0; i < size && stream.ExistKey("E", i); ++i) {
    // A fresh object per entry keeps a partly restored device out of the list.
    TQuiloDevice device;
    if (!device.RestoreState(stream, "E", i))
      break;
    list.push_back(device);
  }
  return true;
}
