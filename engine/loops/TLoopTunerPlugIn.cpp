/*
 * Turns an engine's numbered requests into reads, writes and marker moves on one audio document.
 * SetDocument picks the current loop, and HostRequest then works from the stored loop and marker
 * indices, so these must be found again with FindCurrentLoop when the markers or the cursor
 * change. Output requests share m_output and go in the order open, write, close. Loop ranges hold
 * an inclusive last frame while requests speak of an exclusive end, hence the many steps of one
 * between them.
 */
#include "engine/loops/TLoopTunerPlugIn.h"

#include "engine/processing/DocumentPlaybackStart.h"
#include "foundation/core/TResult.h"
#include "foundation/dsp/MidSide.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/TDocumentChannelReader.h"
#include "model/document/TWave.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"

#include <QCoreApplication>

#include <algorithm>

QString LoopEditingUndoName()
{
  return QCoreApplication::translate("Audio", "Loop editing");
}

TLoopTunerPlugIn::TLoopTunerPlugIn(ELoopToolOwner owner) : m_owner(owner) {}

TLoopTunerPlugIn::~TLoopTunerPlugIn() = default;

void TLoopTunerPlugIn::SetDocument(TWave* document, int displayType)
{
  m_document = document;
  m_displayType = displayType;
  FindCurrentLoop();
}

void TLoopTunerPlugIn::FindCurrentLoop()
{
  m_loopIndex = m_startMarker = m_endMarker = -1;
  if (!m_document)
    return;
  const TMarkerSequence& markers = *m_document->GetMarkerSequence();
  const auto& loops = markers.Loops();
  if (loops.empty())
    return;
  // A single loop is tested against its own first frame, so it is found wherever the cursor
  // stands. With several loops the cursor must lie inside one, otherwise the index stays -1.
  const frame_t position = loops.size() == 1 ? loops[0].first : m_document->GetCursor();
  for (size_t i = 0; i < loops.size(); ++i) {
    if (loops[i].first <= position && loops[i].last >= position) {
      m_loopIndex = static_cast<int>(i);
      if (loops[i].first >= 0) {
        m_startMarker = markers.IndexAt(loops[i].first, kMarkerLoopStart);
        // The end marker sits one frame after the loop's inclusive last frame.
        m_endMarker = markers.IndexAt(loops[i].last + 1, kMarkerLoopEnd);
      }
      break;
    }
  }
}

// The upper limit matters because loops can disappear after the index was stored; HostRequest
// relies on this check before it indexes the list.
bool TLoopTunerPlugIn::HasCurrentLoop() const
{
  return m_document && m_loopIndex >= 0 && m_loopIndex < m_document->GetMarkerSequence()->GetLoopCount();
}

qint64 TLoopTunerPlugIn::HostRequest(ELoopTunerRequest request, qintptr value)
{
  if (!m_document)
    return 0;
  TWave& wave = *m_document;
  const auto& loops = wave.GetMarkerSequence()->Loops();
  const bool loop = HasCurrentLoop();
  switch (request) {
  case ELoopTunerRequest::ltrFileLength:
    return wave.GetLength();
  case ELoopTunerRequest::ltrChannelCount:
    return wave.GetChannelCount();
  case ELoopTunerRequest::ltrSampleRate:
    return wave.GetSampleRate();
  case ELoopTunerRequest::ltrLoopStart:
    return loop ? loops[m_loopIndex].first : 0;
  case ELoopTunerRequest::ltrLoopEnd:
    return loop ? loops[m_loopIndex].last + 1 : 0;
  // The bounds are the room the loop has between its neighbours. With loops 100 to 199 and 300 to
  // 399 and the second one current, the lower bound is 200 and the upper bound is the file length.
  case ELoopTunerRequest::ltrLowerBound:
    return !loop || m_loopIndex == 0 ? 0 : loops[m_loopIndex - 1].last + 1;
  case ELoopTunerRequest::ltrUpperBound:
    return !loop                                              ? 0
           : m_loopIndex + 1 < static_cast<int>(loops.size()) ? loops[m_loopIndex + 1].first
                                                              : wave.GetLength();
  case ELoopTunerRequest::ltrLoopLength:
    return loop ? loops[m_loopIndex].last - loops[m_loopIndex].first + 1 : 0;
  case ELoopTunerRequest::ltrUnprocessed:
    // Before and after the Apply: a copy the other tool made meanwhile (its
    // display repaints while the progress lets events through) holds audio
    // this Apply has replaced.
    ReleaseOtherUnprocessedCopies(wave, m_owner);
    if (value == 1)
      RestoreUnprocessedAudio(wave, m_owner);
    else
      SetLoopToolStamp(wave, CurrentUndoStamp(wave));
    return 0;
  case ELoopTunerRequest::ltrReadAudio:
    return ReadAudio(*reinterpret_cast<const TLoopReadRequest*>(value));
  case ELoopTunerRequest::ltrOpenOutput: {
    const auto& output = *reinterpret_cast<const TLoopOutputRequest*>(value);
    if (output.count <= 0)
      return 0;
    // The request's end is exclusive and Open takes an inclusive last frame. No undo step is made
    // here, so the caller needs its own undo scope around the output.
    return m_output.Open(wave, wave.GetChannelMask(), output.first, output.end - 1, output.count, QString(),
                         false)
               ? 1
               : 0;
  }
  case ELoopTunerRequest::ltrWriteAudio: {
    const auto& write = *reinterpret_cast<const TLoopWriteRequest*>(value);
    return m_output.Write(write.buffers, static_cast<int>(write.count)) ? 1 : 0;
  }
  case ELoopTunerRequest::ltrCloseOutput: {
    if (!m_output.IsOpen())
      return 0;
    // A nonzero value asks for a commit, yet the answer is still 0 if an earlier write failed. The
    // views are notified either way.
    const bool done = m_output.Finish(value != 0).IsOk();
    wave.NotifyViewsAfterEdit(true);
    return done ? 1 : 0;
  }
  case ELoopTunerRequest::ltrSetLoopStart:
  case ELoopTunerRequest::ltrSetLoopEnd:
    if (!loop)
      return 0;
    return MoveLoopPoint(request == ELoopTunerRequest::ltrSetLoopStart, static_cast<frame_t>(value));
  case ELoopTunerRequest::ltrRefreshPlayback:
    UpdatePlayingDocumentRange(wave);
    return 0;
  case ELoopTunerRequest::ltrProgressBegin:
  case ELoopTunerRequest::ltrProgressReset:
  case ELoopTunerRequest::ltrProgressStep:
  case ELoopTunerRequest::ltrProgressMode:
  case ELoopTunerRequest::ltrProgressEnd:
    return HandleProgress(request, value);
  default:
    return 0;
  }
}

