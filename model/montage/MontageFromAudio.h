#pragma once

// Montages built from ranges of one audio document: the whole file, its
// selection, or the regions between its Region Start and Region End
// markers, one clip each, placed one after another on the first track with
// the montage's append gap between them (or at given positions).

#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TClipList;
class TMontage;
class TSamplePattern;
class TWave;

// What a montage is built from: ranges of the document, their names and,
// when given, the positions of the clips (each added to the one before).
struct TMontageFromAudioRequest
{
  TWave* document = nullptr;
  QList<TFrameRange> ranges;
  QStringList names;
  QList<frame_t> positions;
  // Markers of the document inside a clip's range are made in the montage
  // at the clip's place.
  bool importMarkers = false;
  bool autoFades = false;
  QString title;
};

// A new montage at the document's rate (stereo, a mono first track for a
// mono document) with a clip for each range; its history is empty and it
// is marked changed when it got clips. A range at another rate than the
// montage's is passed over, its place kept.
std::unique_ptr<TMontage> CreateMontageFromAudioRanges(const TMontageFromAudioRequest& request);

// How a document is cut: not at all (-1), or at its regions (Region Start,
// kMarkerRegionStart).
constexpr int kNoSplit = -1;

// The ranges and names of the document: the range (none: the whole file)
// named after the document, or, split at regions, every Region Start /
// Region End pair inside the range named after its start.
void AudioDocumentRanges(const TWave& document, const TFrameRange* range, int splitKind,
                         QList<TFrameRange>& ranges, QStringList& names);

// The montage of the document's ranges, without automatic fades.
std::unique_ptr<TMontage> BuildMontageFromAudioDocument(TWave& document, const TFrameRange* range,
                                                        bool importMarkers, int splitKind);

// A new montage at the first document's rate with the documents one after
// another on its first track (a track of the first document's channels),
// without automatic fades; its history is empty and it is marked changed.
// Documents that do not fit are named in a warning of the result. With a
// template montage the documents go into it instead: it keeps its tracks,
// effects, settings and rate, and loses its clips (a new first track takes
// the documents when its first track has other channels).
TResult<std::unique_ptr<TMontage>>
CreateMontageFromAudioDocuments(const QList<TWave*>& documents, std::unique_ptr<TMontage> fromTemplate = {});

// A new montage of the pattern holding copies of the clips (tracks added
// as they need, with the clips' channels), nothing past the length; the
// error when the clips could not be inserted.
TResult<std::unique_ptr<TMontage>> CreateMontageFromClipList(const TSamplePattern& pattern,
                                                             const TClipList& clips, frame_t length);
