/*
 * Builds the channel labels of the meters from a sample pattern. Numbered, mono and stereo layouts
 * get labels; other layouts leave the list empty, which still counts as one group.
 */
#include "engine/meters/TMeterChannelLabel.h"

#include "model/audio/TChannelLayout.h"
#include "model/audio/TSamplePattern.h"

namespace {
constexpr qint32 kNumberedLayout = 10000;
constexpr qint32 kMonoLayout = 0;
constexpr qint32 kStereoLayout = 1;
} // namespace

// Looks at the two lowest mask bits only: mask 3 gives "#1" and "#2" as a pair, mask 2 gives "#2"
// alone with -1 as its second value, and mask 4 gives no label.
void BuildNumberedChannelLabels(TMeterChannelLabels& labels, quint64 channelMask)
{
  labels.clear();
  const bool first = channelMask & 1u;
  const bool second = channelMask & 2u;
  if (first)
    labels.append({0, second ? 0 : -1, 0, second, QStringLiteral("#1")});
  if (second)
    labels.append({0, first ? 0 : -1, 1, first, QStringLiteral("#2")});
}

void BuildMeterChannelLabels(TMeterChannelLabels& labels, const TSamplePattern& pattern)
{
  const qint32 type = pattern.ChannelSet().GetType(true);
  if (type == kNumberedLayout) {
    BuildNumberedChannelLabels(labels, pattern.GetChannelMask());
    return;
  }
  labels.clear();
  TChannelLayout layout;
  layout.SetType(type);
  const int count = pattern.GetChannelCount();
  if (type == kMonoLayout && count >= 1) {
    labels.append({0, -1, 0, false, layout.GetChannelName(0)});
  } else if (type == kStereoLayout && count >= 2) {
    labels.append({0, 0, 0, true, layout.GetChannelName(0)});
    labels.append({0, 0, 1, true, layout.GetChannelName(1)});
  }
}

int CountMeterChannelGroups(const TMeterChannelLabels& labels)
{
  return labels.isEmpty() ? 1 : labels.last().group + 1;
}
