/*
 * Keeps one set of read iterators per reader id and reads sample blocks through it, so that a
 * reader's next block goes on with the iterators its last one used. A block read finds or makes
 * the set, then lends its first two iterators to an agent that lives for that call alone.
 */
#include "model/document/TCachedIteratorTable.h"

#include "model/document/TWaveSampleReadAgent.h"

#include <algorithm>

TCachedIteratorTable::TIterators& TCachedIteratorTable::Get(int readerId, const TFileAccessOptions& options,
                                                            int channelCount)
{
  // The options and channel count matter only while the id is new: a set found here is returned as
  // it was first made.
  for (auto& [id, iterators] : m_entries)
    if (id == readerId)
      return iterators;
  TIterators iterators;
  // At least two, since ReadBlock takes iterators 0 and 1 unchecked: a mono document gets 2, one
  // of six channels gets 6.
  for (int c = 0; c < std::max(channelCount, 2); ++c)
    iterators.push_back(std::make_unique<TWaveInputCachedIterator>(options));
  m_entries.emplace_back(readerId, std::move(iterators));
  // The reference holds only until the table next changes, as adding or erasing an entry may move
  // the others.
  return m_entries.back().second;
}

void TCachedIteratorTable::Release(int readerId)
{
  m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                 [readerId](const auto& entry) { return entry.first == readerId; }),
                  m_entries.end());
}

bool TCachedIteratorTable::Has(int readerId) const
{
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [readerId](const auto& entry) { return entry.first == readerId; });
}

int TCachedIteratorTable::ReadBlock(const std::vector<TVirtualWave>& channels, TMultiFileBuffer* buffer,
                                    int readerId, frame_t start, int count, quint64 channelMask,
                                    float** buffers, int column, const TFileAccessOptions* options,
                                    bool prefetch, int transform, bool invert, bool* readError)
{
  const TFileAccessOptions access = options ? *options : TFileAccessOptions();
  TIterators& iterators = Get(readerId, access, int(channels.size()));
  TChannelSet selected;
  selected.SetMask(channelMask);
  TWaveSampleReadAgent agent(selected, access, iterators[0].get(), iterators[1].get(), buffer);
  const int read =
      agent.ReadBlock(channels, buffers, column, start, count, prefetch, options, transform, invert);
  if (readError)
    *readError = agent.HasReadError();
  return read;
}
