#include "wave/TWaveChannels.h"

#include "wave/TWaveChannelStep.h"

TWaveChannels::~TWaveChannels()
{
  if (m_suspended)
    m_suspended->m_owner = nullptr;
  if (m_recording)
    Detach(*m_recording);
}

void TWaveChannels::AttachChanges(const TWaveChannelList& list, bool attach) const
{
  // The change a channel notes into is no part of its frames, so a shared
  // list may lose it too.
  for (size_t c = 0; c < list.size(); ++c) {
    auto& channel = const_cast<TVirtualWave&>(list[c]);
    const bool recorded = attach && m_recording && c < m_recording->m_changes.size();
    channel.RecordChangesIn(recorded ? m_recording->m_changes[c].get() : nullptr);
  }
}

TWaveChannelList& TWaveChannels::Own()
{
  if (m_list.use_count() > 1) {
    AttachChanges(*m_list, false);
    m_list = std::make_shared<TWaveChannelList>(*m_list);
    AttachChanges(*m_list, true);
  }
  return *m_list;
}

TWaveChannelList& TWaveChannels::Write()
{
  KeepWholeListInStep();
  return Own();
}

void TWaveChannels::Adopt(const TSharedWaveChannels& channels)
{
  KeepWholeListInStep();
  // The holder only writes after Own() made the list its own, so sharing
  // the captured list as non-const is safe.
  m_list =
      channels ? std::const_pointer_cast<TWaveChannelList>(channels) : std::make_shared<TWaveChannelList>();
}

void TWaveChannels::KeepWholeListInStep()
{
  if (!m_recording)
    return;
  TWaveChannelStep& step = *m_recording;
  auto whole = std::make_shared<TWaveChannelList>(*m_list);
  for (size_t c = 0; c < whole->size() && c < step.m_changes.size(); ++c)
    step.m_changes[c]->Revert((*whole)[c]);
  step.m_whole = std::move(whole);
  step.m_changes.clear();
  // The whole list is the step's old state whatever follows; the step
  // before it cannot record the change of shape.
  DropSuspended();
  Detach(step);
}

std::unique_ptr<TWaveChannelStep> TWaveChannels::BeginStep()
{
  DropSuspended();
  if (TWaveChannelStep* previous = m_recording) {
    // Records again should the new step go away unchanged or be reverted.
    StopRecording();
    previous->m_owner = this;
    m_suspended = previous;
  }
  auto step = std::make_unique<TWaveChannelStep>();
  TWaveChannelList& list = Own();
  for (const TVirtualWave& channel : list)
    step->m_changes.push_back(std::make_unique<TVirtualFileChange>(*channel.GetFactory()));
  step->m_owner = this;
  m_recording = step.get();
  AttachChanges(list, true);
  return step;
}

void TWaveChannels::Settle(TWaveChannelStep& step) const
{
  if (step.m_whole) {
    if (*step.m_whole == *m_list)
      step.m_whole.reset();
    return;
  }
  for (size_t c = 0; c < step.m_changes.size() && c < m_list->size(); ++c)
    step.m_changes[c]->Settle((*m_list)[c]);
}

void TWaveChannels::Revert(TWaveChannelStep& step)
{
  // A suspended step that is reverted never records again; a recording one
  // stops, and once reverted the channels are back where the suspended one
  // left them, so that one records again.
  if (m_suspended == &step)
    DropSuspended();
  const bool recorded = m_recording == &step;
  if (recorded)
    StopRecording();
  if (step.m_whole) {
    Adopt(step.m_whole);
  } else {
    TWaveChannelList& list = Own();
    for (size_t c = 0; c < step.m_changes.size() && c < list.size(); ++c)
      step.m_changes[c]->Revert(list[c]);
  }
  if (recorded)
    ResumeSuspended();
}

void TWaveChannels::Detach(TWaveChannelStep& step)
{
  if (m_suspended == &step) {
    DropSuspended();
    return;
  }
  if (m_recording != &step)
    return;
  StopRecording();
  ResumeSuspended();
}

void TWaveChannels::StopRecording()
{
  AttachChanges(*m_list, false);
  if (m_recording)
    m_recording->m_owner = nullptr;
  m_recording = nullptr;
}

void TWaveChannels::ResumeSuspended()
{
  if (!m_suspended || m_recording)
    return;
  m_recording = m_suspended;
  m_suspended = nullptr;
  AttachChanges(Own(), true);
}

void TWaveChannels::DropSuspended()
{
  if (m_suspended)
    m_suspended->m_owner = nullptr;
  m_suspended = nullptr;
}
