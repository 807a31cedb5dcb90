#include "gui/montage/LaterFileInsertion.h"

#include "framework/appkit/TMessageBox.h"
#include "model/audio/IMontage.h"

#include <QPointer>
#include <QTimer>

#include <utility>

namespace {

struct TPendingFiles
{
  QPointer<IMontage> montage;
  TFileNameList files;
  frame_t position = 0;
  int track = -1;
  int rippleMode = 0;
  bool addAppendGap = false;
  bool suppressFades = false;
};
TPendingFiles g_pending;

void RunPending()
{
  const TPendingFiles pending = std::exchange(g_pending, TPendingFiles());
  if (pending.montage && !pending.files.isEmpty())
    ShowInsertionResult(pending.montage->AddFilesAt(pending.files, pending.position, pending.track,
                                                    pending.rippleMode, pending.addAppendGap,
                                                    pending.suppressFades));
}

} // namespace

bool ShowInsertionResult(const TResult<bool>& result)
{
  if (!result)
    ShowError(result.Error());
  ShowWarnings(result.Warnings());
  return result && result.Value();
}

void AddFilesToMontageLater(IMontage& montage, const TFileNameList& files, frame_t position, int track,
                            int rippleMode, bool addAppendGap, bool suppressFades)
{
  const bool queued = !g_pending.files.isEmpty();
  g_pending = {&montage, files, position, track, rippleMode, addAppendGap, suppressFades};
  if (!queued)
    QTimer::singleShot(0, &RunPending);
}
