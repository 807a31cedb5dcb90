#pragma once

// Where the device engine's real-time callback finds its streamer: the
// process-wide streaming engine in the program, a recorder of the buffers
// in the device tests. Whoever starts the device thread hands it one
// (StartAudioDeviceThread); without one, buffers are only described.

class IQuiloBufferStreamer;

class IStreamingEngineSource
{
public:
  virtual ~IStreamingEngineSource() = default;
  // Creates the engine on first use. Device thread.
  virtual IQuiloBufferStreamer* GetStreamingEngine() = 0;
  // Main thread, once no callback can reach the engine any more.
  virtual void DeleteStreamingEngine() = 0;
  // Lets the engine log its first buffer again. Device thread.
  virtual void ResetStreamingLogFlag() = 0;
};
