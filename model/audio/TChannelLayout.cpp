/*
 * Answers how channels are grouped and named from the stored type alone. Each query starts from a
 * "none" result and fills it in only for a combination the type assigns.
 */
#include "model/audio/TChannelLayout.h"

#include "model/audio/TChannelSet.h"

int TChannelLayout::GetChannelGroup(int channel, int* position, int* groupSize) const
{
  int group = -1, pos = -1, size = 0;
  // Stereo channel 1 gives group 0, position 1, size 2; channel 2 falls through and keeps -1, -1
  // and 0.
  if (m_type == TChannelSet::kTypeStereo && (channel == 0 || channel == 1)) {
    group = 0;
    pos = channel;
    size = 2;
  } else if (m_type == TChannelSet::kTypeMono && channel == 0) {
    group = 0;
    pos = 0;
    size = 1;
  }
  if (position)
    *position = pos;
  if (groupSize)
    *groupSize = size;
  return group;
}

void TChannelLayout::GetChannelPair(int group, int* first, int* second) const
{
  int a = -1, b = -1;
  if (group == 0 && m_type == TChannelSet::kTypeStereo) {
    a = 0;
    b = 1;
  } else if (group == 0 && m_type == TChannelSet::kTypeMono) {
    a = 0;
  }
  if (first)
    *first = a;
  if (second)
    *second = b;
}

QString TChannelLayout::GetChannelName(int channel, bool pairName, bool dashPrefix) const
{
  QString name;
  // Mono has no pair, so pairName makes no difference here: channel 0 is "M" and other channels
  // stay unnamed.
  if (m_type == TChannelSet::kTypeMono) {
    if (channel == 0)
      name = QStringLiteral("M");
  } else if (m_type == TChannelSet::kTypeStereo) {
    if (pairName)
      name = QStringLiteral("L-R");
    else if (channel == 0)
      name = QStringLiteral("L");
    else if (channel == 1)
      name = QStringLiteral("R");
  } else {
    if (pairName)
      name = QStringLiteral("Lf-Rf");
    else if (channel == 0)
      name = QStringLiteral("Lf");
    else if (channel == 1)
      name = QStringLiteral("Rf");
  }
  // An unassigned channel keeps its empty name instead of becoming a lone dash.
  if (dashPrefix && !name.isEmpty())
    name.prepend(QLatin1Char('-'));
  return name;
}
