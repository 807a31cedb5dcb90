#pragma once

// The montage's CD data that the CD editing commands and the cue sheets
// share: its UPC/EAN code (the "ean" value of its CD wizard settings) and
// its CD tracks as a cue sheet lists them.

#include "model/audio/AudioTypes.h"
#include "model/montage/TCdTrackInfo.h"

#include <QByteArray>
#include <QVector>

class TClip;
class TMontage;

QByteArray GetMontageUpcEan(const TMontage& montage);
// Stores the code when it differs, marks the montage changed and tells its
// views (no undo step); false when the code was already that.
bool SetMontageUpcEan(TMontage& montage, const QByteArray& code);

// One CD track of a montage: an audio clip, with the pause before it.
struct TMontageCdTrack
{
  const TClip* clip = nullptr;
  frame_t start = 0;
  frame_t pause = 0; // samples
};
// The montage's audio clips as CD tracks, by their start; the pause before
// the first track counts only with the montage's first-track pause.
QVector<TMontageCdTrack> MontageCdTracks(const TMontage& montage);
