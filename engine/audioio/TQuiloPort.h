#pragma once

#include "engine/audioio/QuiloInterfaces.h"
#include "engine/audioio/QuiloUnknown.h"

#include <atomic>
#include <string>
#include <vector>

namespace Vantorell::Quilo {

// One channel of a device: its name, its active state and a buffer of one
// block of float samples. The device owns it; the real-time thread reads
// the active state and the buffer, the device thread changes them only
// while the device does not stream.
class TQuiloPort final : public TCounted<IPort, IPortLoop>
{
public:
  TQuiloPort(std::u16string name, int frames) : m_name(std::move(name)), m_buffer(size_t(frames), 0.0f) {}

  bool isActive() override { return m_active.load(std::memory_order_relaxed); }
  ResultCode setActive(bool state) override
  {
    m_active.store(state, std::memory_order_relaxed);
    return resultOk;
  }
  const char16_t* getName() override { return m_name.c_str(); }
  void* getBuffer() override { return m_buffer.data(); }
  bool comesBack() override { return m_comesBack; }

  float* Samples() { return m_buffer.data(); }
  int Frames() const { return int(m_buffer.size()); }
  // Device thread, while not streaming.
  void Resize(int frames) { m_buffer.assign(size_t(frames), 0.0f); }
  // Device thread, before the first stream: the device loops the output back.
  void SetComesBack(bool comesBack) { m_comesBack = comesBack; }

private:
  std::u16string m_name;
  std::vector<float> m_buffer;
  std::atomic<bool> m_active{false};
  bool m_comesBack = false;
};

} // namespace Vantorell::Quilo
