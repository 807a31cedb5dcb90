#pragma once
// Which source channel feeds each chosen channel of a document when the
// audio of another document (a temporary result, a copy) is put into it.
#include <QtGlobal>

#include <cstddef>
#include <vector>

struct TChannelFeed
{
  size_t target;
  size_t source;
};

// The chosen channels of a document of targetCount channels, in order: the
// k-th chosen takes source channel k, or every one takes channel 0 when the
// source has fewer channels than were chosen (a mono result feeds them all).
std::vector<TChannelFeed> FeedsInOrder(quint64 chosen, size_t targetCount, size_t sourceCount);
