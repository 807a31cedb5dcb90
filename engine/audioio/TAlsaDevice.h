#pragma once

#include "engine/audioio/TBundleDevice.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace Vantorell::Quilo {

// One ALSA PCM as a device. The stream opens the PCM's playback and capture
// sides in blocking mode with one period per device block, and an I/O
// thread reads a period, calls the client, and writes a period. Samples
// travel as interleaved 32-bit float (ALSA's plug layer converts where the
// hardware wants another format) and reach the ports deinterleaved.
class TAlsaDevice final : public TBundleDevice
{
public:
  // The PCM name (without "alsa:") and the channels of each direction, 0
  // for a direction the PCM does not offer.
  TAlsaDevice(const std::string& id, const std::string& pcm, std::u16string name, int inputs, int outputs);
  ~TAlsaDevice() override;

  bool IsSampleRateSupported(double rate) const override;
  bool SetSampleRate(double rate) override;
  bool StartStream(IBlockClient* client) override;
  void StopStream() override;
  bool IsStreaming() const override { return m_thread.joinable(); }

  // Sets the block size to the period the PCM takes for the wanted one.
  void NegotiateBlockSize(int wanted);

private:
  // Opens and sets up one side; null when it cannot.
  snd_pcm_t* OpenSide(snd_pcm_stream_t stream, int channels, snd_pcm_uframes_t* period) const;
  // Real-time thread.
  void Run(IBlockClient* client);

  std::string m_pcm;
  int m_inputChannels;
  int m_outputChannels;
  snd_pcm_t* m_playback = nullptr;
  snd_pcm_t* m_capture = nullptr;
  std::vector<float> m_interleavedIn;
  std::vector<float> m_interleavedOut;
  std::thread m_thread;
  std::atomic<bool> m_running{false};
};

} // namespace Vantorell::Quilo
