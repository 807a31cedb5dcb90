#include "engine/devices/TRecordFileOutput.h"

#include "foundation/core/TFileName.h"
#include "model/document/TFileOutputTask.h"
#include "model/file/TAudioFileLog.h"

#include <QFileInfo>

TRecordFileOutput::TRecordFileOutput(const TFileName& name, const TAudioFileFormatConfig& format,
                                     const TSamplePattern& blocks)
    : m_task(std::make_unique<TFileOutputTask>(false, blocks, format, name.GetTitleQ(), nullptr, 0, -1, 0,
                                               name, nullptr, 0))
{
  m_task->SetKeepWrittenOnFailure(true);
  // What a crash or kill leaves of a take is offered back at the next start
  // rather than removed as a save's leftover.
  m_loggedName = m_task->WrittenName();
  UnlogFile(m_loggedName, false);
  LogRecordedFile(m_loggedName, format.GetSamplePattern(blocks.GetChannelCount()), true);
}

// An unfinished task removes its file: a discarded start leaves nothing. A
// finished temporary take now belongs to its document, and goes at the next
// start as any temporary file would.
TRecordFileOutput::~TRecordFileOutput()
{
  m_task.reset();
  UnlogFile(m_loggedName, false);
  if (QFileInfo::exists(m_loggedName.qString()))
    LogFileForDeletion(m_loggedName, false);
  SaveAudioFileLog();
}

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
