#include "model/document/WaveSelectionEdits.h"

#include "foundation/core/TException.h"
#include "framework/appkit/TApplication.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/TWave.h"
#include "model/document/TWaveUndoMemento.h"
#include "model/document/TWaveUndoScope.h"
#include "model/document/WaveEditSupport.h"

#include <QCoreApplication>

bool CropToSelection(TWave* document, int editMode)
{
  if (!document || !document->HasSelection() || document->IsBeingProcessed())
    return false;
  const quint64 channels = document->GetEditChannels();
  if (editMode == 1) {
    if (channels != 3) {
      WarnMidSideSingleChannel();
      return false;
    }
    editMode = 0;
  }
  const QString name = QCoreApplication::translate("TWave", "Crop");
  try {
    TWaveUndoScope scope(*document, TWaveUndoMemento::kAudioPart | TWaveUndoMemento::kMarkerPart, name);
    const frame_t start = document->GetSelectionStart(), end = document->GetSelectionEnd();
    const frame_t length = document->GetLength();
    if (end < length - 1)
      TWave::DeleteRange(*document, channels, end + 1, length - 1, editMode, false);
    if (start > 0)
      TWave::DeleteRange(*document, channels, 0, start - 1, editMode, false);
    document->SetCursor(channels, 0, false, true);
    scope.Commit();
    document->SaveUndoMementosWithAnyName();
  } catch (const TException& error) {
    TApplication::WarnUser(error);
    return false;
  }
  return true;
}

bool DeleteWaveSelection(TWave* document, int editMode)
{
  if (!document || !document->HasSelection())
    return false;
  try {
    return TWave::DeleteRange(*document, document->GetEditChannels(), document->GetSelectionStart(),
                              document->GetSelectionEnd(), editMode, true);
  } catch (const TException& error) {
    TApplication::WarnUser(error);
    return false;
  }
}

bool SwapStereoChannelsOfSelection(TWave* document)
{
  if (!document)
    return false;
  bool wholeFile = false;
  const TFrameRange range = document->GetProcessRange(wholeFile);
  if (range.last < range.first)
    return false;
  try {
    return TWave::SwapStereoChannels(*document, range.first, range.last, true);
  } catch (const TException& error) {
    TApplication::WarnUser(error);
    return false;
  }
}
