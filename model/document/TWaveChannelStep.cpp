/*
 * Answers what an undo step still holds, from either its per-channel windows or the whole kept
 * list, and cuts the step's tie to its channels when it goes away.
 */
#include "model/document/TWaveChannelStep.h"

#include <algorithm>

TWaveChannelStep::~TWaveChannelStep()
{
  // A suspended step has its owner too; without this the owner's pointer to it would dangle.
  if (m_owner)
    m_owner->Detach(*this);
}

bool TWaveChannelStep::IsEmpty() const
{
  return !m_whole && std::all_of(m_changes.begin(), m_changes.end(),
                                 [](const std::unique_ptr<TVirtualFileChange>& c) { return c->IsEmpty(); });
}

int TWaveChannelStep::GetSegmentCount() const
{
  int count = 0;
  // Keeping the whole list clears the per-channel changes, so just one of the two loops counts.
  if (m_whole)
    for (const TVirtualWave& channel : *m_whole)
      count += channel.GetSegmentCount();
  for (const std::unique_ptr<TVirtualFileChange>& change : m_changes)
    count += change->GetSegmentCount();
  return count;
}

void TWaveChannelStep::ForEachKeptSegment(
    const std::function<void(const TAbstractAudioFileSegment&)>& visit) const
{
  if (m_whole)
    for (const TVirtualWave& channel : *m_whole)
      channel.ForEachSegment([&](TAbstractAudioFileSegment& segment) {
        visit(segment);
        return false; // on to the next segment
      });
  for (const std::unique_ptr<TVirtualFileChange>& change : m_changes)
    change->ForEachKeptSegment(visit);
}