qint64 TLoopTunerPlugIn::ReadAudio(const TLoopReadRequest& read)
{
  TWave& source = read.fromUnprocessed ? GetUnprocessedCopy(*m_document, m_owner) : *m_document;
  const int channels = m_document->GetChannelCount();
  if (read.count <= 0)
    return 0;
  // A document that cannot be read answers -1.
  const TStatus done = ResultOf(QString(), [&] {
    // Frames before the file start are delivered as silence so that the block keeps its requested
    // length. With first -100 and count 882, 100 zeros are followed by 782 samples read from frame
    // 0.
    const frame_t from = std::max<frame_t>(read.first, 0);
    const frame_t skipped = from - read.first;
    for (int c = 0; c < channels; ++c) {
      float* out = read.buffers[c];
      std::fill(out, out + std::min<qint64>(skipped, read.count), 0.0f);
      // The block lies wholly before the file start, so nothing is left to read.
      if (skipped >= read.count)
        continue;
      TDocumentChannelReader reader(source, c);
      const float* samples = reader.Read(from, static_cast<int>(read.count - skipped));
      std::copy(samples, samples + (read.count - skipped), out + skipped);
    }
    // The transform needs both channels at once, so it runs only after the loop has filled them.
    if (m_displayType == 1 && channels == 2)
      StereoMidSideTransformInPlace(ActualMidSizeTransform(1, kMidSideInput), read.buffers[0],
                                    read.buffers[1], static_cast<int>(read.count));
  });
  return done ? read.count : -1;
}

// Moves one marker of the current loop, rebuilds the ranges and keeps the result only if the loop
// came out as intended. The position is the first frame for a start and the exclusive end for an
// end.
qint64 TLoopTunerPlugIn::MoveLoopPoint(bool start, frame_t position)
{
  TWave& wave = *m_document;
  TMarkerSequence& markers = *wave.GetMarkerSequence();
  const int markerIndex = start ? m_startMarker : m_endMarker;
  TMarker* marker = markers.At(markerIndex);
  if (!marker)
    return 0;
  TWaveUndoScope undo(wave, TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart,
                      LoopEditingUndoName(), kLoopEditingOperation, false, true, true);
  // Taken as a copy because RebuildRanges changes the list while the old bounds are still needed
  // for the comparison.
  const TFrameRange loop = markers.Loops()[m_loopIndex];
  const frame_t p = std::clamp<frame_t>(position, 0, wave.GetLength());
  frame_t target = 0;
  // A point too close to the other one is held at the minimum length instead of being refused. If
  // the minimum is 30, a loop ending at last frame 999 and asked to start at 990 starts at 970,
  // and one starting at 500 and asked to end at 510 ends at 530.
  if (start)
    target = loop.last - p + 1 >= kMinimumLoopLength ? p : loop.last - (kMinimumLoopLength - 1);
  else
    target = p - loop.first >= kMinimumLoopLength ? p : loop.first + kMinimumLoopLength;
  // The target turns negative when the loop's end is nearer to the file start than the minimum
  // length.
  if (loop.first > loop.last || loop.first < 0 || loop.last >= wave.GetLength() || target < 0)
    return 0;

  const frame_t old = marker->GetPosition();
  marker->SetPosition(target);
  markers.ResortMarker(marker);
  markers.RebuildRanges();
  bool accepted = false;
  const auto& loops = markers.Loops();
  if (m_loopIndex < static_cast<int>(loops.size())) {
    const TFrameRange& now = loops[m_loopIndex];
    const frame_t startAt = start ? target : loop.first;
    const frame_t endAt = start ? loop.last + 1 : target;
    // Passing another marker can change which ranges the markers form, so the same index must now
    // show exactly the intended bounds.
    accepted =
        now.first == startAt && now.last + 1 == endAt && now.last - now.first + 1 >= kMinimumLoopLength;
  }
  if (accepted) {
    markers.UpdateModifiedFlag(&wave);
  } else {
    // Undoes the move in the same order: position, sorting, then the ranges built from it.
    marker->SetPosition(old);
    markers.ResortMarker(marker);
    markers.RebuildRanges();
  }
  // The markers may have been resorted: find the loop's markers again.
  if (accepted) {
    const TFrameRange& now = markers.Loops()[m_loopIndex];
    m_startMarker = markers.IndexAt(now.first, kMarkerLoopStart);
    m_endMarker = markers.IndexAt(now.last + 1, kMarkerLoopEnd);
  }
  wave.EmitMarkerUpdate();
  if (!accepted)
    return 0;
  // False only when the markers stayed as they were: no undo step then.
  undo.Commit();
  // Also the answer when the position was limited, so the caller learns the real point only by
  // asking for it.
  return 1;
}
