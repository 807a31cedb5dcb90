// Inserting or overwriting audio of one document into another.
#include "model/document/TWavePaste.h"
#include "foundation/core/OnThrow.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TWave.h"
#include "model/document/TWavePlaybackNotices.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveCreation.h"
#include "model/document/WaveEditSupport.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>
#include <bit>
#include <memory>

namespace {
bool RefusedInMidSide(const TWave& target, quint64 targetChannels)
{
  return target.ViewRequests().ViewShowsMidSide(target.GetCurrentView()) && target.GetChannelMask() == 3 &&
         std::popcount(targetChannels & 3) == 1;
}

void MarkMarkersEdited(TWave& target)
{
  TMarkerSequence& markers = *target.GetMarkerSequence();
  markers.Validate(&target, true);
  markers.RebuildRanges();
  markers.UpdateModifiedFlag(&target);
  target.MarkersChanged(-1);
}
// After the first of several copies, further steps of the name are not
// recorded, so that one undo takes back every copy; recording of every name
// resumes when the copies are done.
class TRecordFirstCopyOnly
{
public:
  TRecordFirstCopyOnly(TWave& target, const QString& name) : m_target(target), m_name(name) {}
  ~TRecordFirstCopyOnly()
  {
    if (m_suspended)
      m_target.SaveUndoMementosWithAnyName();
  }
  void FirstCopyDone()
  {
    if (m_target.IsUndoEnabledFor(m_name)) {
      m_target.DoNotSaveUndoMementosWithName(m_name);
      m_suspended = true;
    }
  }

private:
  TWave& m_target;
  QString m_name;
  bool m_suspended = false;
};

// Only the first copy records a step, and with it tells playback of the
// change: once every copy is placed, playback drops what it buffered.
class TFlushPlaybackWhenDone
{
public:
  explicit TFlushPlaybackWhenDone(TWave& target) : m_target(target) {}
  ~TFlushPlaybackWhenDone() { emit TWavePlaybackNotices::Instance().SignalAudioChanged(&m_target); }

private:
  TWave& m_target;
};
} // namespace

TStatus TWavePaste::PasteAudio(TWave& target, frame_t position, quint64 targetChannels, int flags,
                               const TWave& source, frame_t sourceFirst, frame_t sourceLast,
                               quint64 sourceChannels, bool notify, bool selectAfter, bool recordUndo,
                               bool checkBusy, const QString& operationName)
{
  if (checkBusy)
    if (TStatus free = target.CanBeProcessed(); !free)
      return free;
  if (RefusedInMidSide(target, targetChannels))
    return TError{
        QCoreApplication::translate("TWave", "It is not allowed to paste audio in a Mid or Side channel.")};

  TProcessingGuard guard(&target);
  QMutexLocker targetLock(target.GetMutex());
  sourceChannels &= source.GetChannelMask();
  const bool keepMarkers = flags & (kPasteOverwrite | kPasteKeepMarkers);
  // The paste marker is an edit of the markers too: without them in the step,
  // undo would leave it behind.
  const quint32 parts = keepMarkers && !(flags & kPasteAddMarker)
                            ? TWaveUndoMemento::kAudioPart
                            : TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart;
  TWaveUndoScope scope(target, parts, operationName, 0, false, recordUndo);
  const auto undo = OnThrow([&] { target.MatchChannelLengths(false, false); });
  if (flags & kPasteAtEnd)
    position = target.GetLength();
  else if (flags & kPasteAtStart)
    position = 0;
  const bool replaceSelection = (flags & kPasteReplaceSelection) && target.HasSelection();
  const frame_t removed = replaceSelection ? target.GetSelectionLength() : 0;
  const frame_t sourceLength = sourceLast - sourceFirst + 1;

  // Everything of the source is taken before the target changes: the two
  // may be one document.
  // One piece per chosen source channel, in channel order.
  std::vector<std::unique_ptr<TVirtualAudioFile>> pieces;
  std::unique_ptr<TMarkerSequence> sourceMarkers;
  {
    QMutexLocker sourceLock(source.GetMutex());
    for (size_t c = 0; c < source.Channels().size() && c < 64; ++c)
      if (sourceChannels & (quint64(1) << c))
        pieces.emplace_back(source.Channels()[c].CopyRange(sourceFirst, sourceLast));
    if (!keepMarkers)
      sourceMarkers = std::make_unique<TMarkerSequence>(source.WaveMarkers());
  }

  quint64 pasted = 0;
  const quint64 selected = target.GetSelectedChannels();
  for (int i = 0; i < target.GetChannelCount(); ++i) {
    const quint64 bit = quint64(1) << i;
    if (!(targetChannels & bit))
      continue;
    TVirtualWave& channel = target.Channels()[size_t(i)];
    if (replaceSelection && (selected & bit)) {
      channel.RemoveRange(target.GetSelectionStart(), target.GetSelectionEnd());
      position = target.GetSelectionStart();
    }
    // Channel i takes the source's channel i; a narrower source gives its
    // last channel to the channels beyond it (a mono source feeds all).
    if (!pieces.empty()) {
      const TVirtualAudioFile& piece = *pieces[std::min(size_t(i), pieces.size() - 1)];
      if (flags & kPasteOverwrite)
        channel.OverwriteWithCopy(piece, position);
      else
        channel.InsertCopy(&piece, position);
    }
    pasted |= bit;
  }
  pieces.clear();
  target.MatchChannelLengths(true, true);

  if (sourceMarkers) {
    TMarkerSequence& markers = target.WaveMarkers();
    if (!markers.IsEmpty()) {
      markers.ShiftAfter(position, sourceLength - removed);
      MarkMarkersEdited(target);
    }
    if (!(flags & kPasteNoSourceMarkers)) {
      markers.ReplaceRangeFrom(*sourceMarkers, sourceFirst, position, sourceLength);
      MarkMarkersEdited(target);
    }
  }
  if ((flags & kPasteAddMarker) && position != 0) {
    target.WaveMarkers().InsertSorted(
        std::make_unique<TMarker>(QString(), QString(), position, kMarkerTemporary));
    MarkMarkersEdited(target);
  }

  if (notify) {
    if (selectAfter)
      target.SetSelection(position, position + sourceLast - sourceFirst, pasted, false, true);
    target.NotifyViewsAfterEdit(true);
  }
  scope.Commit();
  return {};
}

