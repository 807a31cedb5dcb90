#pragma once

// A stereo montage at 44.1 kHz with two tracks, and clips with a volume
// envelope of their own fades, as the gesture tests place them. The written
// form of every clip is what a step must give back on undo and redo.

#include "model/montage/ClipFades.h"
#include "model/montage/TMontage.h"
#include "model/montage/tests/FakePluginHost.h"

#include <gtest/gtest.h>

struct MontageGestureFixture : ::testing::Test
{
  MontageGestureFixture() : montage(nullptr, TSamplePattern(0x8105, 2, true, 44100), 0, QString())
  {
    montage.CreateTrack(1, 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch, false);
  }
  TClip* Place(const char* name, int track, frame_t start, frame_t length, frame_t fadeIn = 0,
               frame_t fadeOut = 0)
  {
    auto* clip = new TClip(&montage);
    clip->SetName(QString::fromLatin1(name));
    clip->SetSourceRange(TFrameRange(0, length - 1));
    clip->SetFadeReferenceRange(clip->GetSourceRange());
    clip->ResetVolumeEnvelope(false, false);
    ClipFades::SetFadeInLength(*clip, fadeIn, true, nullptr, 0);
    ClipFades::SetFadeOutLength(*clip, fadeOut, true, nullptr, 0);
    montage.PlaceClip(clip, nullptr, start, track, false, false);
    return clip;
  }
  static void MoveTo(TClip& clip, frame_t start, int track)
  {
    clip.SetPosition(TFrameRange(start, start + clip.GetLength() - 1));
    clip.SetTrackIndex(track);
  }
  QByteArray WrittenClips() const
  {
    return Written([&](TTaggedOutputStream& out) {
      int index = 0;
      for (const TClip* clip : montage.Clips())
        clip->WriteState(out, nullptr, "clip", index++);
    });
  }
  QString LastUndoText() const { return montage.FirstUndoableOperation()->GetDetailedDescription(); }
  QString LastUndoName() const { return montage.FirstUndoableOperation()->GetShortDescription(); }
  // Undo gives back the written form before, redo the one after.
  void ExpectUndoAndRedo(const QByteArray& before, const QByteArray& after)
  {
    ASSERT_TRUE(montage.UndoOperation());
    EXPECT_EQ(WrittenClips(), before) << "after undo";
    ASSERT_TRUE(montage.RedoOperation());
    EXPECT_EQ(WrittenClips(), after) << "after redo";
  }

  TMontage montage;
};
