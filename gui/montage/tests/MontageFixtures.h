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
  TMontage montage{nullptr, TSamplePattern(kFormatInt16LE, 2, true, kRate), 0, QString()};
  std::vector<std::unique_ptr<TWave>> waves;

  // A stereo sine of the length as a new source.
  TWave& AddWave(frame_t frames, int channels = 2, qint32 format = kFormatInt16LE)
  {
    waves.push_back(MakeSineDocument(channels, format, frames));
    return *waves.back();
  }
  // A clip of the source's first frames at start on the track.
  TClip* AddClip(TWave& wave, frame_t start, frame_t length, int track, frame_t fadeIn = 0,
                 frame_t fadeOut = 0)
  {
    TChannelSet channels;
    channels.SetChannelCount(wave.GetChannelCount());
    TClip* clip = montage.CreateClip(start, TMediaReference(&wave.Media(), nullptr), QStringLiteral("Clip"),
                                     channels, TFrameRange(0, length - 1), track, false, false);
    if (clip && (fadeIn || fadeOut)) {
      clip->SetFadeInLengthValue(fadeIn);
      clip->SetFadeOutLengthValue(fadeOut);
    }
    return clip;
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
