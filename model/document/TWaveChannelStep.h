#pragma once
// What one undo step changed in the channels of an audio-file document: for
// each channel the window of frames the step's edits touched and what it held
// before, so that a step keeps only what it changed. When the edits added or
// removed channels the step keeps the whole list as it was instead.
//
// A step records while it is attached to its TWaveChannels: from its start
// until the next step starts, it is reverted, or it goes away. Changes made
// in between without a step of their own (an edit recorded under the name of
// the one before, a change no scope brackets) join it, so that reverting it
// always finds the channels in the state it ends in. After an undo or a redo
// the step on top of the other list records such changes too, since it ends
// in the same state.
#include "model/document/TVirtualFileChange.h"
#include "model/document/TWaveChannels.h"

#include <functional>
#include <memory>
#include <vector>

class TWaveChannelStep
{
public:
  TWaveChannelStep() = default;
  ~TWaveChannelStep();
  TWaveChannelStep(const TWaveChannelStep&) = delete;
  TWaveChannelStep& operator=(const TWaveChannelStep&) = delete;

  // Nothing changed (as far as the last settling found).
  bool IsEmpty() const;
  // The segments the step keeps of the old state.
  int GetSegmentCount() const;
  void ForEachKeptSegment(const std::function<void(const TAbstractAudioFileSegment&)>& visit) const;
  bool IsAttached() const { return m_owner != nullptr; }

private:
  friend class TWaveChannels;

  TWaveChannels* m_owner = nullptr;
  // One for each channel, in order.
  std::vector<std::unique_ptr<TVirtualFileChange>> m_changes;
  // The whole list as it was, once the channels changed shape.
  TSharedWaveChannels m_whole;
};
