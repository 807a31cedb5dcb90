#pragma once

// The file a recording writes: a file output task without a thread of its
// own, for the recording's format, taking 32-bit float blocks. It is
// written beside its name and takes the name only when it is finished; a
// write failure keeps what was written before it. A Wave take's header says
// what the file holds at every header interval (and when asked, at a
// pause), so that the file is a valid Wave file all through the take.

#include "engine/devices/TRecorder.h"

#include "engine/devices/TTakeHeader.h"
#include "foundation/core/TFileName.h"

#include <memory>

class TAudioFileFormatConfig;

class TRecordFileOutput final : public IRecordOutput
{
public:
  // How often the header is brought up to date, in milliseconds of audio.
  static constexpr int kHeaderIntervalMs = 1000;

  // Throws TException when the file cannot be prepared. headerIntervalFrames
  // 0 takes kHeaderIntervalMs at the blocks' rate.
  TRecordFileOutput(const TFileName& name, const TAudioFileFormatConfig& format, const TSamplePattern& blocks,
                    qint64 headerIntervalFrames = 0);
  ~TRecordFileOutput() override;

  bool Write(const float* const* channels, qint64 frames) override;
  qint64 GetWrittenFrames() const override;
  bool HasWriteFailure() const override;
  TError GetWriteError() const override;
  void MarkDiscard() override { m_discard = true; }
  TFileOutputTask* GetTask() override { return m_discard ? nullptr : m_task.get(); }
  void UpdateHeader() override;
  // Whether the header follows the take (a plain Wave take).
  bool KeepsHeaderValid() const { return m_header != nullptr; }

private:
  std::unique_ptr<TFileOutputTask> m_task;
  // The file while it is written, logged as a recording.
  TFileName m_loggedName;
  bool m_discard = false;
  std::unique_ptr<TTakeHeader> m_header;
  qint64 m_headerInterval = 0;
  qint64 m_headerFrames = 0; // the frames the header says
};
