/*
 * Answers which input channels a recording may use and how they are labelled, from a channel mask
 * and the port list of the audio settings. A port below 0, or a channel beyond the list, counts as
 * unassigned.
 */
#include "engine/recording/RecordingChannels.h"

#include "engine/devices/TAudioStreamingConfig.h"

#include <bit>

int RecordChannelCount(quint64 mask)
{
  return std::popcount(mask & 0xFFu);
}

bool IsRecordChannelAssigned(const TAudioStreamingConfig& config, int channel)
{
  return channel >= 0 && channel < int(config.m_inputPorts.size()) &&
         config.m_inputPorts[size_t(channel)] >= 0;
}

quint64 ValidateInputChannelMask(quint64 mask, const TAudioStreamingConfig& config)
{
  if (mask == 0)
    mask = 3;
  quint64 usable = 0;
  for (int channel = 0; channel < 2; ++channel)
    if (IsRecordChannelAssigned(config, channel))
      usable |= quint64(1) << channel;
  // Only bits 0 and 1 can be cleared here. With just channel 1 assigned, mask 1 becomes 0 and then
  // 2, while mask 5 becomes 4. With neither assigned the result can be 0.
  mask &= ~quint64(3) | usable;
  if (mask == 0)
    mask = usable;
  return mask;
}

QString RecordChannelLabel(const TAudioStreamingConfig& config, int channel,
                           const QStringList& inputPortNames, const QString& unusedText)
{
  if (channel < 0 || channel >= int(config.m_inputPorts.size()))
    return {};
  const QString name = channel < config.m_inputChannelNames.size() ? config.m_inputChannelNames[channel]
                                                                   : QString::number(channel + 1);
  const int port = config.m_inputPorts[size_t(channel)];
  const QString portName = port >= 0 && port < inputPortNames.size() ? inputPortNames[port] : unusedText;
  return name + QStringLiteral("    (") + portName + QLatin1Char(')');
}
