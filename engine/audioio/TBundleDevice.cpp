/*
 * Keeps a device's ports: makes them with buffers of the current block size, finds them by
 * direction and index, and releases them with the device.
 */
#include "engine/audioio/TBundleDevice.h"

#include <algorithm>

namespace Vantorell::Quilo {

namespace {

std::u16string PortName(const char16_t* prefix, int number)
{
  // The digits are plain ASCII, so each char widens directly to a UTF-16 unit.
  std::u16string name(prefix);
  name += u' ';
  for (char c : std::to_string(number))
    name += char16_t(c);
  return name;
}

} // namespace

TBundleDevice::~TBundleDevice()
{
  for (TQuiloPort* port : m_inputs)
    port->release();
  for (TQuiloPort* port : m_outputs)
    port->release();
}

std::int32_t TBundleDevice::countPorts(std::int32_t direction)
{
  if (direction != kInputPorts && direction != kOutputPorts)
    return 0;
  return std::int32_t(Ports(direction).size());
}

IPort* TBundleDevice::getPort(std::int32_t direction, std::int32_t index)
{
  // An unknown direction counts 0 ports and ends here; Ports would otherwise take it for the
  // outputs.
  if (index < 0 || index >= countPorts(direction))
    return nullptr;
  return Ports(direction)[size_t(index)];
}

void TBundleDevice::MakePorts(int inputs, int outputs)
{
  // Names count from 1 while indices count from 0: port 0 is "Input 1".
  for (int i = 0; i < inputs; ++i)
    m_inputs.push_back(new TQuiloPort(PortName(u"Input", i + 1), m_blockSize));
  for (int i = 0; i < outputs; ++i)
    m_outputs.push_back(new TQuiloPort(PortName(u"Output", i + 1), m_blockSize));
}

void TBundleDevice::ResizePorts()
{
  for (TQuiloPort* port : m_inputs)
    port->Resize(m_blockSize);
  for (TQuiloPort* port : m_outputs)
    port->Resize(m_blockSize);
}

void TBundleDevice::SilenceOutputs()
{
  for (TQuiloPort* port : m_outputs)
    std::fill_n(port->Samples(), port->Frames(), 0.0f);
}

} // namespace Vantorell::Quilo
