/*
 * Turns a channel mask into target and source pairs, in ascending target order.
 */
#include "model/document/ChannelFeeds.h"

std::vector<TChannelFeed> FeedsInOrder(quint64 chosen, size_t targetCount, size_t sourceCount)
{
  std::vector<TChannelFeed> feeds;
  // Stops at 64 because shifting the 64-bit mask further is undefined. Mask 0b1010 with two source
  // channels gives 1 from 0 and 3 from 1.
  for (size_t c = 0; c < targetCount && c < 64; ++c)
    if (chosen & (quint64(1) << c))
      feeds.push_back({c, feeds.size()});
  if (sourceCount < feeds.size())
    for (TChannelFeed& feed : feeds)
      feed.source = 0;
  return feeds;
}
