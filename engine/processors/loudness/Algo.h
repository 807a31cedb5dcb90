#pragma once

// The common interface of the measurement nodes (loudness and true peak, and
// the block machinery below them) and its default implementation. A node is
// used by one thread at a time; callers pass at most the node's maximum block
// size per process call.

#include <QtGlobal>

namespace DSP {

template <typename TRate> class IAlgo
{
public:
  virtual ~IAlgo() = default;
  virtual void SetEngaged(bool engaged) = 0;
  virtual void SetMaxBlockSize(int frames) = 0;
  virtual int SetSampleRate(TRate rate) = 0;
  // 0 when accepted, 1 when not supported.
  virtual int SetSpeakerArrangement(int inputs, int outputs, int unused, quint64 mask) = 0;
  virtual int SetChannels(int inputs, int outputs) = 0;
  virtual bool IsEngaged() const = 0;
  virtual void ProcessBlock(const float* const* inputs, float* const* outputs, int frames) = 0;
  virtual int GetLatency() const = 0;
  // 0 on success.
  virtual int Prepare() = 0;
  virtual int Release() = 0;
  virtual TRate GetSampleRate() const = 0;
  virtual void Reset() = 0;
};

template <typename TRate> class Algo : public IAlgo<TRate>
{
public:
  Algo(int maxBlockSize, TRate sampleRate) : m_sampleRate(sampleRate), m_maxBlockSize(maxBlockSize) {}

  void SetEngaged(bool engaged) override { m_engaged = engaged; }
  void SetMaxBlockSize(int frames) override { m_maxBlockSize = frames; }
  int SetSampleRate(TRate rate) override
  {
    m_sampleRate = rate;
    return 0;
  }
  int SetSpeakerArrangement(int, int, int, quint64) override { return 1; }
  int SetChannels(int inputs, int outputs) override { return inputs == outputs ? 0 : 1; }
  bool IsEngaged() const override { return m_engaged; }
  void ProcessBlock(const float* const*, float* const*, int) override {}
  int GetLatency() const override { return 0; }
  int Prepare() override { return 0; }
  int Release() override { return 0; }
  TRate GetSampleRate() const override { return m_sampleRate; }
  int GetMaxBlockSize() const { return m_maxBlockSize; }
  void Reset() override {}

protected:
  TRate m_sampleRate;
  int m_maxBlockSize;
  bool m_engaged = false;
};

} // namespace DSP
