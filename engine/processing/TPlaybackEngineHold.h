#pragma once

#include <memory>

class TPlaybackEngine;

// The playback engine as an element of the playback queue holds it: taken
// once, when the element is inserted or started, instead of for every block
// (the process-wide slot is an atomic shared pointer, which takes a lock),
// and let go on the main thread, so that the last reference never destroys
// the engine on a queue thread.
class TPlaybackEngineHold
{
public:
  TPlaybackEngineHold() = default;
  TPlaybackEngineHold(const TPlaybackEngineHold&) = delete;
  TPlaybackEngineHold& operator=(const TPlaybackEngineHold&) = delete;
  ~TPlaybackEngineHold() { Release(); }

  // Takes the process-wide engine when none is held yet.
  void Take();
  // The engine held, or null. No lock, no look-up.
  TPlaybackEngine* Get() const { return m_engine.get(); }
  // Hands the reference to the main thread, which drops it there.
  void Release();

private:
  std::shared_ptr<TPlaybackEngine> m_engine;
};
