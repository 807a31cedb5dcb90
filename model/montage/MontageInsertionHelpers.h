#pragma once

// Putting audio into a montage from other parts of the program and finding
// things among its clips: the audio of an open document on a track that
// takes it (a new track when none does), source ranges of one medium as
// clips, the markers of a clip's file made in the montage, and the clip
// ranges the view centres on.

#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/ERippleMode.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include <vector>

class TAbstractMedia;
class TClip;
class TMontage;
class TUsedMediaFile;
class TWave;

struct TAppendMedia
{
  TWave* document = nullptr;
  frame_t position = -1; // negative: after the last clip of the track
  int track = -1;        // negative: the focused track
  int trackOffset = 0;
  bool moveCursor = false; // to the new clip's end + cursorOffset
  frame_t cursorOffset = 0;
};

// The whole document as a clip on the first track from the start track
// that has its channels and no clip starting at the position; a new track
// at the end when none has, in the same undo step.
TResult<bool> AppendMediaToTrack(TMontage& montage, const TAppendMedia& request);
// The ranges of the medium as clips from the position on the track, each
// after the one before with the gap (negative: at their own source
// positions); nothing when the track's channels differ from the medium's.
bool InsertMediaRegions(TMontage& montage, TAbstractMedia& media, const QList<TFrameRange>& ranges,
                        const QStringList& names, frame_t position, int track, ERippleMode rippleMode,
                        int gapMs, bool defaultFades);
// The markers of the clip's file within its source (exclusion markers
// left out) as markers bound to the clip, one undo step; how many.
int CreateMarkersFromClipSource(TMontage& montage, TClip& clip);
// The clip with the latest end on the track (any track when negative).
TClip* FindLastClipOnTrack(const TMontage& montage, int track);
// From the earliest start to the latest end of the selected clips, else the
// active clip's range, else [0, -1].
TFrameRange GetSelectedOrActiveClipRange(const TMontage& montage);
// Every clip, to compare the clips before and after an insertion.
QSet<TClip*> GetClipSet(const TMontage& montage);
// The audio clips that play the used file, in clip-list order.
QList<TClip*> GetClipsUsingMedia(const TMontage& montage, const TUsedMediaFile& entry);
// The clips that play their whole file, with their montage ranges.
QHash<TClip*, TFrameRange> GetWholeFileClipRanges(const TMontage& montage);

// The position snapped through the audio clip that holds it (on the
// focused track first, then on any): the clip's open audio-file document
// finds the zero crossing next to it in the clip's channels, toward the
// start with towardStart. Unchanged when no such clip holds it.
frame_t SnapPosition(const TMontage& montage, frame_t position, bool towardStart);

// Clips that cover their whole file follow the present length of the open
// documents whose audio the montage uses; the montage is then marked
// changed. True when a clip changed.
bool AdaptToChangedDocuments(TMontage& montage, const std::vector<TWave*>& documents);
