#pragma once
// Float blocks written in place of a frame range of an audio-file
// document: the written audio replaces the range when the output is
// finished with commit, and nothing changes without. A failed write makes
// every later write fail and turns the finishing into an abandon. Used by
// the loop host's outputs and by the waveform restorer.
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"

#include <QString>
#include <QTime>

#include <memory>

class TFileOutputTask;
class TWave;

class TWaveRangeOutput
{
public:
  TWaveRangeOutput();
  ~TWaveRangeOutput();
  TWaveRangeOutput(const TWaveRangeOutput&) = delete;
  TWaveRangeOutput& operator=(const TWaveRangeOutput&) = delete;

  // Replaces first ... last (inclusive) of the channels in the mask with
  // count frames of those channels (one written channel for one chosen).
  // title names the undo step when undoable; else the caller's own undo
  // scope records the change.
  TStatus Open(TWave& document, quint64 channelMask, frame_t first, frame_t last, frame_t count,
               const QString& title, bool undoable);
  bool Write(const float* const* channels, qint64 frames);
  // Finishes the output: with commit (and no failed write) the frames stand
  // in place of the range.
  TStatus Finish(bool commit);
  bool IsOpen() const { return m_task != nullptr; }
  bool HasFailed() const { return m_failed; }

private:
  std::unique_ptr<TFileOutputTask> m_task;
  QTime m_started;
  bool m_undoable = false;
  bool m_failed = false;
};
