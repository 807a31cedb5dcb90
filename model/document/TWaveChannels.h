#pragma once
// The channels of an audio-file document. An undo step records what the
// document's edits change in them (TWaveChannelStep), so a step costs what
// it changed, never a copy of the channels.
//
// A share (for a caller that keeps a whole state) copies nothing; the first
// change after it copies the channel list (cloning each channel's segments)
// so that a shared list never changes.
//
// The holder reads like the list it holds. Every non-const access counts as
// a change and makes the list the holder's own first; so a reference taken
// from it must not be kept across a share. Element access changes channels;
// Write() may also add or remove them, so an attached step keeps the whole
// list first.
#include "model/document/TVirtualWave.h"

#include <memory>
#include <vector>

class TWaveChannelStep;

using TWaveChannelList = std::vector<TVirtualWave>;
using TSharedWaveChannels = std::shared_ptr<const TWaveChannelList>;

class TWaveChannels
{
public:
  TWaveChannels() : m_list(std::make_shared<TWaveChannelList>()) {}
  ~TWaveChannels();
  TWaveChannels(const TWaveChannels&) = delete;
  TWaveChannels& operator=(const TWaveChannels&) = delete;

  const TWaveChannelList& Read() const { return *m_list; }
  // The list to change, made private to this holder first when shared; it
  // may gain or lose channels.
  TWaveChannelList& Write();
  // The list to change channel by channel: no channel is added or removed.
  TWaveChannelList& EditChannels() { return Own(); }
  // A share of the whole state; it stays as it is now.
  TSharedWaveChannels Share() const { return m_list; }
  // Takes a shared list back; shares it until changed.
  void Adopt(const TSharedWaveChannels& channels);
  bool IsSharing(const TSharedWaveChannels& channels) const { return channels && channels == m_list; }

  // Starts a step that records the changes from now on; the step before
  // stops recording.
  std::unique_ptr<TWaveChannelStep> BeginStep();
  // Drops from the step what its edits left as it was.
  void Settle(TWaveChannelStep& step) const;
  // Puts back the state the step started from; the channels hold the state
  // it ends in. A step that records notes the revert as its change.
  void Revert(TWaveChannelStep& step);
  // The step stops recording (a step going away): the step suspended when
  // it started records again.
  void Detach(TWaveChannelStep& step);
  // After an undo or a redo the step it made records what follows, and so
  // does the step now on top of the other list (given here), which ends in
  // the same state: reverting either then starts from the state it expects.
  void AlsoRecordIn(TWaveChannelStep& step);

  // The list's own reading and changing.
  operator const TWaveChannelList&() const { return Read(); }
  size_t size() const { return m_list->size(); }
  bool empty() const { return m_list->empty(); }
  const TVirtualWave& operator[](size_t index) const { return (*m_list)[index]; }
  TVirtualWave& operator[](size_t index) { return Own()[index]; }
  TWaveChannelList::const_iterator begin() const { return m_list->cbegin(); }
  TWaveChannelList::const_iterator end() const { return m_list->cend(); }
  TWaveChannelList::iterator begin() { return Own().begin(); }
  TWaveChannelList::iterator end() { return Own().end(); }
  void resize(size_t count) { Write().resize(count); }
  void clear() { Write().clear(); }

private:
  // The list made private to this holder, with the recording step's
  // changes attached to its channels.
  TWaveChannelList& Own();
  // Before the list may change shape: the recording step keeps the whole
  // list as it was and stops recording.
  void KeepWholeListInStep();
  void KeepWholeList(TWaveChannelStep& step) const;
  void AttachChanges(const TWaveChannelList& list, bool attach) const;
  void DropSuspended();
  void StopRecording();
  void ResumeSuspended();

  // Non-const only while this holder is its sole owner.
  std::shared_ptr<TWaveChannelList> m_list;
  TWaveChannelStep* m_recording = nullptr;
  // The step that records beside it (see AlsoRecordIn).
  TWaveChannelStep* m_alsoRecording = nullptr;
  // The steps that recorded before the current one started: they record
  // again when the current one goes away or is reverted, since the
  // channels are then back where they left them.
  TWaveChannelStep* m_suspended = nullptr;
  TWaveChannelStep* m_suspendedAlso = nullptr;
};
