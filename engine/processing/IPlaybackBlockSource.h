#pragma once

// A playback source that is not a document: a file decoded while it plays
// (the decoder reader) or a CD track being read. The playback thread reads
// it block by block under the engine's source lock.

class IPlaybackBlockSource
{
public:
  virtual ~IPlaybackBlockSource() = default;
  // Reads up to frames frames (at most 2048) into the float channel
  // buffers of the request's channel count: the frames read, 0 at the end,
  // negative on a failure.
  virtual int Read(float* const* channels, int frames) = 0;
};
