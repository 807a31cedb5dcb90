#include "model/document/TVirtualFileChange.h"

#include "model/document/IAudioFileSegmentFactory.h"
#include "model/document/TVirtualAudioFile.h"

#include <algorithm>
#include <iterator>

namespace {
// The count frames from first on, as a new file.
std::unique_ptr<TVirtualAudioFile> CopyOf(const IAudioFileSegmentFactory& factory,
                                          const TVirtualAudioFile& file, frame_t first, frame_t count)
{
  if (count > 0)
    return std::unique_ptr<TVirtualAudioFile>(file.CopyRange(first, first + count - 1));
  const TVirtualAudioFile empty(factory);
  return std::unique_ptr<TVirtualAudioFile>(factory.CloneFile(empty));
}

// Appends the piece to the file, which becomes the piece when it has none.
void Append(std::unique_ptr<TVirtualAudioFile>& file, std::unique_ptr<TVirtualAudioFile> piece)
{
  if (!file)
    file = std::move(piece);
  else
    file->InsertFile(piece.release(), file->GetLength());
}
} // namespace

TVirtualFileChange::TVirtualFileChange(const IAudioFileSegmentFactory& factory) : m_factory(&factory) {}

TVirtualFileChange::~TVirtualFileChange() = default;

void TVirtualFileChange::NoteReplacement(const TVirtualAudioFile& file, frame_t first, frame_t removed,
                                         frame_t inserted)
{
  if (removed <= 0 && inserted <= 0)
    return;
  const frame_t end = first + removed;
  // The windows the replacement overlaps or touches become one.
  auto low = std::find_if(m_windows.begin(), m_windows.end(),
                          [&](const TWindow& w) { return w.start + w.length >= first; });
  auto high = std::find_if(low, m_windows.end(), [&](const TWindow& w) { return w.start > end; });
  TWindow merged;
  merged.start = low == high ? first : std::min(first, low->start);
  const frame_t stop = low == high ? end : std::max(end, std::prev(high)->start + std::prev(high)->length);
  // What lies between the windows is still as it was, so it is copied from
  // the file as it is now; only pieces with frames are made.
  frame_t at = merged.start;
  for (auto w = low; w != high; ++w) {
    if (w->start > at)
      Append(merged.before, CopyOf(*m_factory, file, at, w->start - at));
    Append(merged.before, std::move(w->before));
    at = w->start + w->length;
  }
  if (stop > at || !merged.before)
    Append(merged.before, CopyOf(*m_factory, file, at, stop - at));
  merged.length = stop - merged.start - removed + inserted;
  auto placed = m_windows.insert(m_windows.erase(low, high), std::move(merged));
  for (auto w = std::next(placed); w != m_windows.end(); ++w)
    w->start += inserted - removed;
}

void TVirtualFileChange::Settle(const TVirtualAudioFile& file)
{
  std::erase_if(m_windows, [&](const TWindow& w) {
    return w.length == w.before->GetLength() && *CopyOf(*m_factory, file, w.start, w.length) == *w.before;
  });
}

void TVirtualFileChange::Revert(TVirtualAudioFile& file) const
{
  // From the last window back, so that the earlier ones keep their place.
  for (auto w = m_windows.rbegin(); w != m_windows.rend(); ++w) {
    if (w->length > 0)
      file.RemoveRange(w->start, w->start + w->length - 1);
    file.InsertCopy(w->before.get(), w->start);
  }
}

int TVirtualFileChange::GetSegmentCount() const
{
  int count = 0;
  for (const TWindow& w : m_windows)
    count += w.before->GetSegmentCount();
  return count;
}

void TVirtualFileChange::ForEachKeptSegment(
    const std::function<void(const TAbstractAudioFileSegment&)>& visit) const
{
  for (const TWindow& w : m_windows)
    w.before->ForEachSegment([&](TAbstractAudioFileSegment& segment) {
      visit(segment);
      return false; // on to the next segment
    });
}
