#pragma once

// Montages over generated audio-file documents: tracks, clips with fades,
// and views of them shown offscreen at a known size.

#include "gui/montage/TMontageView.h"
#include "gui/montage/TTrackArea.h"
#include "gui/waveview/tests/WaveViewFixtures.h"
#include "model/montage/TMontage.h"

#include <memory>
#include <vector>

struct TMontageFixture
{
  static constexpr int kRate = 44100;
  // The sources outlive the montage whose clips use them.
  std::vector<std::unique_ptr<TWave>> waves;
  TMontage montage{nullptr, TSamplePattern(kFormatInt16LE, 2, true, kRate), 0, QString()};

  // A stereo sine of the length as a new source.
  TWave& AddWave(frame_t frames, int channels = 2, qint32 format = kFormatInt16LE, float amplitude = 0.5f)
  {
    waves.push_back(MakeSineDocument(channels, format, frames, amplitude));
    return *waves.back();
  }
  // A clip of the source's first frames at start on the track.
  TClip* AddClip(TWave& wave, frame_t start, frame_t length, int track, frame_t fadeIn = 0,
                 frame_t fadeOut = 0)
  {
    TChannelSet channels;
    channels.SetChannelCount(wave.GetChannelCount());
    TClip* clip = montage.CreateClip(start, TMediaReference(&wave.Media(), nullptr), QStringLiteral("Clip"),
                                     channels, TFrameRange(0, length - 1), track, false, true);
    if (clip && (fadeIn || fadeOut)) {
      // The fades are the volume envelope's fade points.
      clip->ResetVolumeEnvelope(false, true);
      TEnvelope* volume = FindVolumeEnvelope(clip->Envelopes(), true);
      (void)volume->SetFadeInLength(double(fadeIn));
      (void)volume->SetFadeOutLength(double(fadeOut));
      volume->Recompute();
      clip->SetFadeInLengthValue(fadeIn);
      clip->SetFadeOutLengthValue(fadeOut);
    }
    return clip;
  }
  // A volume envelope point at the clip's middle, at the level.
  static void AddEnvelopePoint(TClip& clip, float level)
  {
    clip.ResetVolumeEnvelope(false, true);
    TEnvelope* volume = FindVolumeEnvelope(clip.Envelopes(), true);
    (void)volume->InsertPoint(double(clip.GetLength() / 2), 0, level);
    volume->Recompute();
  }
  void AddTracks(int count)
  {
    while (montage.GetTrackCount() < count)
      montage.CreateTrack(montage.GetTrackCount(), 2, EMediaType::kAudio, TAudioTrack::kDefaultDispatch,
                          false);
  }
};

// A view of the montage shown offscreen at the size, settled.
inline std::unique_ptr<TMontageView> ShowView(TMontage& montage, QSize size = QSize(1000, 600))
{
  auto view = std::make_unique<TMontageView>(nullptr, &montage);
  view->resize(size);
  view->show();
  Settle();
  return view;
}
