// Deleting, silencing, inserting silence, swapping, moving and pushing
// ranges: edits of the channels' segment lists that read and write no
// audio.
#include "model/document/TWaveSegmentEdits.h"
#include "foundation/core/OnThrow.h"
#include "model/audio/TMarker.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveEditSupport.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <memory>
#include <vector>

namespace {

quint64 AllChannels(const TWave& document)
{
  const int count = document.GetChannelCount();
  return count >= 64 ? ~quint64(0) : (quint64(1) << count) - 1;
}

bool HasChannel(quint64 mask, size_t channel)
{
  return channel < 64 && (mask & (quint64(1) << channel)) != 0;
}

// The frame every segment edit shares: the busy check, the processing guard,
// the document mutex and one undo step around the work. A failure matches
// the channel lengths again and leaves it to the uncommitted step to put the
// document back before it is thrown on.
template <typename TWork>
TStatus RunSegmentEdit(TWave& document, const QString& name, quint32 parts, bool recordUndo, TWork work)
{
  if (TStatus free = document.CanBeProcessed(); !free)
    return free;
  TProcessingGuard guard(&document);
  QMutexLocker lock(document.GetMutex());
  TWaveUndoScope scope(document, parts, name, 0, false, recordUndo);
  const auto undo = OnThrow([&] { document.MatchChannelLengths(false, false); });
  work();
  document.NotifyViewsAfterEdit(true);
  scope.Commit();
  return {};
}

// After an edit of every channel: the marker ranges, the repair against the
// new length and the modified state.
void MarkersFollowEdit(TWave& document, quint64 channels)
{
  TMarkerSequence& markers = *document.GetMarkerSequence();
  if (markers.IsEmpty() || channels != AllChannels(document))
    return;
  markers.RebuildRanges();
  markers.Validate(&document, true);
  markers.SetModified(true);
  markers.UpdateModifiedFlag(&document);
  document.MarkersChanged(-1);
}

} // namespace

TStatus TWaveSegmentEdits::DeleteRange(TWave& document, quint64 channels, frame_t start, frame_t end,
                                       int editMode, bool recordUndo)
{
  channels &= AllChannels(document);
  if (editMode == 1 && channels != 3)
    return MidSideSingleChannelRefusal();
  return RunSegmentEdit(document, QCoreApplication::translate("TWave", "Delete"),
                        TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart, recordUndo, [&] {
                          std::vector<TVirtualWave>& audio = document.Channels().EditChannels();
                          for (size_t c = 0; c < audio.size(); ++c)
                            if (HasChannel(channels, c))
                              audio[c].RemoveRange(start, end);
                          document.MatchChannelLengths(true, true);
                          if (!document.WaveMarkers().IsEmpty() && channels == AllChannels(document))
                            document.WaveMarkers().RemoveRange(start, end + 1);
                          MarkersFollowEdit(document, channels);
                          document.ClearSelection(false, true);
                          if (!document.IsBeingPlayed())
                            document.SetCursor(channels, start, false, true);
                        });
}

TStatus TWaveSegmentEdits::Silence(TWave& document, quint64 channels, frame_t start, frame_t end,
                                   bool recordUndo)
{
  channels &= AllChannels(document);
  //: Muting audio
  return RunSegmentEdit(document, QCoreApplication::translate("TWave", "Silence"),
                        TWaveUndoMemento::kAudioPart, recordUndo, [&] {
                          std::vector<TVirtualWave>& audio = document.Channels().EditChannels();
                          for (size_t c = 0; c < audio.size(); ++c)
                            if (HasChannel(channels, c))
                              audio[c].ReplaceWithSilence(start, end);
                          // The silence is the range's audio now: it stays,
                          // also at the end of the file.
                          document.MatchChannelLengths(true, false);
                        });
}

