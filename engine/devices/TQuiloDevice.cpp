/*
 * Saves and restores device records as tagged sections, owns the one process-wide device list and
 * looks up port names in it. WriteState and RestoreState must use the same tags, or stored
 * settings lose those values.
 */
#include "engine/devices/TQuiloDevice.h"

#include "engine/devices/TaggedLists.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <memory>

namespace {

std::unique_ptr<TQuiloDeviceList> s_deviceList;

} // namespace

bool TQuiloDevice::IsSame(const TQuiloDevice& other) const
{
  return name == other.name && id == other.id && inputPortNames == other.inputPortNames &&
         outputPortNames == other.outputPortNames;
}

void TQuiloDevice::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  stream.SetValue(name, "nam");
  stream.SetValue(id, "did");
  WriteTextList(stream, "Inp", "inp", inputPortNames);
  WriteTextList(stream, "Out", "out", outputPortNames);
}

bool TQuiloDevice::RestoreState(TTaggedInputStream& stream, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  if (!scope.Exists())
    return false;
  name = stream.GetValue(name, "nam");
  id = stream.GetValue(id, "did");
  // A list missing from the section leaves the names the record already had.
  inputPortNames = ReadTextList(stream, "Inp", "inp").value_or(inputPortNames);
  outputPortNames = ReadTextList(stream, "Out", "out").value_or(outputPortNames);
  return true;
}

TQuiloDeviceList* QuiloDeviceList()
{
  return s_deviceList.get();
}

void CreateQuiloDeviceList()
{
  // A second call replaces the list, and pointers obtained earlier from QuiloDeviceList then
  // dangle.
  s_deviceList = std::make_unique<TQuiloDeviceList>();
}

void DestroyQuiloDeviceList()
{
  s_deviceList.reset();
}

QString GetDevicePortName(const QByteArray& id, int direction, int port)
{
  if (!s_deviceList || port < 0)
    return {};
  // A matching id does not end the search if that device has too few ports. For port 4, a first
  // match with 2 names is passed over and a later match with 8 names answers with its fifth.
  for (const TQuiloDevice& device : *s_deviceList) {
    if (device.id != id)
      continue;
    const QStringList& names = direction == 1 ? device.inputPortNames : device.outputPortNames;
    if (port < names.size())
      return names[port];
  }
  return {};
}
