/*
 * Turns a montage's CD tracks into one flat layout record. The track spans are collected at the
 * audio CD frame, the disc's values are filled in, and then each span yields one track entry and
 * adds to the totals. One variable set serves all the texts: it resolves the album's first, then
 * receives each track's data before that track's texts are resolved. With CD-Text disabled, the
 * texts and their codes are skipped, but ISRC, comment and EAN are still copied.
 */
#include "model/cd/TDiscLayout.h"

#include "model/cd/CdTrackList.h"
#include "model/file/DocumentVariables.h"
#include "model/montage/MontageMarkers.h"
#include "model/montage/TMontage.h"

namespace {

constexpr int kAudioCdMode = 0;
// The track texts a layout carries: all but the album's disc id and genre.
constexpr int kTrackTextFields[] = {kCdTextTitle,    kCdTextPerformer, kCdTextSongwriter, kCdTextComposer,
                                    kCdTextArranger, kCdTextMessage,   kCdTextProvider};

} // namespace

TContextualVariableSet DiscVariables(const TMontage& montage, qint32 trackCount)
{
  TContextualVariableSet variables;
  SetVariableDocument(variables, &montage);
  TCdTrackVariables cd = variables.GetCdTrack();
  cd.trackCount = trackCount;
  variables.SetCdTrack(cd);
  return variables;
}

void BuildDiscLayout(const TMontage& montage, TDiscLayout& layout, QStringList* clipNames)
{
  const int g = GetCdFrameGranularity(montage, kAudioCdMode);
  TCdTrackSpans spans;
  CollectCdTracks(montage, spans, g);
  const bool withText = montage.GetCdData().cdTextEnabled;

  // The tracks are replaced here, but the album texts and codes below are written only with
  // CD-Text enabled, which is why the layout passed in has to be a default one.
  layout.tracks.assign(size_t(spans.size()), TDiscLayoutTrack());
  layout.trackCount = qint32(spans.size());
  layout.totalFrames = 0;
  layout.totalSamples = 0;
  layout.hasCdText = 0;
  // The texts written to the disc take the values of their variables: the
  // album's for the disc, each track's for its own.
  TContextualVariableSet variables = DiscVariables(montage, qint32(spans.size()));
  TCdTrackVariables cd = variables.GetCdTrack();
  if (withText) {
    const TCdTextInfo& album = montage.GetCdData().album;
    for (int i = 0; i < TCdTextInfo::kTextCount; ++i) {
      CopyFixedText(layout.albumTexts[size_t(i)], variables.Resolve(album.texts[size_t(i)]).toUtf8());
      // The flag looks at the text as entered, not as resolved, so a text whose variables come out
      // empty still counts as CD-Text.
      if (!album.texts[size_t(i)].isEmpty())
        layout.hasCdText = 1;
    }
    layout.genreCode = album.genreCode;
    layout.characterCode = album.characterCode;
    layout.languageCode = album.languageCode;
    layout.copyright = album.copyright;
  }
  for (int i = 0; i < spans.size(); ++i) {
    const TCdTrackSpan& span = spans[i];
    const TCdTrackInfo& info = span.clip->GetCdTrackInfo();
    TDiscLayoutTrack& track = layout.tracks[size_t(i)];
    track.number = i + 1;
    track.start = span.start;
    // Starts and ends lie on multiples of g, so nothing is lost in the division: with g = 588, a
    // span from 88788 to 89376 has 588 samples and is one frame.
    track.lengthFrames = qint32((span.end - span.start) / g);
    track.lengthSamples = qint32(span.end - span.start);
    track.pauseFrames = span.pause / g;
    track.pauseSamples = span.pause;
    if (withText) {
      cd.trackIndex = i;
      cd.trackCdText = info.cdText;
      cd.isrc = info.isrc.toLatin1();
      // The edited copy has to go back into the set before the texts below are resolved, or they
      // would take the previous track's values. The index counts from 0, the track number from 1.
      variables.SetCdTrack(cd);
    }
    if (withText)
      for (int field : kTrackTextFields) {
        CopyFixedText(track.texts[size_t(field)],
                      variables.Resolve(info.cdText.texts[size_t(field)]).toUtf8());
        if (!info.cdText.texts[size_t(field)].isEmpty())
          layout.hasCdText = 1;
      }
    CopyFixedText(track.isrc, info.isrc.toLatin1());
    track.emphasis = info.emphasis ? 1 : 0;
    track.copyPermitted = info.copyProtected ? 0 : 1;
    // The first track has the start flag whatever its clip says.
    track.startFlag = i == 0 || info.autoStart ? 1 : 0;
    track.layoutValue = info.digitalMute;
    CopyFixedText(track.comment, info.comment.toUtf8());
    if (clipNames)
      clipNames->append(span.clip->GetName());
    layout.totalFrames += track.lengthFrames;
    layout.totalSamples += track.lengthSamples;
  }
  // The end is a position and includes the pauses, which the totals leave out: for the spans 0 to
  // 588 and 88788 to 89376, totalFrames is 2 and endFrame is 152.
  layout.endFrame = spans.isEmpty() ? 0 : qint32(spans.back().end / g);
  layout.endSample = spans.isEmpty() ? 0 : qint32(spans.back().end);
  layout.document = &montage;
  CopyFixedText(layout.ean, montage.GetCdData().wizardSettings.ean);
  if (!withText)
    layout.hasCdText = 0;
}
