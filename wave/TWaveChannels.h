#pragma once
// The channels of an audio-file document, shared with the undo steps that
// captured them: taking a share copies nothing, and the first change after it
// copies the channel list (cloning each channel's segments) so that a
// captured list never changes.
//
// The holder reads like the list it holds. Every non-const access counts as
// a change and makes the list the holder's own first; so a reference taken
// from it must not be kept across a capture.
#include "wave/TVirtualWave.h"

#include <memory>
#include <vector>

using TWaveChannelList = std::vector<TVirtualWave>;
using TSharedWaveChannels = std::shared_ptr<const TWaveChannelList>;

class TWaveChannels
{
public:
  TWaveChannels() : m_list(std::make_shared<TWaveChannelList>()) {}

  const TWaveChannelList& Read() const { return *m_list; }
  // The list to change, made private to this holder first when shared.
  TWaveChannelList& Write();
  // A share for an undo step; it stays as it is now.
  TSharedWaveChannels Share() const { return m_list; }
  // Takes a captured list back (undo and redo); shares it until changed.
  void Adopt(const TSharedWaveChannels& channels);
  bool IsSharing(const TSharedWaveChannels& channels) const { return channels && channels == m_list; }

  // The list's own reading and changing.
  operator const TWaveChannelList&() const { return Read(); }
  size_t size() const { return m_list->size(); }
  bool empty() const { return m_list->empty(); }
  const TVirtualWave& operator[](size_t index) const { return (*m_list)[index]; }
  TVirtualWave& operator[](size_t index) { return Write()[index]; }
  TWaveChannelList::const_iterator begin() const { return m_list->cbegin(); }
  TWaveChannelList::const_iterator end() const { return m_list->cend(); }
  TWaveChannelList::iterator begin() { return Write().begin(); }
  TWaveChannelList::iterator end() { return Write().end(); }
  void resize(size_t count) { Write().resize(count); }
  void clear() { Write().clear(); }

private:
  // Non-const only while this holder is its sole owner.
  std::shared_ptr<TWaveChannelList> m_list;
};
