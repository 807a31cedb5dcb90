/*
 * Turns the chosen rows into sector runs and file names, entry by entry, so that list.entries and
 * names share one index. The pause is handled first, by changing the plan's copy of the disc; the
 * caller's disc keeps the original bounds, and the single-track range is measured against those.
 */
#include "engine/cd/import/CdExtractionPlan.h"

#include "engine/cd/import/CdTrackFiles.h"

namespace {

// Two seconds at 75 sectors a second.
constexpr int32_t kPregapSectors = 150;

bool UsesRolls(ECdExtractKind kind)
{
  return kind == ECdExtractKind::kSave || kind == ECdExtractKind::kNamesOnly;
}

} // namespace

TCdExtractionPlan PlanCdExtraction(const TCddaDiscInfo& disc, const TCdExtractionRequest& request)
{
  TCdExtractionPlan plan;
  plan.disc = disc;
  // The pause before track one is read from sector 0 as a run of its own.
  int32_t pauseSectors = 0;
  if (request.extractPause0 && !plan.disc.tracks.empty() && plan.disc.tracks.front().first > kPregapSectors) {
    pauseSectors = plan.disc.tracks.front().first;
    // With track one at sector 1000, extraLeading is 850 and the track now starts at 0, which
    // makes it 1000 sectors longer.
    plan.list.extraLeading = pauseSectors - kPregapSectors;
    plan.disc.tracks.front().first = 0;
  }
  std::vector<int> rows;
  // Only neighbours are compared, so the rows must come in list order: 2, 2, 3 becomes 2, 3, but
  // 2, 3, 2 would stay as it is.
  for (int row : request.rows)
    if (row >= 0 && row < disc.TrackCount() && (rows.empty() || rows.back() != row))
      rows.push_back(row);

  int64_t startOffset = 0;
  int64_t rangeLength = 0;
  if (rows.size() == 1 && request.kind != ECdExtractKind::kMontage) {
    const TCddaTrackEntry& track = disc.tracks[size_t(rows.front())];
    // Ranges are cut down to whole sectors of 588 frames: a start at frame 1000 becomes sector 1.
    startOffset = request.rangeStart / kCdFramesPerSector;
    rangeLength = std::min<int64_t>(request.rangeLength / kCdFramesPerSector, track.Length());
    // The pause is added so that a range over all of track one still equals its lengthened size
    // below and counts as the whole track.
    if (rangeLength > 0 && pauseSectors > 0 && rows.front() == 0)
      rangeLength += pauseSectors;
  }
  const int32_t preroll = UsesRolls(request.kind) ? request.prerollMs * kCdSectorsPerSecond / 1000 : 0;
  const int32_t postroll = UsesRolls(request.kind) ? request.postrollMs * kCdSectorsPerSecond / 1000 : 0;
  for (int row : rows) {
    const TCddaTrackEntry& track = plan.disc.tracks[size_t(row)];
    TCdReadEntry entry;
    entry.trackIndex = row;
    entry.lastTrack = row == disc.TrackCount() - 1;
    // A pre-roll that would begin before sector 0 is dropped entirely, not shortened.
    entry.preroll = startOffset > 0 || track.first < preroll ? 0 : preroll;
    entry.postroll = entry.lastTrack ? 0 : postroll;
    entry.firstSector = int32_t(startOffset + track.first - entry.preroll);
    const int32_t whole = track.Length();
    // A true part of a track is read without rolls; no range, or one of full length, takes the
    // other branch and keeps them.
    if (rangeLength > 0 && rangeLength != whole) {
      entry.count = int32_t(rangeLength);
      entry.preroll = 0;
      entry.postroll = 0;
      entry.firstSector = int32_t(startOffset + track.first);
    } else {
      entry.count = whole + entry.preroll + entry.postroll;
    }
    plan.list.entries.push_back(entry);
    plan.names.push_back(BuildTrackFileName(request.folder, disc.names, row, request.extension));
  }
  return plan;
}