namespace {
// The channels a paste takes from the source: for mono and stereo the
// preferred ones, beyond that every channel (each to its own target channel).
quint64 ChannelBits(const TWave& document)
{
  const int count = document.GetChannelCount();
  if (count > 2)
    return count >= 64 ? ~quint64(0) : (quint64(1) << count) - 1;
  return document.PreferredChannelMask(0) | document.PreferredChannelMask(1);
}
} // namespace

TStatus TWavePaste::PasteMultipleCopies(TWave& target, int flags, int count, bool askSampleRate)
{
  if (TStatus free = target.CanBeProcessed(); !free)
    return free;
  const TWave* clipboard = AudioClipboardDocument();
  if (!clipboard || clipboard->GetLength() == 0)
    return TError{};
  if (!ConfirmPasteSampleRate(target, *clipboard, askSampleRate))
    return TError::Cancelled();
  count = std::max(count, 1);
  TProcessingGuard guard(&target);
  QMutexLocker lock(target.GetMutex());

  frame_t position;
  quint64 channels;
  if (!(flags & (kPasteAtEnd | kPasteAtStart))) {
    if (target.HasSelection()) {
      // Pasting over a selection replaces it.
      position = target.GetSelectionStart();
      channels = target.GetEditChannels();
      flags = (flags & ~(kPasteReplaceSelection | kPasteOverwrite)) | kPasteReplaceSelection;
    } else {
      position = target.GetCursor();
      channels = target.GetSelectedChannels();
    }
  } else {
    channels = target.GetChannelCount() == 1 ? 1 : target.GetSelectedChannels();
    position = (flags & kPasteAtEnd) ? target.GetLength() : 0;
  }

  const QString name = QCoreApplication::translate("TWave", "Paste Multiple Copies");
  const frame_t length = clipboard->GetLength();
  const quint64 sourceChannels = ChannelBits(*clipboard);
  TFlushPlaybackWhenDone flush(target);
  const auto undo = OnThrow([&] { target.MatchChannelLengths(false, false); });
  TRecordFirstCopyOnly recording(target, name);
  for (int i = 0; i < count; ++i) {
    // A refusal (one channel of the Mid/Side display) holds for every copy.
    if (TStatus pasted = PasteAudio(target, position + i * length, channels, flags, *clipboard, 0, length - 1,
                                    sourceChannels, count == 1, true, true, false, name);
        !pasted)
      return pasted;
    if (i == 0 && count > 1) {
      recording.FirstCopyDone();
      target.ClearSelection();
      flags &= ~kPasteReplaceSelection;
    }
  }
  if (count > 1) {
    target.SetSelection(position, position + length * count - 1, channels, false, true);
    target.NotifyViewsAfterEdit(true);
  }
  return {};
}

TStatus TWavePaste::GenerateMultipleCopies(TWave& target, const TWave& source, frame_t first, frame_t last,
                                           frame_t position, int count)
{
  if (TStatus free = target.CanBeProcessed(); !free)
    return free;
  count = std::max(count, 1);
  TProcessingGuard guard(&target);
  QMutexLocker lock(target.GetMutex());
  const QString name = QCoreApplication::translate("TWave", "Generate multiple copies");
  const quint64 channels = target.GetEditChannels();
  const quint64 sourceChannels = ChannelBits(source);
  const frame_t length = last - first + 1;
  // Copies of the target's own audio are taken from the range as it stood.
  std::unique_ptr<TWave> frozen;
  const TWave* from = &source;
  if (&source == &target && count > 1) {
    frozen.reset(NewWaveFromRange(target, QString(), false, first, last,
                                  TWave::kCopyAllChannels | TWave::kCopyGivenRange, 0));
    from = frozen.get();
    first = 0;
    last = length - 1;
  }
  TFlushPlaybackWhenDone flush(target);
  TRecordFirstCopyOnly recording(target, name);
  for (int i = 0; i < count; ++i) {
    if (TStatus pasted = PasteAudio(target, position + i * length, channels, kPasteNoSourceMarkers, *from,
                                    first, last, sourceChannels, count == 1, true, true, false, name);
        !pasted)
      return pasted;
    if (i == 0 && count > 1) {
      recording.FirstCopyDone();
      target.ClearSelection();
    }
  }
  if (count > 1) {
    target.SetSelection(position, position - 1 + length * count, channels, false, true);
    target.NotifyViewsAfterEdit(true);
  }
  return {};
}