TStatus TWaveSegmentEdits::InsertSilence(TWave& document, quint64 channels, frame_t start, frame_t end,
                                         bool recordUndo, bool keepLengths, const TMarker* markerNotToMove)
{
  channels &= AllChannels(document);
  const frame_t length = end - start + 1;
  if (length <= 0)
    return TError{};
  return RunSegmentEdit(document, QCoreApplication::translate("TWave", "Insert silence"),
                        TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart, recordUndo, [&] {
                          std::vector<TVirtualWave>& audio = document.Channels().EditChannels();
                          for (size_t c = 0; c < audio.size(); ++c)
                            if (HasChannel(channels, c))
                              audio[c].InsertSilence(start, length);
                          // Inserted silence is wanted audio: it is never
                          // dropped as a silent end.
                          if (!keepLengths)
                            document.MatchChannelLengths(true, false);
                          if (!document.WaveMarkers().IsEmpty() && channels == AllChannels(document))
                            document.WaveMarkers().ShiftAfter(start, length, markerNotToMove);
                          MarkersFollowEdit(document, channels);
                        });
}

TStatus TWaveSegmentEdits::SwapStereoChannels(TWave& document, frame_t start, frame_t end, bool recordUndo)
{
  if (document.GetChannelMask() != 3 || end < start)
    return TError{};
  return RunSegmentEdit(document, QCoreApplication::translate("TWave", "Swap stereo channels"),
                        TWaveUndoMemento::kAudioPart, recordUndo, [&] {
                          std::vector<TVirtualWave>& audio = document.Channels().EditChannels();
                          std::unique_ptr<TVirtualAudioFile> left(audio[0].CopyRange(start, end));
                          std::unique_ptr<TVirtualAudioFile> right(audio[1].CopyRange(start, end));
                          audio[0].Overwrite(right.release(), start);
                          audio[1].Overwrite(left.release(), start);
                          document.SetSelection(start, end, 3, true, true);
                        });
}

TStatus TWaveSegmentEdits::MoveRange(TWave& document, quint64 destinationChannels, frame_t destination,
                                     quint64 sourceChannels, frame_t sourceStart, frame_t sourceEnd,
                                     bool recordUndo)
{
  const quint64 all = AllChannels(document);
  sourceChannels &= all;
  destinationChannels &= all;
  if (sourceEnd < sourceStart || !sourceChannels)
    return TError{};
  //: as verb
  return RunSegmentEdit(
      document, QCoreApplication::translate("TWave", "Move"),
      TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart, recordUndo, [&] {
        std::vector<TVirtualWave>& audio = document.Channels().EditChannels();
        std::vector<std::unique_ptr<TVirtualAudioFile>> pieces(audio.size());
        const TVirtualAudioFile* firstPiece = nullptr;
        for (size_t c = 0; c < audio.size(); ++c)
          if (HasChannel(sourceChannels, c)) {
            pieces[c].reset(audio[c].CutRange(sourceStart, sourceEnd));
            if (!firstPiece)
              firstPiece = pieces[c].get();
          }
        // A destination channel without a piece of its own takes the first.
        for (size_t c = 0; c < audio.size(); ++c)
          if (HasChannel(destinationChannels, c))
            audio[c].InsertCopy(pieces[c] ? pieces[c].get() : firstPiece, destination);
        pieces.clear();
        document.MatchChannelLengths(true, false);
        if (!document.WaveMarkers().IsEmpty() && sourceChannels == all && destinationChannels == all)
          document.WaveMarkers().MoveRange(sourceStart, sourceEnd + 1, destination);
        MarkersFollowEdit(document, sourceChannels == destinationChannels ? sourceChannels : 0);
        document.SetSelection(destination, destination + sourceEnd - sourceStart, destinationChannels, true,
                              true);
      });
}

TStatus TWaveSegmentEdits::PushRange(TWave& document, quint64 channels, frame_t destination,
                                     frame_t sourceStart, frame_t sourceEnd, bool recordUndo)
{
  channels &= AllChannels(document);
  if (sourceEnd < sourceStart || !channels)
    return TError{};
  return RunSegmentEdit(
      document, QCoreApplication::translate("TWave", "Push"), TWaveUndoMemento::kAudioPart, recordUndo, [&] {
        std::vector<TVirtualWave>& audio = document.Channels().EditChannels();
        for (size_t c = 0; c < audio.size(); ++c)
          if (HasChannel(channels, c))
            audio[c].MoveRange(sourceStart, sourceEnd, destination);
        document.MatchChannelLengths(true, false);
        document.SetSelection(destination, destination + sourceEnd - sourceStart, channels, true, true);
      });
}
