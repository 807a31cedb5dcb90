#include "engine/devices/TRecordFileOutput.h"

#include "foundation/core/TFileName.h"
#include "model/document/TFileOutputTask.h"

TRecordFileOutput::TRecordFileOutput(const TFileName& name, const TAudioFileFormatConfig& format,
                                     const TSamplePattern& blocks)
    : m_task(std::make_unique<TFileOutputTask>(false, blocks, format, name.GetTitleQ(), nullptr, 0, -1, 0,
                                               name, nullptr, 0))
{
  m_task->SetKeepWrittenOnFailure(true);
}

// An unfinished task removes its file: a discarded start leaves nothing.
TRecordFileOutput::~TRecordFileOutput() = default;

bool TRecordFileOutput::Write(const float* const* channels, qint64 frames)
{
  return m_task->Write(channels, frames);
}

qint64 TRecordFileOutput::GetWrittenFrames() const
{
  return m_task->GetFirstSubTaskLength();
}

bool TRecordFileOutput::HasWriteFailure() const
{
  return m_task->HasFailed();
}

TError TRecordFileOutput::GetWriteError() const
{
  return m_task->WriteError();
}
