// Copying and cutting into the edit clipboard.
#include "model/document/TWaveClipboard.h"
#include "foundation/core/OnThrow.h"
#include "framework/runtime/TAppNotices.h"
#include "model/audio/TAudioRegion.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/AudioClipboard.h"
#include "model/document/TAudioClipboardRecord.h"
#include "model/document/TWave.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveCreation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>

#include <bit>
#include <memory>

namespace {

// The clipboard's own sample format: 32-bit float.
constexpr qint32 kClipboardFormatCode = 0x20105;

void AnnounceStaleCopyForOtherPrograms()
{
  emit TAudioClipboardRecord::Instance().SignalCopyForOtherProgramsStale();
}

void AnnounceClipboardChange()
{
  emit TAppNotices::Instance().SignalUpdatedAudioClipboard();
}

quint64 AllChannels(const TWave& document)
{
  const int count = document.GetChannelCount();
  // Shifting a 64-bit value by 64 is undefined, so 64 or more channels take the full mask. Two
  // channels give (1 << 2) - 1 = 3.
  return count >= 64 ? ~quint64(0) : (quint64(1) << count) - 1;
}

} // namespace

std::unique_ptr<TWave> TWaveClipboard::NewClipboardDocument(TWave& source, frame_t first, frame_t last,
                                                            bool toStereo)
{
  std::unique_ptr<TWave> made(NewWaveFromRange(source, QCoreApplication::translate("QFile", "Clipboard"),
                                               toStereo, first, last,
                                               TWave::kCopyAllChannels | TWave::kCopyGivenRange, 0));
  made->MarkAsClipboardDocument();
  made->AddToMenuHistory(false);
  made->SetChangedStatus(false);
  made->SetFormatCode(kClipboardFormatCode);
  return made;
}

void TWaveClipboard::CopyToAudioClipboard(TWave& document, frame_t first, frame_t last, quint64 channels,
                                          bool updateRecord)
{
  AnnounceStaleCopyForOtherPrograms();
  // Bits beyond the document's channels go first, so that the count below is of real channels: a
  // full mask on a stereo file becomes 3, which needs two.
  channels &= AllChannels(document);
  if (document.HasUserFileName()) {
    const TFileName& file = document.GetFileName();
    const bool wholeFile = first == 0 && last == document.GetLength() - 1;
    const TAudioRegion region(QFileInfo(file.qString()).fileName(), {first, last}, wholeFile, -1,
                              qint64(channels));
    emit TAudioClipboardRecord::Instance().SignalCopiedFromFile(file, region);
  }

  // A clipboard keeps the channel count it was made with; one too narrow for
  // this copy would lose channels, so a new one is made.
  TWave* clipboard = AudioClipboardDocument();
  // Mask 5 (channels 0 and 2) needs two channels, so a mono clipboard is replaced while a stereo
  // or wider one is reused.
  if (clipboard && clipboard->GetChannelCount() < std::popcount(channels))
    clipboard = nullptr;
  {
    // Asks for the clipboard again instead of using the pointer above: that may point to the new
    // document, which is declared later and so already deleted when this runs on a throw.
    const auto undo = OnThrow([&] {
      if (TWave* existing = AudioClipboardDocument())
        existing->MatchChannelLengths(false, true);
    });
    std::unique_ptr<TWave> made;
    if (!clipboard) {
      made = NewClipboardDocument(document, first, last, false);
      clipboard = made.get();
    }
    {
      QMutexLocker lock(clipboard->GetMutex());
      QMutexLocker sourceLock(document.GetMutex());
      // Channel by channel: the clipboard keeps its channel count.
      std::vector<TVirtualWave>& target = clipboard->Channels().EditChannels();
      // The copied channels are packed from channel 0 on, the rest left empty.
      size_t next = 0;
      // With mask 5, channel 0 goes to target 0 and channel 2 to target 1. The limit of 64 keeps
      // the shift within the mask.
      for (size_t c = 0; c < document.Channels().size() && c < 64 && next < target.size(); ++c)
        if (channels & (quint64(1) << c)) {
          // None for an empty range (an empty document).
          if (TVirtualAudioFile* copied = document.Channels().Read()[c].CopyRange(first, last))
            target[next++].TakeFrom(copied);
          else
            target[next++].Clear();
        }
      // A reused clipboard may be wider than this copy; without this its extra channels would keep
      // the audio of the previous one.
      for (; next < target.size(); ++next)
        target[next].Clear();
      clipboard->SetSampleRate(document.GetSampleRate());
      clipboard->WaveMarkers() = TMarkerSequence(document.WaveMarkers(), first, last, 0);
    }
    // Installed once filled: an exception before this deletes the new document and leaves the
    // previous clipboard document in place.
    if (made)
      SetAudioClipboardDocument(made.release());
    clipboard->MatchChannelLengths(true, false);
    clipboard->NotifyViewsAfterEdit(true);
    if (updateRecord) {
      emit TAudioClipboardRecord::Instance().SignalRecorded(&document, first, last, qint64(channels));
    }
  }
  AnnounceClipboardChange();
}

