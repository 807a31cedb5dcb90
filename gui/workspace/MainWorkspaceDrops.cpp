// Audio dropped on the main window, outside any audio file.
#include "gui/appkit/TDrag.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "gui/waveview/DroppedAudio.h"
#include "gui/workspace/TMainWorkspace.h"
#include "model/document/WaveDocumentDrag.h"

bool TMainWorkspace::OnDropEventEx(Qt::DropAction action, const TFilePlacement& placement,
                                   const QMimeData* data, Qt::KeyboardModifiers modifiers)
{
  if (!IsWaveDocumentDrag(data) && !HasAudioRangeMimeData(data))
    return TAppMainWindow::OnDropEventEx(action, placement, data, modifiers);
  // Dropped outside any audio file, the source keeps its audio.
  InsertDroppedAudio(data, action, nullptr, 0, -1, false, this, AlternateDropMode(modifiers), true,
                     placement);
  return true;
}

bool TMainWorkspace::IsSupportedMimeData(const QMimeData* data, bool acceptInsertableData) const
{
  return TAppMainWindow::IsSupportedMimeData(data, acceptInsertableData) || HasAudioRangeMimeData(data);
}
