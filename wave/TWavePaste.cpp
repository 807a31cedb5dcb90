// Inserting or overwriting audio of one document into another.
#include "audio/core/EMarkerType.h"
#include "audio/core/TMarker.h"
#include "audio/core/TProcessingGuard.h"
#include "platform/zid/TMessageBox.h"
#include "wave/TWave.h"
#include "wave/TWaveUndoMemento.h"
#include "wave/TWaveUndoScope.h"
#include "wave/WaveEditSupport.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <bit>
#include <memory>

namespace {
// Applies when the display type is not 0, the document has exactly channels 0 and 1, and just one
// of them is targeted. Target mask 1 or 2 is refused, while 3 passes because both channels change
// together.
bool RefusedInMidSide(const TWave& target, quint64 targetChannels)
{
  return GetWaveDisplayType(target) != 0 && target.GetChannelMask() == 3 &&
         std::popcount(targetChannels & 3) == 1;
}

// The notice goes out last, so that its receivers find validated markers with rebuilt ranges.
void MarkMarkersEdited(TWave& target)
{
  TMarkerSequence& markers = *target.GetMarkerSequence();
  markers.Validate(&target, true);
  markers.RebuildRanges();
  markers.UpdateModifiedFlag(&target);
  target.MarkersChanged(-1);
}
} // namespace

// A false result comes only from the two checks at the top, before anything has changed. Later
// failures leave as exceptions.
bool TWave::PasteAudio(TWave& target, frame_t position, quint64 targetChannels, int flags, TWave& source,
                       frame_t sourceFirst, frame_t sourceLast, quint64 sourceChannels, bool notify,
                       bool selectAfter, bool recordUndo, bool checkBusy, const QString& operationName)
{
  if (checkBusy && !target.CanBeProcessed(true))
    return false;
  if (RefusedInMidSide(target, targetChannels)) {
    AutoCloseMessage_Info(
        QCoreApplication::translate("TWave", "It is not allowed to paste audio in a Mid or Side channel."),
        2000);
    return false;
  }

  TProcessingGuard guard(&target);
  QMutexLocker targetLock(target.GetMutex());
  sourceChannels &= source.GetChannelMask();
  // Overwriting moves no later audio, so it implies keeping the markers. The undo step then covers
  // the audio alone, and sourceMarkers stays null, which skips the marker merge below.
  const bool keepMarkers = flags & (kPasteOverwrite | kPasteKeepMarkers);
  const quint32 parts = keepMarkers ? TWaveUndoMemento::kAudioPart
                                    : TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart;
  TWaveUndoScope scope(target, parts, operationName, 0, false, recordUndo);
  try {
    if (flags & kPasteAtEnd)
      position = target.GetLength();
    else if (flags & kPasteAtStart)
      position = 0;
    const bool replaceSelection = (flags & kPasteReplaceSelection) && target.HasSelection();
    const frame_t removed = replaceSelection ? target.GetSelectionLength() : 0;
    // Both ends are inclusive: 100 to 149 is 50 frames.
    const frame_t sourceLength = sourceLast - sourceFirst + 1;

    // Everything of the source is taken before the target changes: the two
    // may be one document.
    std::unique_ptr<TVirtualAudioFile> left, right;
    std::unique_ptr<TMarkerSequence> sourceMarkers;
    {
      QMutexLocker sourceLock(source.GetMutex());
      if (sourceChannels & 1)
        left.reset(source.m_channels[0].CopyRange(sourceFirst, sourceLast));
      if ((sourceChannels & 2) && source.m_channels.size() > 1)
        right.reset(source.m_channels[1].CopyRange(sourceFirst, sourceLast));
      if (!keepMarkers)
        sourceMarkers = std::make_unique<TMarkerSequence>(source.m_markers);
    }
    // If only one source channel was copied, it serves every target channel, so a mono source
    // fills both sides of a stereo target.
    const TVirtualAudioFile* forLeft = left ? left.get() : right.get();
    const TVirtualAudioFile* forOthers = right ? right.get() : left.get();

    quint64 pasted = 0;
    const quint64 selected = target.GetEditChannelMask();
    for (int i = 0; i < target.GetChannelCount(); ++i) {
      const quint64 bit = quint64(1) << i;
      if (!(targetChannels & bit))
        continue;
      TVirtualWave& channel = target.m_channels[size_t(i)];
      // Only channels that are both targeted and selected lose the selected range. The insert
      // position then becomes the start of the selection, whatever the caller or the flags chose.
      if (replaceSelection && (selected & bit)) {
        channel.RemoveRange(target.GetSelectionStart(), target.GetSelectionEnd());
        position = target.GetSelectionStart();
      }
      const TVirtualAudioFile* piece = i == 0 ? forLeft : forOthers;
      if (piece) {
        if (flags & kPasteOverwrite)
          channel.OverwriteWithCopy(*piece, position);
        else
          channel.InsertCopy(piece, position);
      }
      pasted |= bit;
    }
    left.reset();
    right.reset();
    // Editing only some of the channels can leave them with different lengths, so they are matched
    // before markers move and views are told.
    target.MatchChannelLengths(true, true);

    if (sourceMarkers) {
      TMarkerSequence& markers = target.m_markers;
      if (!markers.IsEmpty()) {
        // Markers move by the net change: 50 frames pasted over a selection of 20 shift them by
        // 30, and 10 pasted over 20 shift them by -10.
        markers.ShiftAfter(position, sourceLength - removed);
        MarkMarkersEdited(target);
      }
      if (!(flags & kPasteNoSourceMarkers)) {
        markers.ReplaceRangeFrom(*sourceMarkers, sourceFirst, position, sourceLength);
        MarkMarkersEdited(target);
      }
    }
    // A paste at the very start gets no marker.
    if ((flags & kPasteAddMarker) && position != 0) {
      target.m_markers.InsertSorted(
          std::make_unique<TMarker>(QString(), QString(), position, kMarkerTemporary));
      MarkMarkersEdited(target);
    }

    if (notify) {
      // The selection end is inclusive too: source 100 to 149 pasted at 1000 selects 1000 to 1049.
      if (selectAfter)
        target.SetSelection(position, position + sourceLast - sourceFirst, pasted, false, true);
      target.NotifyViewsAfterEdit(true);
    }
    // Committing comes last, so an exception from any step above leaves the undo scope
    // uncommitted.
    scope.Commit();
  } catch (...) {
    // The scope lies outside the try block and is still alive here, so the lengths are matched
    // before its destructor runs.
    target.MatchChannelLengths(false, false);
    throw;
  }
  return true;
}
