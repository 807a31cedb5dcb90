/*
 * Converts between montages and cue sheets in both directions. On the way out, MontageCueSheetDisc
 * builds the disc layout and copies it, with the album's resolved texts, into the disc that
 * WriteMontageCueSheet writes. On the way in, MontageFromCueSheet parses the file, and
 * MontageFromReadCueSheet makes an image request of its tracks, has the montage created and then
 * adds the catalog code and the CD markers. A sheet that was read by other means enters at that
 * second step.
 */
#include "model/cd/MontageCueSheet.h"

#include "model/audio/EMarkerType.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/cd/CueSheet.h"
#include "model/cd/CueSheetWriting.h"
#include "model/cd/MontageCdData.h"
#include "model/cd/TDiscLayout.h"
#include "model/montage/MontageFromCdImage.h"
#include "model/montage/TClip.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

TCdTrackDescription TrackDescription(const TCueSheetTrack& track)
{
  TCdTrackDescription description;
  description.title = track.name;
  description.code = QString::fromLatin1(track.isrc);
  description.cdText = track.cdText;
  description.fileIndex = track.fileIndex;
  description.startInFile = track.startInFile;
  description.position = track.imagePosition;
  description.length = track.length;
  description.extraLength = track.inFilePause;
  // The sheet notes a protection and the description a permission, so the flag is turned round;
  // MontageCueSheetDisc does the same on the way out.
  description.copyPermitted = !track.copyProtected;
  description.emphasis = track.preEmphasis;
  return description;
}

void AddCdMarker(TMontage& montage, qint32 type, frame_t position, const QString& name)
{
  auto marker = std::make_unique<TMarker>(name, QString(), position);
  marker->SetType(type);
  montage.GetMarkerSequence()->InsertSorted(std::move(marker));
}

// The CD markers a montage of the sheet carries: sub-indexes, and without
// clips the track starts and the end of the last track.
void AddCueSheetMarkers(TMontage& montage, const TCueSheet& sheet)
{
  if (sheet.onlyIndexes) {
    for (int n = 0; n < sheet.tracks.size(); ++n) {
      const TCueSheetTrack& track = sheet.tracks[n];
      QString name = track.cdText.texts[0];
      // A track without a title is named by its number in two digits: n = 0 gives "Track 01", n =
      // 11 gives "Track 12".
      if (name.isEmpty())
        name = QCoreApplication::translate("AudioMontage", "Track %1").arg(n + 1, 2, 10, QLatin1Char('0'));
      AddCdMarker(montage, kMarkerCdTrackStart, track.imagePosition, name);
    }
    // Needs at least one track, which MontageFromReadCueSheet makes sure of before it calls. A
    // last track at 1,000,000 with a length of 500,000 puts the end marker at 1,500,000.
    const TCueSheetTrack& last = sheet.tracks.last();
    AddCdMarker(montage, kMarkerCdTrackEnd, last.imagePosition + last.length, QString());
  }
  for (qint64 position : sheet.indexPositions)
    AddCdMarker(montage, kMarkerCdTrackIndex, position, QString());
}

} // namespace

TCueSheetDisc MontageCueSheetDisc(const TMontage& montage, const TFileName& audioFile, frame_t offset,
                                  bool binary, bool nameWithoutFolder)
{
  TDiscLayout layout;
  BuildDiscLayout(montage, layout);
  TCueSheetDisc disc;
  // The disc lines take the album's texts, with the values of their
  // variables as the disc's CD-Text has them, also while CD-Text is not
  // written; the layout's track texts are empty then.
  disc.album = montage.GetCdData().album;
  const TContextualVariableSet variables = DiscVariables(montage, layout.trackCount);
  // Resolved in the disc's own copy, so the montage keeps its variables.
  for (QString& text : disc.album.texts)
    text = variables.Resolve(text);
  disc.catalog = FixedTextOf(layout.ean);
  disc.audioFile = audioFile;
  disc.binary = binary;
  disc.nameWithoutFolder = nameWithoutFolder;
  disc.offset = offset;
  disc.sampleRate = montage.GetSampleRate();
  for (const TDiscLayoutTrack& track : layout.tracks) {
    TCueSheetTrackEntry entry;
    // Starts stay counted from the montage's sample 0; the offset travels beside them in
    // disc.offset and is not added here.
    entry.start = track.start;
    entry.pauseFrames = track.pauseFrames;
    for (int i = 0; i < TCdTextInfo::kTextCount; ++i)
      entry.cdText.texts[size_t(i)] = QString::fromUtf8(FixedTextOf(track.texts[size_t(i)]));
    entry.isrc = FixedTextOf(track.isrc);
    entry.preEmphasis = track.emphasis != 0;
    entry.copyProtected = track.copyPermitted == 0;
    disc.tracks << entry;
  }
  return disc;
}

TStatus WriteMontageCueSheet(const TMontage& montage, const TFileName& cueFile, const TFileName& audioFile,
                             frame_t offset, bool binary, bool nameWithoutFolder)
{
  return WriteCueSheetFile(cueFile,
                           MontageCueSheetDisc(montage, audioFile, offset, binary, nameWithoutFolder));
}

TResult<std::unique_ptr<TMontage>> MontageFromCueSheet(const TFileName& cueFile, ECdImportMode mode)
{
  // The mode reaches the parser only as this flag, which is why kStandard and kAudioInPauses give
  // the same montage here.
  TResult<TReadCueSheet> read = ParseCueSheetFile(cueFile, mode == ECdImportMode::kOnlyIndexes);
  if (!read)
    return std::move(read).Error();
  // Only the last suffix is cut off: "Live.2.cue" gives the title "Live.2".
  return MontageFromReadCueSheet(read.Value(), QFileInfo(cueFile.qString()).completeBaseName());
}

TResult<std::unique_ptr<TMontage>> MontageFromReadCueSheet(const TReadCueSheet& read, const QString& title)
{
  const TCueSheet& sheet = read.sheet;
  // The error carries no text, which keeps it silent. The test must come before
  // AddCueSheetMarkers, which takes the last track of the list.
  if (sheet.tracks.isEmpty())
    return TError{};
  TMontageFromCdImageRequest request;
  request.files = read.files;
  request.image.album = sheet.album;
  request.image.firstTrackPause = sheet.firstTrackPause;
  request.image.onlyIndexes = sheet.onlyIndexes;
  for (const TCueSheetTrack& track : sheet.tracks)
    request.image.tracks.push_back(TrackDescription(track));
  request.naming = ECdTrackNaming::kTrackNumber;
  request.title = title;
  // A failure is handed on as it is, before the montage is reached through Value().
  TResult<std::unique_ptr<TMontage>> built = CreateMontageFromCdImage(request);
  if (!built)
    return built;
  TMontage& montage = *built.Value();
  // False only for a sheet without a catalog: the new montage keeps no code.
  (void)SetMontageUpcEan(montage, sheet.catalog);
  AddCueSheetMarkers(montage, sheet);
  // Comes after the code and the markers, so that the cleanup covers them too. The changed mark is
  // set last, so the montage leaves here marked as changed whatever the calls before did to that
  // mark.
  montage.CleanupHistory(true);
  montage.SetChangedStatus(true);
  return built;
}
