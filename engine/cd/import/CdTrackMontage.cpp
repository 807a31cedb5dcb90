/*
 * Turns the outcome of a finished reading into a montage request, with one track description for
 * each usable entry that wrote frames, and has the montage built from it. Read list and outcome
 * are walked by the same index, and the entry's track index leads to the disc's record and name.
 * Files are counted separately. The catalogue number, history and changed status are applied only
 * once the montage exists.
 */
#include "engine/cd/import/CdTrackMontage.h"

#include "model/cd/MontageCdData.h"
#include "model/montage/MontageFromCdImage.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

namespace {

// In frames at 44.1 kHz: 88200, exactly 150 sectors of 588, so adding it keeps a track's start on
// a sector boundary.
constexpr frame_t kTrackPause = 2 * 44100;

} // namespace

TResult<std::unique_ptr<TMontage>> CreateMontageFromCdTracks(const TFileNameList& files,
                                                             const TCdReadList& list,
                                                             const TCdReadOutcome& outcome,
                                                             const TCddaDiscInfo& disc, bool mono)
{
  TMontageFromCdImageRequest request;
  request.files = files;
  request.mono = mono;
  request.naming = ECdTrackNaming::kTrackNumber;
  request.title = QCoreApplication::translate("Cd", "Audio CD");
  request.image.album = disc.albumCdText;
  frame_t position = 0;
  for (size_t i = 0; i < list.entries.size() && i < outcome.entries.size(); ++i) {
    // An entry without frames, such as one trimmed as wholly silent, has no file and must not use
    // up a file index.
    if (outcome.entries[i].framesWritten == 0)
      continue;
    const TCdReadEntry& entry = list.entries[i];
    if (entry.trackIndex < 0 || entry.trackIndex >= disc.TrackCount())
      continue;
    const TCddaTrackEntry& track = disc.tracks[size_t(entry.trackIndex)];
    const int fileIndex = int(request.image.tracks.size());
    if (fileIndex >= files.size())
      break;
    TCdTrackDescription description;
    description.title = disc.names.value(entry.trackIndex);
    description.code = QString::fromLatin1(track.isrc);
    description.cdText = track.cdText;
    description.fileIndex = fileIndex;
    // The file begins where the reading began: before the track when the
    // pause before track one was read with it.
    description.startInFile =
        frame_t(std::max<int64_t>(track.first - entry.firstSector, 0)) * kCdFramesPerSector;
    // The first track starts at 0. If it lasts 1000 sectors, it ends at 588000 and the second
    // starts at 588000 + 88200 = 676200.
    const frame_t pause = fileIndex == 0 ? 0 : kTrackPause;
    description.position =
        (position + kCdFramesPerSector - 1) / kCdFramesPerSector * kCdFramesPerSector + pause;
    description.length = frame_t(track.Length()) * kCdFramesPerSector;
    description.copyPermitted = !track.copyProtected;
    description.emphasis = track.preEmphasis;
    position = description.position + description.length;
    request.image.tracks.push_back(description);
  }
  if (request.image.tracks.empty())
    return TError{};
  TResult<std::unique_ptr<TMontage>> built = CreateMontageFromCdImage(request);
  if (!built)
    return built;
  TMontage& montage = *built.Value();
  // False only for a disc without a catalogue number.
  (void)SetMontageUpcEan(montage, disc.catalog);
  montage.CleanupHistory(true);
  montage.SetChangedStatus(true);
  return built;
}
