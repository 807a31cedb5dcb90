#pragma once

#include "foundation/core/TTimer.h"
#include "model/audio/TChannelBuffers.h"

#include <QtGlobal>

// The block of audio a queue hands from element to element: per-channel
// float buffers, the frames the elements process, the valid length, the
// capacity and the rate. Elements work on `outputs` when it is set, else in
// place on `inputs`; every creator in the program builds blocks in place.
class TAudioBlockBuffer
{
public:
  enum EMode
  {
    kNoBuffers = 0,
    kInPlace = 1,
    kSeparateOutput = 2
  };
  static constexpr int kFactorCount = 16;

  TAudioBlockBuffer(int sampleRate, int capacity, int channels, int mode);
  ~TAudioBlockBuffer() { Release(); }
  TAudioBlockBuffer(const TAudioBlockBuffer&) = delete;
  TAudioBlockBuffer& operator=(const TAudioBlockBuffer&) = delete;

  // False when frames exceed the capacity (nothing changes then).
  bool SetLength(int frames);
  // Grows the buffers to hold `frames` frames and at least `channels`
  // channels (never fewer than it has); samples stay, new space is zero.
  // False without buffers or when memory runs out.
  bool Resize(int frames, int channels);
  // Frees the channel sets.
  void Release();

  // The buffers an element works on.
  float** Work() { return outputs ? outputs : inputs; }

  qint32 channels = 0;
  qint32 outputChannels = 0;
  qint32 frames = 0;
  qint32 length = 0;
  qint32 capacity = 0;
  qint32 sampleRate = 0;
  float factors[kFactorCount];
  TTimer timer{1, true, 0, false};
  float elapsed = 0;
  qint64 readCount = 0;
  qint64 readFrames = 0;
  float** inputs = nullptr;
  float** outputs = nullptr;
  qint32 mode = kNoBuffers;

private:
  TChannelBuffers m_inputSet;
  TChannelBuffers m_outputSet;
};
