/*
 * Turns a play range into a list of frame ranges with skips, loops and a stop, and delivers
 * samples by walking that list. SetPlayRanges rebuilds the list and seeks in it; Read then takes
 * chunk after chunk from it and fetches each through the document's reader. MeasurePlayLength
 * walks the same list without reading samples, so it replaces the ranges set before. The delivery
 * position is kept in the list, which is why a rebuild can carry it over and a measurement has to
 * put it back.
 */
#include "model/document/TSampleCollector.h"

#include "foundation/core/TResult.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"

#include <algorithm>

namespace {

// The document's end: its length, or the last marker when that lies beyond.
frame_t ExtentWithMarkers(const ISampleSource& document, const TMarkerSequence* markers)
{
  const frame_t length = document.GetSourceLength();
  return markers && !markers->IsEmpty() ? std::max(length, markers->GetLastPosition()) : length;
}

frame_t PositionOr(const TMarker* marker, frame_t otherwise)
{
  return marker ? marker->GetPosition() : otherwise;
}

// Answers the start frame for the range's startMode. u is the fallback wherever the selection,
// override position or marker that a mode asks for is absent. The modes that need no markers are
// settled first, so that a document without markers can leave before the searches.
frame_t StartPosition(const TPlayRange& range, frame_t u, frame_t reference, frame_t alternative,
                      bool useAlternative, const TFrameRange& selection, const TMarkerSequence* markers)
{
  const bool hasSelection = !selection.IsEmpty();
  switch (range.startMode) {
  case 0:
    return range.start;
  case 1:
    return useAlternative ? alternative : reference;
  case 2:
    return 0;
  case 3:
    return hasSelection ? selection.first : u;
  case 4:
    return hasSelection ? selection.last + 1 : u;
  case 9:
    return range.overridePosition >= 0 ? range.overridePosition : u;
  default:
    break;
  }
  if (!markers)
    return u;
  const qint32 playStart = MarkerTypeBit(kMarkerPlaybackStart);
  const qint32 cdStarts = MarkerTypeBit(kMarkerCdTrackStart) | MarkerTypeBit(kMarkerCdTrackSplice);
  switch (range.startMode) {
  case 5: {
    // A playback start at or before the reference wins, and only without one is the next taken;
    // mode 8 below searches ahead first and then back.
    const TMarker* m = markers->FindAtOrBefore(reference, nullptr, true, playStart);
    return PositionOr(m ? m : markers->FindNext(reference, nullptr, true, playStart), u);
  }
  case 6:
    return PositionOr(markers->FindAtOrBefore(reference, nullptr, true), u);
  case 7: {
    const TMarker* m = markers->FindNext(reference, nullptr, true);
    return PositionOr(m ? m : markers->FindAtOrBefore(reference, nullptr, true), u);
  }
  case 8: {
    const TMarker* m = markers->FindNext(reference, nullptr, false, cdStarts);
    return PositionOr(m ? m : markers->FindPrevious(reference, nullptr, false, cdStarts), u);
  }
  default:
    return u;
  }
}

// The next visible marker after the reference that lies inside a playable
// range (first < position <= second), or -1.
frame_t NextMarkerInRanges(const TSampleRangeList& ranges, const TMarkerSequence* markers, frame_t reference)
{
  if (!markers)
    return -1;
  for (const TMarker* m = markers->FindNext(reference, nullptr, true); m;
       m = markers->FindNext(m->GetPosition(), nullptr, true)) {
    const frame_t p = m->GetPosition();
    for (int i = 0; i < ranges.Count(); ++i) {
      const TSampleRangeList::TEntry& e = ranges.At(i);
      // The second frame of a range is its exclusive end. A marker there lets the whole range
      // play, while one on the first frame would stop before any of it.
      if (e.IsPlayable() && e.first < p && p <= e.second)
        return p;
    }
  }
  return -1;
}

} // namespace

// The mask is reduced to channels the document has before the reader is created from it.
TSampleCollector::TSampleCollector(bool sourceFlag, ISampleSource& document, int32_t formatCode,
                                   quint64 channelMask, const TFileAccessOptions& options)
    : m_document(document), m_formatCode(formatCode),
      m_channels(-1, channelMask & document.GetSourceChannelMask()), m_sourceFlag(sourceFlag),
      m_options(options)
{
  m_ranges.ResetDelivery();
  m_reader = m_document.CreateSampleReader(m_channels, m_options);
}

TSampleCollector::~TSampleCollector() = default;