bool TWaveClipboard::Copy(TWave& document)
{
  if (document.IsClipboardDocument())
    return false;
  TProcessingGuard guard(&document);
  AnnounceStaleCopyForOtherPrograms();
  // An empty document gives last = -1, a range CopyRange returns nothing for, so the clipboard's
  // channels end up empty.
  frame_t first = 0, last = document.GetLength() - 1;
  if (document.HasSelection()) {
    first = document.GetSelectionStart();
    last = document.GetSelectionEnd();
  }
  CopyToAudioClipboard(document, first, last, document.GetEditChannels(), true);
  return true;
}

// Without a selection this still copies the whole file but removes nothing. The document's mutex
// stays held and is locked again during the copy, so it must be a recursive one.
TStatus TWaveClipboard::Cut(TWave& document, bool recordUndo)
{
  if (document.IsClipboardDocument())
    return TError{};
  if (TStatus free = document.CanBeProcessed(); !free)
    return free;
  AnnounceStaleCopyForOtherPrograms();
  TProcessingGuard guard(&document);
  // Lock order: the document, then the clipboard.
  QMutexLocker lock(document.GetMutex());
  TWaveUndoScope scope(document, TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart,
                       QCoreApplication::translate("TWave", "Cut"), 0, false, recordUndo);
  {
    const auto undo = OnThrow([&] { document.MatchChannelLengths(false, true); });
    // Read up front, since the cursor is set to the old start after the selection is cleared.
    const quint64 channels = document.GetEditChannels();
    const bool selected = document.HasSelection();
    const frame_t start = document.GetSelectionStart(), end = document.GetSelectionEnd();
    Copy(document);
    // Asked for after the copy, which makes a new clipboard document when there is none or the old
    // one is too narrow.
    TWave* clipboard = AudioClipboardDocument();
    QMutexLocker clipboardLock(clipboard->GetMutex());
    if (selected) {
      // Channel by channel, so that the undo step notes only the removed
      // ranges: a list that may change shape would have the step keep a
      // copy of every channel's segments.
      std::vector<TVirtualWave>& audio = document.Channels().EditChannels();
      for (size_t c = 0; c < audio.size() && c < 64; ++c)
        if (channels & (quint64(1) << c))
          audio[c].RemoveRange(start, end);
      // Cutting 100 ... 199 from one of two channels of 1000 frames leaves 900 and 1000, so the
      // lengths are matched again.
      document.MatchChannelLengths(true, false);
      // With a channel left uncut, the audio the markers point at stays in place there, so they do
      // not move.
      if (!document.WaveMarkers().IsEmpty() && channels == AllChannels(document)) {
        // Later markers move back with the audio.
        document.WaveMarkers().RemoveRange(start, end + 1);
        document.WaveMarkers().Validate(&document, true);
        document.WaveMarkers().UpdateModifiedFlag(&document);
        document.MarkersChanged(-1);
      }
      document.ClearSelection(false, true);
      if (!document.IsBeingPlayed())
        document.SetCursor(channels, start, false, true);
    }
    clipboardLock.unlock();
    clipboard->NotifyViewsAfterEdit(true);
    document.NotifyViewsAfterEdit(true);
    // Replaces the record the copy made, which names a range of the document that the cut has
    // removed.
    emit TAudioClipboardRecord::Instance().SignalRecorded(clipboard, 0, clipboard->GetLength() - 1,
                                                          channels == AllChannels(document) ? 3 : 1);
    // Reached only when nothing threw, so a cut that failed midway is not committed.
    scope.Commit();
  }
  AnnounceClipboardChange();
  return {};
}
