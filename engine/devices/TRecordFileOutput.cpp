#include "engine/devices/TRecordFileOutput.h"

#include "foundation/core/TFileName.h"
#include "model/document/TFileOutputTask.h"
#include "model/file/TAudioFileLog.h"

#include <QFileInfo>

#include <algorithm>

TRecordFileOutput::TRecordFileOutput(const TFileName& name, const TAudioFileFormatConfig& format,
                                     const TSamplePattern& blocks, qint64 headerIntervalFrames)
    : m_task(std::make_unique<TFileOutputTask>(false, blocks, format, name.GetTitleQ(), nullptr, 0, -1, 0,
                                               name, nullptr, 0)),
      m_headerInterval(headerIntervalFrames > 0
                           ? headerIntervalFrames
                           : std::max<qint64>(1, qint64(blocks.GetSampleRate()) * kHeaderIntervalMs / 1000))
{
  m_task->SetKeepWrittenOnFailure(true);
  // What a crash or kill leaves of a take is offered back at the next start
  // rather than removed as a save's leftover.
  m_loggedName = m_task->WrittenName();
  UnlogFile(m_loggedName, false);
  const TSamplePattern filePattern = format.GetSamplePattern(blocks.GetChannelCount());
  LogRecordedFile(m_loggedName, filePattern, true);
  m_header = TTakeHeader::Open(m_loggedName.qString(), format, filePattern.GetBytesPerFrame());
}

// An unfinished task removes its file: a discarded start leaves nothing. A
// finished temporary take now belongs to its document, and goes at the next
// start as any temporary file would.
TRecordFileOutput::~TRecordFileOutput()
{
  // The task completes the header itself, or removes the file.
  m_header.reset();
  m_task.reset();
  UnlogFile(m_loggedName, false);
  if (QFileInfo::exists(m_loggedName.qString()))
    LogFileForDeletion(m_loggedName, false);
  SaveAudioFileLog();
}

bool TRecordFileOutput::Write(const float* const* channels, qint64 frames)
{
  if (!m_task->Write(channels, frames))
    return false;
  if (m_header && m_task->GetFirstSubTaskLength() - m_headerFrames >= m_headerInterval)
    UpdateHeader();
  return true;
}

void TRecordFileOutput::UpdateHeader()
{
  if (!m_header || m_task->HasFailed())
    return;
  const qint64 frames = m_task->GetFirstSubTaskLength();
  if (frames == m_headerFrames)
    return;
  // A header that could not be written is tried again at the next interval;
  // the repair at the next start covers a take that ends before.
  if (m_header->Update(m_task->GetBytesWritten()))
    m_headerFrames = frames;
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
