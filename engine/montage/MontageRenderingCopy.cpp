/*
 * Builds the separate montage a rendering can read: a running playback is stopped and its plug-ins
 * switched off under the montage lock, then the montage or its one clip is copied, flagged as a
 * rendering copy and given plug-ins.
 */
#include "engine/montage/MontageRenderingCopy.h"

#include "engine/montage/MontageStreamClips.h"
#include "model/montage/MontageLifeCycle.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QMutexLocker>

bool RendersFromCopy(const TMontage& montage)
{
  return montage.GetOptions().renderFromCopy;
}

TResult<std::unique_ptr<TMontage>> CreateRenderingCopy(TMontage& montage, const TClip* clip)
{
  // The copy's plug-ins are instances of their own; those of a playback
  // that is stopped now are switched off, not left running unfed.
  if (montage.IsBeingPlayed()) {
    montage.StopPlayback();
    QMutexLocker lock(montage.GetMutex());
    SwitchOffAllPlugins(montage);
  }
  TMontageCopyRequest request;
  request.source = &montage;
  request.copyMode = kCopyAllClips;
  request.oneClip = clip;
  std::unique_ptr<TMontage> copy = CreateCopy(request);
  if (!copy)
    return TError{QCoreApplication::translate("Render", "\"%1\" could not be copied for the rendering.")
                      .arg(montage.GetTitle(2))};
  copy->SetStateFlag(TAudioObject::kStateRenderingCopy, true);
  // Both conditions must hold to fail: if the montage's own plug-ins are already instantiated, a
  // copy lacking some of its own is still returned. On failure the unique_ptr deletes the copy.
  if (!copy->_InstantiateEffects(false) && !montage.GetFlags().pluginsInstantiated)
    return TError{QCoreApplication::translate("Render", "The plug-ins of \"%1\" could not be instantiated.")
                      .arg(montage.GetTitle(2))};
  return copy;
}
