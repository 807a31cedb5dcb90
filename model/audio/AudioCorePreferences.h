#pragma once

// The preferences the audio value types read. The preferences layer owns
// them and writes them here whenever the settings file or the user changes
// them; until then the settings' defaults hold. Any thread reads them (level
// texts and bit depths are asked by readers and codec threads too), so each
// value is one atomic.

#include <atomic>

class TAudioCorePreferences
{
public:
  // "Aes17": levels shown as AES17 (on by default).
  bool IsAes17On() const { return m_aes17.load(std::memory_order_relaxed); }
  void SetAes17On(bool on) { m_aes17.store(on, std::memory_order_relaxed); }
  // "SaveErrorMarkers": whether error and correction markers are saved.
  bool SavesErrorMarkers() const { return m_saveErrorMarkers.load(std::memory_order_relaxed); }
  void SetSavesErrorMarkers(bool save) { m_saveErrorMarkers.store(save, std::memory_order_relaxed); }
  // Whether the device settings chose 32-bit processing (24 bits otherwise).
  bool ProcessesAt32Bits() const { return m_thirtyTwoBits.load(std::memory_order_relaxed); }
  void SetProcessesAt32Bits(bool on) { m_thirtyTwoBits.store(on, std::memory_order_relaxed); }

private:
  std::atomic<bool> m_aes17{true};
  std::atomic<bool> m_saveErrorMarkers{false};
  std::atomic<bool> m_thirtyTwoBits{false};
};

// The program's one set.
TAudioCorePreferences& AudioCorePreferences();
