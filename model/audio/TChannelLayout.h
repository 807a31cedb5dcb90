#pragma once

// How the channels of a channel-set type group into pairs and what they are
// called: mono has channel 0 alone, stereo channels 0 and 1 as one pair.
// Other layout types have no assigned channels.

#include <QString>
#include <QtGlobal>

class TChannelLayout
{
public:
  void SetType(qint32 type) { m_type = type; }
  qint32 GetType() const { return m_type; }

  // The group of a channel, with its position in the group and the group
  // size; -1, -1 and 0 when the layout does not assign the channel.
  int GetChannelGroup(int channel, int* position = nullptr, int* groupSize = nullptr) const;
  // The channels of a group; -1 where there is none.
  void GetChannelPair(int group, int* first, int* second) const;
  // "M", "L", "R" or "L-R" for the pair; layouts other than mono and stereo
  // name their front pair "Lf", "Rf", "Lf-Rf". With dashPrefix a "-" leads.
  QString GetChannelName(int channel, bool pairName = false, bool dashPrefix = false) const;

private:
  qint32 m_type = -1;
};