// Fills count frames from offset on, crossing from range to range as needed, and answers how many
// came from the ranges; the rest is silence. With 600 frames left and 1000 asked for, it answers
// 600 and zeroes the last 400. A failed read answers -1 without that zeroing, and chunks already
// taken are not put back.
int TSampleCollector::Read(float** buffers, int offset, int count, TPlaybackPositionMap* map,
                           const TSampleReadFlags& flags, int transform, frame_t* first)
{
  TSampleLocker lock(m_document);
  if (count <= 0)
    return 0;
  const int channels = m_reader ? m_reader->GetChannels().GetChannelCount() : m_channels.GetChannelCount();
  int done = 0;
  // A file that cannot be read is told by the answer; its reader reports it.
  if (!ResultOf(QString(), [&] {
        while (done < count) {
          frame_t position = 0;
          const int k = m_ranges.NextChunk(count - done, &position, map);
          // Set before the test for the end, so the caller's variable is written even when no
          // frames are left.
          if (done == 0 && first)
            *first = position;
          if (k == 0)
            break;
          if (m_reader)
            m_document.ReadSamples(*m_reader, buffers, offset + done, position, k, flags, m_options,
                                   transform ? transform : m_defaultTransform);
          done += k;
        }
      }))
    return -1;
  for (int c = 0; c < channels; ++c)
    std::fill(buffers[c] + offset + done, buffers[c] + offset + count, 0.0f);
  return done;
}

void TSampleCollector::StopUsingFile(const void* file)
{
  if (m_reader)
    m_reader->StopUsingFile(file);
}

frame_t TSampleCollector::SetPlayRanges(const TPlayRange& range, frame_t reference, frame_t alternative,
                                        frame_t seekPosition, bool useAlternative, int seekRule,
                                        bool resetCounters, bool forPlayback)
{
  // The document is locked before the list, and both stay locked for the whole rebuild, so nobody
  // who takes the list's mutex meets it half built.
  TSampleLocker documentLock(m_document);
  QMutexLocker listLock(m_ranges.GetMutex());
  frame_t sought = 0;
  // Ranges that cannot be built leave nothing to play.
  if (!ResultOf(QString(), [&] {
        BuildRanges(range, reference, alternative, seekPosition, useAlternative, seekRule, resetCounters,
                    forPlayback, &sought);
      })) {
    m_ranges.Clear();
    return 0;
  }
  return sought;
}

