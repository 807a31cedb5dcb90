#pragma once

// A stereo montage (44.1 kHz unless a test asks otherwise) whose clips the
// CD tests place by their first and last sample; clips have no medium.

#include "model/montage/TMontage.h"

#include <gtest/gtest.h>

#include <memory>

struct CdMontage
{
  explicit CdMontage(qint32 rate = 44100, int channels = 2, int discMode = 0)
      : montage(nullptr, TSamplePattern(0x8105, channels, true, rate), discMode, QString())
  {
    montage.Options().montageMode = discMode;
  }
  // A clip covering [first, last], both included.
  TClip* Place(frame_t first, frame_t last, const char* name = "clip", int track = 0)
  {
    auto* clip = new TClip(&montage);
    clip->SetName(QString::fromLatin1(name));
    clip->SetSourceRange(TFrameRange(0, last - first));
    montage.PlaceClip(clip, nullptr, first, track, false, false);
    return clip;
  }
  // Clips of the given lengths (samples), each after the previous with the gap.
  void PlaceRow(int count, frame_t length, frame_t gap)
  {
    frame_t at = 0;
    for (int i = 0; i < count; ++i) {
      Place(at, at + length - 1);
      at += length + gap;
    }
  }

  TMontage montage;
};
