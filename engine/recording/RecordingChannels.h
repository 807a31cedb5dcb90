#pragma once

#include <QString>
#include <QStringList>

class TAudioStreamingConfig;

// The input channels a recording takes: bit n of the mask records the
// recording channel n+1 of the audio connection settings. The record window
// offers the first eight.
constexpr int kMaxRecordChannels = 8;

// The number of channels among the first eight of the mask.
int RecordChannelCount(quint64 mask);

// Whether the connection settings give the recording channel (0-based) a
// device input port.
bool IsRecordChannelAssigned(const TAudioStreamingConfig& config, int channel);

// The mask a recording may use: 0 becomes the first two channels; of the
// first two, channels without an input port are dropped, and when nothing is
// left the usable ones of the first two are taken. Higher channels stay.
quint64 ValidateInputChannelMask(quint64 mask, const TAudioStreamingConfig& config);

// The label of the channel's check box in "Recording Channels": the
// channel's name, four blanks and its input port's name in parentheses
// ("Unused" without one). Empty when the settings have no such channel.
QString RecordChannelLabel(const TAudioStreamingConfig& config, int channel,
                           const QStringList& inputPortNames, const QString& unusedText);
