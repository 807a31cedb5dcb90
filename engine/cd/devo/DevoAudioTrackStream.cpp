/*
 * Pulls the audio of a disc from the work context piece by piece and hands it to the caller's
 * functions. For each track it calls `begins`, opens the track at the source, then reads, passes
 * on and reports pieces until the track is done. The first failure ends the run and is returned.
 */
#include "engine/cd/devo/DevoAudioTrackStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// About a second and a half of audio a piece: few calls, little memory.
constexpr int kPieceSectors = 108;

} // namespace

// The context's three source functions are called unchecked, so the caller makes sure they are
// set.
TDevoFailure StreamDevoAudioTracks(const TDevoDiscDescription& disc, uint64_t totalSectors,
                                   const TDevoWorkContext& context, const FnDevoTrackBegins& begins,
                                   const FnDevoTakeAudio& take)
{
  std::vector<char> buffer(size_t(kPieceSectors) * kDevoSectorBytes);
  // Counts over the whole disc, while `done` starts again at 0 for each track.
  int64_t position = 0;
  for (const TDevoTrackRecord* track = disc.firstTrack; track; track = track->next) {
    begins(*track, position);
    context.Status(QString::number(track->trackNumber), track->trackNumber, kDevoStatusCurrentTrack);
    if (!context.beginTrack(track->trackNumber))
      return {EDevoError::kImageSourceFailed,
              QStringLiteral("The audio source refused track %1.").arg(track->trackNumber)};
    for (uint64_t done = 0; done < track->sectorCount;) {
      // A track of 250 sectors comes in pieces of 108, 108 and 34.
      const int count = int(std::min<uint64_t>(kPieceSectors, track->sectorCount - done));
      // A source that fills less than it was asked for leaves silence, never
      // the sectors of the piece before.
      std::memset(buffer.data(), 0, size_t(count) * kDevoSectorBytes);
      if (!context.readSectors(reinterpret_cast<uint8_t*>(buffer.data()), count))
        return {EDevoError::kImageSourceFailed,
                QStringLiteral("The audio source could not deliver sector %1 of track %2.")
                    .arg(done)
                    .arg(track->trackNumber)};
      if (TDevoFailure failure = take(*track, done, buffer.data(), count); failure.IsFailure())
        return failure;
      done += uint64_t(count);
      position += count;
      // The lower limit of 1 keeps a total of 0 from dividing by zero.
      context.Progress(int(uint64_t(position) * 100 / std::max<uint64_t>(totalSectors, 1)),
                       kDevoProgressWrite);
      // Asked after every piece, so a cancel takes effect once the current piece has been passed
      // on.
      if (context.AbortRequested())
        return {EDevoError::kAborted, QStringLiteral("The writing was cancelled.")};
    }
    context.endTrack();
  }
  return {};
}
