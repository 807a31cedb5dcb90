/*
 * Runs three selection commands by checking that there is something to work on and then handing
 * frame ranges to TWaveSegmentEdits. The edits run inside ResultOf, so a failure comes back as a
 * TStatus. Cropping is built from two deletions under one undo scope; the other two commands are a
 * single segment edit each.
 */
#include "model/document/WaveSelectionEdits.h"

#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSegmentEdits.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveEditSupport.h"

#include <QCoreApplication>

TStatus CropToSelection(TWave* document, int editMode)
{
  if (!document || !document->HasSelection() || document->IsBeingProcessed())
    return TError{};
  const quint64 channels = document->GetEditChannels();
  if (editMode == 1) {
    if (channels != 3)
      return MidSideSingleChannelRefusal();
    editMode = 0;
  }
  const QString name = QCoreApplication::translate("TWave", "Crop");
  return ResultOf(QString(), [&]() -> TStatus {
    // The scope opens before the first deletion and is committed only after both, so one step
    // covers them; an early return leaves it uncommitted.
    TWaveUndoScope scope(*document, TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart, name);
    const frame_t start = document->GetSelectionStart(), end = document->GetSelectionEnd();
    const frame_t length = document->GetLength();
    // The tail goes first, because removing the head would shift it. With 1000 frames and
    // selection 200..499, 500..999 is deleted, then 0..199, leaving 300 frames.
    if (end < length - 1)
      if (TStatus deleted =
              TWaveSegmentEdits::DeleteRange(*document, channels, end + 1, length - 1, editMode, false);
          !deleted)
        return deleted;
    if (start > 0)
      if (TStatus deleted =
              TWaveSegmentEdits::DeleteRange(*document, channels, 0, start - 1, editMode, false);
          !deleted)
        return deleted;
    document->SetCursor(channels, 0, false, true);
    scope.Commit();
    document->SaveUndoMementosWithAnyName();
    return {};
  });
}

TStatus DeleteWaveSelection(TWave* document, int editMode)
{
  if (!document || !document->HasSelection())
    return TError{};
  return ResultOf(QString(), [&] {
    return TWaveSegmentEdits::DeleteRange(*document, document->GetEditChannels(),
                                          document->GetSelectionStart(), document->GetSelectionEnd(),
                                          editMode, true);
  });
}

TStatus SwapStereoChannelsOfSelection(TWave* document)
{
  if (!document)
    return TError{};
  bool wholeFile = false;
  const TFrameRange range = document->GetProcessRange(wholeFile);
  // A range whose last frame precedes its first, such as 1..0, is empty and ends the command here.
  if (range.last < range.first)
    return TError{};
  return ResultOf(QString(), [&] {
    return TWaveSegmentEdits::SwapStereoChannels(*document, range.first, range.last, true);
  });
}
