/*
 * Turns the channel-to-port lists of a configuration into the port-to-channel maps that streams
 * use, and reports whether anything changed. ApplyPortMaps runs InvertPortMap over the input,
 * output and external lists.
 */
#include "engine/devices/PortMaps.h"

#include <algorithm>

TAudioPortMaps& AudioPortMaps()
{
  static TAudioPortMaps maps;
  return maps;
}

bool InvertPortMap(const TPortList& channelPorts, TPortList& target, int mode)
{
  // For ports {3, 1} the highest is 3, so four entries are made and the result is {-1, 1, -1, 0}.
  // A list that is empty or all -1 keeps -1 here and gives an empty map.
  int highest = -1;
  for (int port : channelPorts)
    highest = std::max(highest, port);
  TPortList inverted(size_t(highest + 1), -1);
  for (size_t channel = 0; channel < channelPorts.size(); ++channel)
    if (channelPorts[channel] >= 0)
      inverted[size_t(channelPorts[channel])] = int(channel);
  if (inverted == target)
    return false;
  if (mode == kPortMapStore)
    target = std::move(inverted);
  return true;
}

bool ApplyPortMaps(const TAudioStreamingConfig& config, int mode)
{
  TAudioPortMaps& maps = AudioPortMaps();
  bool changed = InvertPortMap(config.m_inputPorts, maps.input, mode);
  maps.outputs.resize(TAudioStreamingConfig::kSpeakerConfigs);
  maps.monitors.resize(TAudioStreamingConfig::kSpeakerConfigs);
  const TPortList none;
  // The compound assignment evaluates its right side even when changed is already true; a
  // short-circuiting || would leave later maps unbuilt.
  changed |= InvertPortMap(config.m_outputPorts.empty() ? none : config.m_outputPorts.front(),
                           maps.outputs.front(), mode);
  maps.monitors.front() = config.m_monitorPorts.empty() ? none : config.m_monitorPorts.front();
  changed |= InvertPortMap(config.m_externalInputPorts, maps.externalInput, mode);
  changed |= InvertPortMap(config.m_externalOutputPorts, maps.externalOutput, mode);
  return changed;
}
