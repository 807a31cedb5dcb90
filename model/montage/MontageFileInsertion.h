#pragma once

// Audio files reach a montage as clips through one path: they are opened as
// hidden audio-file documents, documents at another rate than the montage's
// are replaced by resampled copies (when the user agrees), a clip is built
// for every document that fits the target track and the clips go in as one
// undo step: one after another on one track, one document per track, or a
// stereo file on a linked pair of mono tracks as its left channel on the
// first and its right channel on the second, the two clips linked.

#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/ERippleMode.h"

#include <QList>
#include <QString>
#include <QStringList>

class TClipList;
class TMontage;
class TWave;

// How InsertDocumentsAt lays documents out.
enum EInsertLayout
{
  kLayoutDefault = -1,        // as kLayoutOneTrack
  kLayoutOneTrack = 1,        // one after another on the target track
  kLayoutTrackPerDocument = 2 // from the target track downwards
};

// The channel of a stereo document an inner insertion takes.
enum EChannelSplit
{
  kWholeDocument = 0,
  kLeftChannel = 1,
  kRightChannel = 2
};

struct TInsertDocuments
{
  QList<TWave*> documents;
  // One start per group of documents (the building of montages from files);
  // empty: from the position.
  QList<frame_t> positionTable;
  frame_t position = 0;
  int track = -1; // negative: the focused track
  ERippleMode rippleMode = ERippleMode::kOff;
  bool addAppendGap = false;
  int layout = kLayoutDefault;
  int channelSplit = kWholeDocument;
};

// True when a clip was inserted. Documents that do not fit (channels, rate,
// no length) are left out and named in a warning of the result; declining
// the resampling inserts nothing (cancelled).
TResult<bool> InsertDocumentsAt(TMontage& montage, TInsertDocuments request);

// Opens the files hidden and inserts them (a negative position: after the
// last clip and the append gap; a negative track: the focused one). Files of
// different types are refused; documents opened for the call that got no
// clip are closed again.
TResult<bool> AddFilesAt(TMontage& montage, const TFileNameList& files, frame_t position, int track,
                         ERippleMode rippleMode, bool addAppendGap, bool suppressFades);
// Documents that are open already, with the montage's ripple mode.
TResult<bool> AddOpenDocumentsAt(TMontage& montage, const QList<TWave*>& documents, frame_t position,
                                 int track);
// One file after the end of the montage on the focused track.
TResult<bool> InsertFileAtEnd(TMontage& montage, const TFileName& file);

// A clip list at the position: one clip is pasted from its medium, several
// go in as one "Insert file(s)" step.
bool InsertClipListAt(TMontage& montage, const TClipList& clips, frame_t position, int track,
                      ERippleMode rippleMode, bool keepGap);

// "Ripple: <b>…</b>" for the montage's ripple mode.
QString GetRippleModeText(const TMontage& montage);
// The first track in the time selection; -1 when none is.
int FirstSelectedTrack(const TMontage& montage);
// The text that names the files left out (at most ten, then "...").
QString RejectedFilesText(const QStringList& files);