void TSampleCollector::BuildRanges(const TPlayRange& range, frame_t reference, frame_t alternativePosition,
                                   frame_t seekPosition, bool useAlternative, int seekRule,
                                   bool resetCounters, bool forPlayback, frame_t* sought)
{
  // Must be read before the list is cleared, because kSeekKeep returns to it below.
  const frame_t kept = m_ranges.GetCurrentPosition();
  m_ranges.Clear();
  const TMarkerSequence* markers = m_document.GetSourceMarkers();
  const frame_t length = ExtentWithMarkers(m_document, markers);
  const TFrameRange selection = m_document.GetSourceSelection();
  const bool hasSelection = !selection.IsEmpty();

  // The post-roll has to be in the list from the start, since the stop is later limited to the
  // list's end. An end of 1000 with a post-roll of 200 gives 0 to 1200; an end below 1 means the
  // document's extent.
  m_ranges.AddRange(0, range.end >= 1 ? range.end + range.postRoll : length);
  switch (range.skipMode) {
  case 1:
    // The selection's last frame is inclusive but a cut ends before its second argument: a
    // selection of 100 to 199 cuts 100 to 200.
    if (hasSelection)
      m_ranges.CutOut(selection.first, selection.last + 1);
    break;
  case 2:
    if (markers)
      for (const TFrameRange& exclusion : markers->Exclusions())
        m_ranges.CutOut(exclusion.first, exclusion.last + 1);
    break;
  case 3:
    // Cuts the range itself so that only its surroundings play, and only when there is both a
    // pre-roll and a post-roll.
    if (range.preRoll != 0 && range.postRoll != 0)
      m_ranges.CutOut(range.start, range.end);
    break;
  default:
    break;
  }
  // Nothing left to play (everything skipped): an empty list.
  if (m_ranges.IsWithoutFrames()) {
    m_ranges.Clear();
    *sought = 0;
    return;
  }

  const frame_t t = m_ranges.At(0).first;
  const frame_t v = m_ranges.At(m_ranges.Count() - 1).second;
  // A negative alternative position counts as none, even when the caller asks for it.
  const bool alternative = alternativePosition >= 0 && useAlternative;
  frame_t u = StartPosition(range, alternative ? seekPosition : reference, reference, alternativePosition,
                            alternative, selection, markers);
  // An alternative start is taken exactly, without a pre-roll.
  if (!alternative)
    u -= range.preRoll;
  // A start outside the list falls back to its first frame: start 1000 with a pre-roll of 1500
  // gives -500, which becomes t.
  const frame_t g = t <= u && u < v ? u : t;

  frame_t e = v;
  // Tells whether the end mode yields a firm stop. It is false for the loop modes and when the
  // selection or marker asked for is missing; e then stays at the list's end.
  bool definite = true;
  switch (range.endMode) {
  case 0:
    e = range.end;
    break;
  case 1:
    e = length;
    break;
  case 2:
  case 3:
    definite = hasSelection;
    if (hasSelection)
      e = range.endMode == 2 ? selection.first : selection.last + 1;
    break;
  case 4:
    e = NextMarkerInRanges(m_ranges, markers, reference);
    definite = e >= 0;
    if (!definite)
      e = v;
    break;
  default:
    definite = false;
    break;
  }
  const frame_t stop = std::min(v, e + range.postRoll);

  // Outside playback the list is cut down to the frames wanted, and to nothing when the stop lies
  // before the start. For playback it keeps the frames around them, so a seek can still reach
  // those, and only the stop is marked.
  if (!forPlayback)
    m_ranges.Trim(g, std::max(stop, g));
  else if (definite)
    m_ranges.MarkFinal(stop);

  if (m_ranges.Count() > 0) {
    // Read again because the trim above may have moved the list's ends.
    const frame_t first = m_ranges.At(0).first;
    const frame_t lastEnd = m_ranges.At(m_ranges.Count() - 1).second;
    auto loop = [&](frame_t a, frame_t b) {
      // Clipping to the list can leave a loop empty or reversed; such a loop is dropped.
      if (a < b)
        m_ranges.InsertLoop(a, b, range.loopCount);
    };
    switch (range.endMode) {
    case 5:
      loop(first, lastEnd);
      break;
    case 6:
      if (hasSelection)
        loop(std::max(selection.first, t), std::min(selection.last, lastEnd));
      else
        loop(first, lastEnd);
      break;
    case 7:
      // Each marker loop is clipped to the list: a loop of 500 to 999 in a list ending at 800
      // repeats 500 to 800.
      if (markers)
        for (const TFrameRange& l : markers->Loops())
          loop(std::max(l.first, t), std::min(l.last + 1, lastEnd));
      break;
    case 8:
      loop(range.start, range.end);
      break;
    case 9:
      loop(g, stop);
      break;
    default:
      break;
    }
  }

  frame_t target = g;
  bool preferEarlier = false;
  // The seek rule matters for playback only; otherwise the position goes to the start found above.
  if (forPlayback) {
    switch (seekRule) {
    case kSeekGiven:
      target = std::max<frame_t>(seekPosition, 0);
      break;
    case kSeekKeep:
      target = kept;
      break;
    case kSeekAlternative:
      target = alternativePosition;
      break;
    default:
      break;
    }
    preferEarlier = range.skipMode == 0;
  }
  *sought = m_ranges.Seek(target, preferEarlier, resetCounters);
}

// Counts the frames that would play from start to end, or answers -1 when loops and skips bring
// them over the limit. Without either option the length is a plain subtraction.
frame_t TSampleCollector::MeasurePlayLength(frame_t start, frame_t end, bool loopMarkers, bool skipExclusions,
                                            frame_t limit)
{
  if (!loopMarkers && !skipExclusions) {
    QMutexLocker lock(m_ranges.GetMutex());
    m_ranges.Clear();
    m_ranges.AddRange(start, end);
    m_ranges.Seek(start, true, true);
    return end - start;
  }
  TPlayRange range;
  range.startMode = 0;
  range.endMode = loopMarkers ? 7 : 0;
  range.skipMode = skipExclusions ? 2 : 0;
  range.loopCount = TPlayRange::kEndlessLoops;
  range.start = start;
  range.end = end;
  range.overridePosition = 0;
  // Not for playback, so that the list is trimmed to the measured span instead of merely getting a
  // stop mark.
  SetPlayRanges(range, start, start, start, false, kSeekStart, true, false);

  m_ranges.ResetDelivery();
  frame_t sum = 0;
  // Stops as soon as the limit is passed: endless loops never end by themselves.
  while (sum <= limit) {
    const int k = m_ranges.NextChunk(kMeasureChunk, nullptr, nullptr);
    if (k == 0)
      break;
    sum += k;
  }
  // Counting has used up the list like a real delivery, so it is reset and sought back to the
  // start for whoever reads next.
  m_ranges.ResetDelivery();
  {
    QMutexLocker lock(m_ranges.GetMutex());
    m_ranges.Seek(start, true, true);
  }
  // A length equal to the limit is still answered: the loop then asks for one more chunk, and only
  // a non-empty one takes the sum over.
  return sum > limit ? -1 : sum;
}
