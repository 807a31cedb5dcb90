#pragma once

#include "foundation/core/TVector.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class TTaggedInputStream;
class TTaggedOutputStream;

// One audio device of the process-wide device list: its name, its id and
// the names of its ports, with the index of a name being the port number
// the audio connection settings use.
struct TQuiloDevice
{
  // Enumeration states, set by the device engine while it lists the devices.
  enum EState
  {
    kNotSeen = 0,
    kListedBefore = 1,
    kAdded = 2
  };

  QString name;                // "nam"
  QByteArray id;               // "did"; devices are matched by comparing ids byte for byte
  QStringList inputPortNames;  // "Inp", items "inp"
  QStringList outputPortNames; // "Out", items "out"
  int state = kNotSeen;        // not stored

  // Name, id and port names equal; the state is not compared.
  bool IsSame(const TQuiloDevice& other) const;

  // One device as the section (name, index).
  void WriteState(TTaggedOutputStream& stream, const char* section, int index) const;
  // False, and the record unchanged, when the section is missing.
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index);
};

using TQuiloDeviceList = TVector<TQuiloDevice>;

// The process-wide device list; null outside the life of the settings
// group "AudioStreamingSettings", which creates and destroys it. Read on
// the main thread and written by the device engine on its thread while the
// main thread waits for it; it has no lock of its own.
TQuiloDeviceList* QuiloDeviceList();
void CreateQuiloDeviceList();
void DestroyQuiloDeviceList();

// The port's name in the first listed device with the id that has it;
// direction 1 asks for an input port, any other value for an output port.
// Empty when no device has that port.
QString GetDevicePortName(const QByteArray& id, int direction, int port);
