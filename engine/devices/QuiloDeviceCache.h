#pragma once

#include "engine/devices/TQuiloDevice.h"

#include <QString>

// The device cache "Cache/QuiloDevices.dat" under the user settings root: a
// binary tagged stream with the header "QuiloDevices2" holding the section
// "sta" with "Siz" (the number of devices) and one section ("E", i) per
// device. It lets devices and port names be known at start-up before the
// device engine lists them again.

inline constexpr const char* kQuiloDeviceCacheHeader = "QuiloDevices2";

QString QuiloDeviceCacheFile();

// Writes the process-wide device list into the cache. A failed write is
// logged as a warning on "Log.AudioStreaming" and answered false.
bool SaveQuiloDeviceCache();
bool SaveQuiloDeviceCache(const TQuiloDeviceList& list, const QString& file);

// Appends the cached devices to the list. False for a missing, unreadable
// or foreign file (a cache of another version); devices read before a
// failure stay.
bool LoadQuiloDeviceCache(TQuiloDeviceList& list, const QString& file,
                          const QString& header = kQuiloDeviceCacheHeader);
