#pragma once

// The small read-only questions the montage's own code, its view, its
// panels and the transport bar ask of a montage: time texts in its ruler
// format, defaults resolved against the global settings, conversions at its
// rate, the selected clip, clip searches by time, track and type, clip edges
// and the pause before each clip. A type of -1 and a negative track mean any.

#include "model/audio/AudioTypes.h"

#include <QList>
#include <QString>

class TClip;
class TMediaReference;
class TMontage;

namespace MontageQueries {

QString FormatTime(const TMontage& montage, frame_t position, bool addRulerOffset);
QString FormatDuration(const TMontage& montage, frame_t length);
// Frames of the default fade-in (fade-out), or of the crossfade's side.
frame_t GetDefaultFadeLength(const TMontage& montage, bool crossfade);
frame_t GetDefaultFadeOutLength(const TMontage& montage, bool crossfade);
// The append gap ("dfm") in frames, rounded.
frame_t GetDfmSamples(const TMontage& montage);
// Whole milliseconds, truncated, and the remainder of that division.
qint64 SamplesToMilliseconds(const TMontage& montage, frame_t samples, qint64* remainder = nullptr);
float SamplesToMillisecondsF(const TMontage& montage, frame_t samples);
// 20 ms in frames.
frame_t MoveTolerance(const TMontage& montage);

// The crossfade mode, the montage's override or the global one.
int GetIntSettingOrDefault(const TMontage& montage);
bool IsAutoCreateFadesEnabled(const TMontage& montage);
frame_t GetLengthWithMarkers(const TMontage& montage);

// The given clip while it is selected, else the first selected clip; with
// none selected the given clip while the clip context menu is open.
TClip* GetFirstSelectedClip(TMontage& montage, TClip* clip);
TClip* GetAnySelectedClip(TMontage& montage);
bool IsPictureOrTextClipSelected(TMontage& montage);
// Saving remembers every clip's selection and deselects it; restoring
// selects exactly the remembered clips.
void SaveOrRestoreSelection(TMontage& montage, bool save);

TClip* GetClipAt(const TMontage& montage, int type, frame_t time, int track, const TClip* excluded);
void ClipsAtTime(const TMontage& montage, frame_t time, QList<TClip*>& clips);
TClip* FindBestOverlappingClip(const TMontage& montage, int type, const TFrameRange& range, int track, int id,
                               int* count);
TClip* FindNextClip(const TMontage& montage, int type, frame_t time, int track, int excludedTrack,
                    bool skipLocked, const TClip* excluded);
TClip* FindPreviousClip(const TMontage& montage, int type, frame_t time, int track, int excludedTrack,
                        bool skipLocked, const TClip* excluded);
TClip* FindPrecedingNeighbour(const TMontage& montage, const TClip& clip);
// The nearest clip start or end + 1 strictly before (after) the time; -1 none.
frame_t PreviousClipEdge(const TMontage& montage, int type, frame_t time);
frame_t NextClipEdge(const TMontage& montage, int type, frame_t time);
bool UsesMediaReference(const TMontage& montage, const TMediaReference& reference);
// The ids of the selected markers, in marker order.
QList<qint32> SelectedMarkerIds(const TMontage& montage);
// The source frame under the edit cursor for the clip.
frame_t SourcePositionUnderCursor(const TMontage& montage, const TClip& clip);
// Every clip's pause before it (negative: the overlap with the clip it
// follows), on its own track or over all tracks.
void ComputeClipPauses(TMontage& montage, bool allTracks);

} // namespace MontageQueries
