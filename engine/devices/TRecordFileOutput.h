#pragma once

// The file a recording writes: a file output task without a thread of its
// own, for the recording's format, taking 32-bit float blocks. It is
// written beside its name and takes the name only when it is finished; a
// write failure keeps what was written before it.

#include "engine/devices/TRecorder.h"

#include "foundation/core/TFileName.h"

#include <memory>

class TAudioFileFormatConfig;

class TRecordFileOutput final : public IRecordOutput
{
public:
  // Throws TException when the file cannot be prepared.
  TRecordFileOutput(const TFileName& name, const TAudioFileFormatConfig& format,
                    const TSamplePattern& blocks);
  ~TRecordFileOutput() override;

  bool Write(const float* const* channels, qint64 frames) override;
  qint64 GetWrittenFrames() const override;
  bool HasWriteFailure() const override;
  TError GetWriteError() const override;
  void MarkDiscard() override { m_discard = true; }
  TFileOutputTask* GetTask() override { return m_discard ? nullptr : m_task.get(); }

private:
  std::unique_ptr<TFileOutputTask> m_task;
  // The file while it is written, logged as a recording.
  TFileName m_loggedName;
  bool m_discard = false;
};
