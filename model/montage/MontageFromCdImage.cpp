/*
 * Builds the montage in one pass over the CD tracks: set-up from the pattern and the album, a clip
 * per track, then a clean-up that leaves a fresh document. AddTrackClip opens the track's file,
 * has TrackFor find or make a montage track, and cuts the source to the file's real length. Two
 * kinds of trouble are kept apart: a file that does not open ends the build with an error, while a
 * track that does not fit its file becomes a warning and the build goes on. The montage's signals
 * are blocked until it is complete, so the change has to be posted after that block.
 */
#include "model/montage/MontageFromCdImage.h"

#include "framework/appkit/TOpenArguments.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TMarkerSequence.h"
#include "model/document/AudioFileDocuments.h"
#include "model/document/TWave.h"
#include "model/file/HeaderlessAudioFileConfig.h"
#include "model/montage/TClip.h"
#include "model/montage/TMediaReference.h"
#include "model/montage/TMontage.h"
#include "model/montage/TMontageFactory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSignalBlocker>

namespace {

// The first audio track of the channels that plays to the first output
// pair; a new one at the end when there is none.
int TrackFor(TMontage& montage, int channels)
{
  for (int i = 0; i < montage.GetTrackCount(); ++i) {
    const TAudioTrack* track = montage.GetTrack(i);
    if (track->IsAudio() && track->GetChannelCount() == channels &&
        track->GetDispatch() == TAudioTrack::kDefaultDispatch)
      return i;
  }
  // Taken before the track is made: the present count is the index that a track added at the end
  // gets.
  const int index = montage.GetTrackCount();
  montage.CreateTrack(index, channels, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  return index;
}

// Tries the CD-Text title, the track title, the file name and the number in turn; each step runs
// only while the name is still empty.
QString ClipName(const TCdTrackDescription& track, const TWave& document, int number,
                 const TMontageFromCdImageRequest& request)
{
  QString name = track.cdText.texts[kCdTextTitle];
  if (name.isEmpty())
    name = track.title;
  // With kFileTitleOfSeveralFiles, an image with a single file is numbered instead, as its tracks
  // would otherwise all get the same file name.
  const bool byFile =
      request.naming == ECdTrackNaming::kFileTitle || request.naming == ECdTrackNaming::kFileTitleAlso ||
      (request.naming == ECdTrackNaming::kFileTitleOfSeveralFiles && request.files.size() > 1);
  // Just the last suffix is dropped: "Side.A.wav" gives "Side.A". A document without a user file
  // name goes on to the number.
  if (name.isEmpty() && byFile && document.HasUserFileName())
    name = QFileInfo(document.GetFileName().qString()).completeBaseName();
  // Numbers are padded to two digits: 3 gives "Track 03", 12 gives "Track 12".
  if (name.isEmpty())
    name = QCoreApplication::translate("AudioMontage", "Track %1").arg(number, 2, 10, QLatin1Char('0'));
  return name;
}

// Why the track's part of its file is no range of it; empty when it fits.
QString WhyTrackDoesNotFit(const TCdTrackDescription& track, const TFrameRange& source, frame_t fileLength)
{
  // Expects source.last to be cut to the file already, so a track that is merely too long passes
  // and is shortened; a start at or behind the file's end does not.
  if (source.first >= fileLength)
    return QCoreApplication::translate("AudioMontage", "it starts after the end of its file.");
  if (track.length + track.extraLength <= 0)
    return QCoreApplication::translate("AudioMontage", "it ends before it starts (an index goes backwards).");
  return QString();
}

// The clip of one CD track from its file; the error names the file when it
// does not open.
TStatus AddTrackClip(TMontage& montage, const TMontageFromCdImageRequest& request, int n)
{
  const TCdTrackDescription& track = request.image.tracks[size_t(n)];
  const TFileName file = request.files.value(track.fileIndex);
  // The arguments hold just a pointer to these settings, so both locals have to live until the
  // file has been opened.
  TSpecialAudioFileConfig headerless(request.pattern, TSpecialAudioFileConfig::kModeFallback);
  TOpenArguments arguments;
  arguments.rawSettings = &headerless;
  QList<TWave*> documents;
  TResult<int> opened =
      file.IsEmpty()
          ? TResult<int>(TError{
                QCoreApplication::translate("AudioMontage", "The CD track %1 names no file.").arg(n + 1)})
          : OpenAudioFilesAsDocuments({file}, documents, false, &arguments);
  if (!opened)
    return std::move(opened).Error();
  TWave& document = *documents.first();
  const int channels = document.GetChannelCount();
  const int trackIndex = TrackFor(montage, channels);
  // Ranges include their last frame. A start of 1000 with length 500 and extra length 100 gives
  // 1000 to 1599; in a file of 1400 frames the next line cuts that to 1399.
  TFrameRange source(track.startInFile, track.startInFile + track.length + track.extraLength - 1);
  source.last = std::min(source.last, document.GetLength() - 1);
  // A track that does not fit its file makes no clip, and the user hears
  // which one and why.
  if (const QString unfit = WhyTrackDoesNotFit(track, source, document.GetLength()); !unfit.isEmpty()) {
    // A status with nothing but a warning is no error, so the caller collects the text and goes on
    // with the next track.
    TStatus left;
    left.AddWarning(QCoreApplication::translate("AudioMontage", "The CD track %1 is left out: %2%3")
                        .arg(n + 1)
                        .arg(unfit, QStringLiteral("\n\n") + file.FormatForMessage()));
    return left;
  }
  const bool mono = request.mono || channels == 1;
  const TChannelSet layout(mono ? 1 : channels, mono ? 1 : 3);
  // The override is 0 just while the clip is created, so that request.autoFades decides about its
  // fades. It must be put back before any return, or the montage would keep the 0.
  const quint8 fades = montage.Options().autoCreateFadesOverride;
  montage.Options().autoCreateFadesOverride = 0;
  // Held to the end of the function, so clipMade also runs under this lock and must not wait for a
  // thread that needs it.
  QMutexLocker lock(montage.GetMutex());
  TClip* clip = montage.CreateClip(track.position, TMediaReference(&document.Media(), nullptr),
                                   ClipName(track, document, n + 1, request), layout, source, trackIndex,
                                   request.autoFades, false);
  montage.Options().autoCreateFadesOverride = fades;
  TCdTrackInfo& info = clip->CdTrackInfo();
  info.isrc = track.code;
  info.copyProtected = !track.copyPermitted;
  info.emphasis = track.emphasis;
  info.cdText = track.cdText;
  // Set after the copy of the CD-Text, which would overwrite the clip's id with the one from the
  // description.
  info.cdText.clipId = clip->GetId();
  // The callback is optional; calling an empty std::function would throw.
  if (request.clipMade)
    request.clipMade(*clip, n);
  return {};
}

} // namespace

TResult<std::unique_ptr<TMontage>> CreateMontageFromCdImage(const TMontageFromCdImageRequest& request)
{
  std::unique_ptr<TMontage> montage = NewMontageFromPattern(request.pattern, request.title);
  TResultWarnings warnings;
  {
    // Views hear of the montage once it is whole.
    const QSignalBlocker blocker(montage.get());
    montage->Options().focusedTrack = 0;
    montage->Options().firstTrackPause = request.image.firstTrackPause;
    montage->CdData().album = request.image.album;
    // The copy brings the description's clip id along, so the id is reset after it.
    montage->CdData().album.clipId = 0;
    // Done before the loop because TrackFor compares channel counts: a first track made stereo
    // here can take the clips of stereo files. Without CD tracks it stays as the pattern made it.
    if (TAudioTrack* first = montage->GetTrack(0); first && !request.image.tracks.empty())
      first->SetChannelCount(request.mono ? 1 : 2);
    for (int n = 0; n < int(request.image.tracks.size()); ++n) {
      // Each CD track gets a stereo audio track of its own here, and no file is opened.
      if (request.image.onlyIndexes) {
        montage->CreateTrack(montage->GetTrackCount(), 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch,
                             false);
        continue;
      }
      TStatus added = AddTrackClip(*montage, request, n);
      // Returning here destroys the half-built montage with its unique_ptr, so the caller gets the
      // error alone.
      if (!added)
        return std::move(added).Error();
      warnings.AddWarnings(added.Warnings());
    }
    // The markers go before the history is emptied, so nothing done up to here is left to undo.
    montage->GetMarkerSequence()->DeleteMarkers(kAllMarkerTypesMask);
    montage->CleanupHistory(true);
    montage->Selection().DeselectAllClips();
    montage->SetChangedStatus(true);
    montage->UpdateRangeFromClips();
  }
  // Outside the scope of the blocker: signals emitted while it is in force are dropped, not
  // delivered later.
  montage->Changes().Post(EMontageChange::kBuiltFromAudioFiles);
  TResult<std::unique_ptr<TMontage>> built(std::move(montage));
  built.AddWarnings(warnings.Warnings());
  return built;
}
