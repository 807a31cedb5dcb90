#include "model/document/TWaveChannels.h"

#include "model/document/TWaveChannelStep.h"

TWaveChannels::~TWaveChannels()
{
  DropSuspended();
  for (TWaveChannelStep* step : {m_recording, m_alsoRecording})
    if (step)
      step->m_owner = nullptr;
  m_recording = m_alsoRecording = nullptr;
  AttachChanges(*m_list, false);
}

void TWaveChannels::AttachChanges(const TWaveChannelList& list, bool attach) const
{
  // The change a channel notes into is no part of its frames, so a shared
  // list may lose it too.
  const auto changeOf = [&](const TWaveChannelStep* step, size_t c) {
    return attach && step && c < step->m_changes.size() ? step->m_changes[c].get() : nullptr;
  };
  for (size_t c = 0; c < list.size(); ++c)
    const_cast<TVirtualWave&>(list[c]).RecordChangesIn(changeOf(m_recording, c),
                                                       changeOf(m_alsoRecording, c));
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

void TWaveChannels::KeepWholeList(TWaveChannelStep& step) const
{
  auto whole = std::make_shared<TWaveChannelList>(*m_list);
  for (TVirtualWave& channel : *whole)
    channel.RecordChangesIn(nullptr);
  for (size_t c = 0; c < whole->size() && c < step.m_changes.size(); ++c)
    step.m_changes[c]->Revert((*whole)[c]);
  step.m_whole = std::move(whole);
  step.m_changes.clear();
}

void TWaveChannels::KeepWholeListInStep()
{
  if (!m_recording && !m_alsoRecording)
    return;
  for (TWaveChannelStep* step : {m_recording, m_alsoRecording})
    if (step) {
      KeepWholeList(*step);
      step->m_owner = nullptr;
    }
  m_recording = m_alsoRecording = nullptr;
  AttachChanges(*m_list, false);
  // The whole list is the steps' old state whatever follows; the steps
  // before them cannot record the change of shape.
  DropSuspended();
}

std::unique_ptr<TWaveChannelStep> TWaveChannels::BeginStep()
{
  DropSuspended();
  // They record again should the new step go away unchanged or be reverted.
  m_suspended = m_recording;
  m_suspendedAlso = m_alsoRecording;
  m_recording = m_alsoRecording = nullptr;
  AttachChanges(*m_list, false);
  auto step = std::make_unique<TWaveChannelStep>();
  TWaveChannelList& list = Own();
  for (const TVirtualWave& channel : list)
    step->m_changes.push_back(std::make_unique<TVirtualFileChange>(*channel.GetFactory()));
  step->m_owner = this;
  m_recording = step.get();
  AttachChanges(list, true);
  return step;
}

void TWaveChannels::AlsoRecordIn(TWaveChannelStep& step)
{
  if (&step == m_recording || &step == m_alsoRecording || step.m_whole || !m_recording)
    return;
  if (m_alsoRecording)
    m_alsoRecording->m_owner = nullptr;
  step.m_owner = this;
  m_alsoRecording = &step;
  AttachChanges(Own(), true);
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
  // A suspended step that is reverted never records again, nor does the
  // one suspended with it; a recording one stops, and once reverted the
  // channels are back where the suspended ones left them, so they record
  // again. The step beside it stops too: it ended where the reverted one
  // did.
  if (m_suspended == &step || m_suspendedAlso == &step)
    DropSuspended();
  const bool recorded = m_recording == &step || m_alsoRecording == &step;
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
  step.m_owner = nullptr;
  if (m_suspended == &step)
    m_suspended = nullptr;
  if (m_suspendedAlso == &step)
    m_suspendedAlso = nullptr;
  if (m_alsoRecording == &step) {
    m_alsoRecording = nullptr;
    AttachChanges(*m_list, true);
  }
  if (m_recording != &step)
    return;
  // The step beside it goes on alone.
  m_recording = m_alsoRecording;
  m_alsoRecording = nullptr;
  AttachChanges(*m_list, m_recording != nullptr);
  ResumeSuspended();
}

void TWaveChannels::StopRecording()
{
  AttachChanges(*m_list, false);
  for (TWaveChannelStep* step : {m_recording, m_alsoRecording})
    if (step)
      step->m_owner = nullptr;
  m_recording = m_alsoRecording = nullptr;
}

void TWaveChannels::ResumeSuspended()
{
  if (m_recording || (!m_suspended && !m_suspendedAlso))
    return;
  m_recording = m_suspended ? m_suspended : m_suspendedAlso;
  m_alsoRecording = m_suspended ? m_suspendedAlso : nullptr;
  m_suspended = m_suspendedAlso = nullptr;
  AttachChanges(Own(), true);
}

void TWaveChannels::DropSuspended()
{
  for (TWaveChannelStep* step : {m_suspended, m_suspendedAlso})
    if (step)
      step->m_owner = nullptr;
  m_suspended = m_suspendedAlso = nullptr;
}
