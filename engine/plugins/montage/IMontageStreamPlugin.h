#pragma once

// What the montage's streamer needs of a slot's running plug-in beyond what
// the montage document asks of it: its channel counts and the processing
// of one block. The engine's running plug-ins answer it; the streamer finds
// it on a slot's plug-in by a cast, so a plug-in without it is skipped.

// What offering a plug-in the channels of its chain came to.
struct TStreamArrangement
{
  // A plug-in of version 3 refused every arrangement it was offered: it
  // cannot run on that chain.
  bool refused = false;
  // A plug-in of version 2: the channels it then gives the next slot follow
  // the rules of such effects, not its negotiated buses.
  bool version2 = true;
  int inputs = 0;
  int outputs = 0;
};

class IMontageStreamPlugin
{
public:
  virtual ~IMontageStreamPlugin() = default;

  virtual int GetStreamInputCount() const = 0;
  virtual int GetStreamOutputCount() const = 0;
  virtual bool CanProcessMono() const = 0;
  // Before a stream, under the montage lock: offers the plug-in `channels`
  // (1 or 2) for its main input and output. A version 3 plug-in negotiates
  // its buses; a version 2 effect is sent the speaker arrangement and takes
  // the channels when it agrees. Answers the channels it then takes and
  // gives.
  virtual TStreamArrangement ConnectStreamChannels(int)
  {
    TStreamArrangement arrangement;
    arrangement.inputs = GetStreamInputCount();
    arrangement.outputs = GetStreamOutputCount();
    return arrangement;
  }
  // Main thread, before a stream: the channels the plug-in gets and gives.
  virtual void SetStreamChannels(int inputs, int outputs) = 0;
  // Main thread, before a stream: on, with the montage's rate.
  virtual void SwitchOnForStream() = 0;
  // Streamer thread. inputs and outputs never share buffers; false when the
  // plug-in failed on the block.
  virtual bool ProcessStreamBlock(float** inputs, float** outputs, int frames, int channelProcessing) = 0;
  // A plug-in with a carrier (side-chain) input gets the carrier's two
  // channels after its own inputs, from the track below; it runs only while
  // a carrier is connected.
  virtual bool TakesCarrierInput() const { return false; }
  // Main thread, before a stream and before SwitchOnForStream: the channels
  // of the carrier connected (0 none).
  virtual void SetCarrierChannels(int) {}
  virtual bool IsCarrierConnected() const { return false; }
};
