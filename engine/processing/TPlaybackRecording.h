#pragma once

// The recording of the playback output into a file: made when the playback
// stream opens for a request that names a record file, written with every
// block of the playback output, and finished on the main thread when the
// stream closes, where the file opens as a new document.

#include "foundation/core/TFileName.h"
#include "model/audio/TSamplePattern.h"

#include <atomic>
#include <memory>
#include <vector>

class TAudioFileFormatConfig;
class TFileOutputTask;

class TPlaybackRecording
{
public:
  // Blocks are float channels of the pattern's channel count and rate.
  // Throws TException when the file cannot be prepared.
  TPlaybackRecording(const TFileName& name, const TAudioFileFormatConfig& format,
                     const TSamplePattern& blocks);
  ~TPlaybackRecording();
  TPlaybackRecording(const TPlaybackRecording&) = delete;
  TPlaybackRecording& operator=(const TPlaybackRecording&) = delete;

  // Writes a block of the playback output; channel i of the file takes
  // channel i modulo channelCount. After a failed write nothing more is
  // written (the playback goes on). Thread of the playback output.
  void Write(const float* const* channels, int channelCount, int frames);
  bool HasWriteFailed() const { return m_writeFailed.load(); }
  qint64 GetWrittenFrames() const;

  // Hands the recording to the main thread, which keeps the file and opens
  // it, or removes it when discard is set or nothing was written. Any thread.
  static void Terminate(std::unique_ptr<TPlaybackRecording> recording, bool discard);
  // The main thread's part of Terminate; answers whether the file was kept.
  bool Finish(bool discard);

private:
  std::unique_ptr<TFileOutputTask> m_task;
  std::vector<const float*> m_sources; // sized once, for the file's channels
  std::atomic<bool> m_writeFailed{false};
};
