#pragma once

#include <QString>
#include <QVector>

class TSamplePattern;

// One displayed channel of a meter, in channel order: which group (a stereo
// pair or a single channel) it belongs to and how it is named.
struct TMeterChannelLabel
{
  int group = 0;
  // For a member of a two-channel group, the complete pairs before its own;
  // -1 otherwise.
  int pairOrdinal = -1;
  // 0 for the first (left) member or a single channel, 1 for the second.
  int positionInGroup = 0;
  bool isPair = false;
  QString text;
};
using TMeterChannelLabels = QVector<TMeterChannelLabel>;

// Mono gives "M", stereo "L" and "R"; a pattern without a layout of its own
// gets numbered labels of its first two channels. The list can be shorter
// than the channel count: whoever reads it must not read past it.
void BuildMeterChannelLabels(TMeterChannelLabels& labels, const TSamplePattern& pattern);
// "#1" and "#2" for bits 0 and 1 of the mask; other bits give no entry.
void BuildNumberedChannelLabels(TMeterChannelLabels& labels, quint64 channelMask);
// The last entry's group + 1, or 1 for an empty list.
int CountMeterChannelGroups(const TMeterChannelLabels& labels);
