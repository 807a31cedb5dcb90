/*
 * Stores a montage place as four tagged values and restores it, finding the montage by id among
 * the open documents.
 */
#include "gui/montage/TMontageLocation.h"

#include "foundation/core/TTaggedSectionScope.h"
#include "framework/appkit/TDocManager.h"
#include "model/montage/TMontage.h"

TMontage* TMontageLocation::Montage() const
{
  if (montageId.isEmpty())
    return nullptr;
  return qobject_cast<TMontage*>(TDocManager::Instance().FindDocument(montageId));
}

void TMontageLocation::Write(TTaggedOutputStream& stream, const char* section) const
{
  const TTaggedSectionScope scope(stream, section);
  stream.SetValue(montageId, "uid");
  stream.SetValue(int(track), "trk");
  stream.SetValue(static_cast<long long>(frame), "fra");
  stream.SetValue(option, "lmo");
}

// Starts from the defaults, so a missing section leaves no old values behind.
void TMontageLocation::Read(TTaggedInputStream& stream, const char* section)
{
  *this = TMontageLocation();
  {
    const TTaggedSectionScope scope(stream, section);
    if (!scope.Exists())
      return;
    montageId = stream.GetValue(QByteArray(), "uid");
    track = stream.GetValue(0, "trk");
    frame = frame_t(stream.GetValue(0LL, "fra"));
    option = stream.GetValue(false, "lmo");
  }
  // An unusable montage or track clears just the id; track, frame and option keep what was read.
  // With 3 tracks, 0 to 2 are accepted.
  const TMontage* montage = Montage();
  if (!montage || track < 0 || track >= montage->GetTrackCount())
    montageId.clear();
}
