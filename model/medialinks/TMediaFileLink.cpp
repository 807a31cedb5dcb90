/*
 * Judges whether a candidate fits a link and serves both readings of a montage: the collecting one
 * appends links, the applying one only looks up their choices.
 */
#include "model/medialinks/TMediaFileLink.h"

#include <algorithm>

bool TMediaFileLink::IsCompatible(const TMediaFileInfo& candidate) const
{
  if (!reference.IsAudio())
    return true;
  return candidate.pattern.GetChannelCount() == reference.pattern.GetChannelCount() &&
         candidate.pattern.GetSampleRate() == reference.pattern.GetSampleRate();
}

bool TMediaFileLink::HasCandidate(const TFileName& name) const
{
  return std::any_of(candidates.begin(), candidates.end(),
                     [&name](const TMediaFileInfo& candidate) { return candidate.fileName == name; });
}

TFileName TMediaFileLinkList::MediaFileNotFound(const TMediaFileInfo& missing)
{
  if (m_mode == EMode::kCollect) {
    m_links.emplace_back(missing);
    return {};
  }
  // A link of the right name without a choice is passed over, so a later duplicate can still
  // answer: with two take.wav links and only the second chosen, the second one's file is returned.
  for (const TMediaFileLink& link : m_links)
    if (link.reference.fileName == missing.fileName && link.IsResolved())
      return link.ChosenCandidate()->fileName;
  return {};
}

bool TMediaFileLinkList::AreAllResolved() const
{
  return std::all_of(m_links.begin(), m_links.end(),
                     [](const TMediaFileLink& link) { return link.IsResolved(); });
}
