#pragma once

#include "engine/remote/TRemoteControl.h"
#include "foundation/core/TResult.h"

#include <QString>
#include <QVector>

// A device map: its name and the stored forms of its controls.
struct TDeviceMap
{
  QString name;
  QVector<TMidiControlGerm> controls;
};

// Device-map files (".xml"): a tagged stream in its XML form whose root is
// "xmlMidiControlDevice", holding the section "sta" with the map name "nam"
// and the list "itm" of controls ("Cnt", then each control as "E" 0, 1, …).
namespace DeviceMapFile {

constexpr const char* kRootName = "xmlMidiControlDevice";

// An error naming the file when it is missing, not a device map, or broken.
[[nodiscard]] TResult<TDeviceMap> ReadDeviceMapFile(const QString& file);
[[nodiscard]] TResult<TDeviceMap> ReadDeviceMap(const QByteArray& bytes, const QString& source);
// Written crash-safely, its folder made when missing.
[[nodiscard]] TStatus WriteDeviceMapFile(const QString& file, const TDeviceMap& map);
QByteArray DeviceMapBytes(const TDeviceMap& map);

} // namespace DeviceMapFile
