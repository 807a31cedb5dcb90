#pragma once
// The analysis of the auto split at silences: the non-silent regions of a
// range of a document (read through the source of its playable kind), found by the silence detector, either
// against the preset's fixed level or, with automatic level detection, after a first reading that measures
// the peak and the quietest smoothed level: the audio is then analysed as if normalised to full scale, and
// silence is what stays below twice that quietest level. And the names of the pieces a split makes.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/document/TSampleBlock.h"

#include <QStringList>

#include <vector>

class TAudioObject;
class TAutoSplitConfig;
class TWave;

// The regions found (frames of the document, inclusive, in order; 10 ms at
// least, clipped to the range). Fails silently when the automatic level
// detection finds no passage quiet enough (-30 dB) to split at; cancelled
// when the user stops a reading.
[[nodiscard]] TStatus DetectSplitRegions(TAudioObject& document, const TFrameRange& range,
                                         const TAutoSplitConfig& preset, std::vector<TFrameRange>& regions,
                                         TExternalProgress progress = nullptr, void* progressUser = nullptr);

// The first reading: gain = 1 / peak (0 for silence) and the lowest level
// of the one-pole envelope of |channel 0| (+ |channel 1| for stereo) with
// the smoothing time (0: 20 ms).
[[nodiscard]] TStatus MeasurePeakAndFloor(TAudioObject& document, const TFrameRange& range, int smoothingMs,
                                          float& gain, float& floor, TExternalProgress progress = nullptr,
                                          void* progressUser = nullptr);

// One name per region: the base name, numbered 1 … n when there are more
// than one, made a good file-name element, and numbered further when it
// equals (ignoring case) a name already in the list.
void MakeSplitPieceNames(const QString& baseName, int regionCount, QStringList& names);

class TClip;
class TMontage;

enum class EAutoSplitOutcome
{
  kSplit,
  kNoSilence // fewer than two regions: the clip stays
};

// The split of an audio clip at the silences of its source, with the
// preset's settings (the values a split sets are written into it). The clip
// becomes one piece per region, named from its display name, each where its
// audio lay in the clip or, with a fixed gap, one after another (the clips
// after it on its track moving along), in one undo step "Auto split
// (clip)". Fails silently without the source document and when the
// automatic level detection finds nothing quiet enough; cancelled when the
// user stops the reading.
[[nodiscard]] TResult<EAutoSplitOutcome> SplitClipAtSilences(TMontage& montage, TClip& clip,
                                                             TAutoSplitConfig& preset,
                                                             TExternalProgress progress = nullptr,
                                                             void* progressUser = nullptr);
// The open audio-file document the clip plays, or null.
TWave* ClipSourceDocument(const TClip& clip);
