/*
 * Wraps a file output task so that blocks of float audio can replace a frame range. Open creates
 * the task, Write feeds it and Finish consumes it, while the failure flag set by Write decides
 * whether Finish may still commit.
 */
#include "engine/loops/TWaveRangeOutput.h"

#include "model/document/TFileOutputTask.h"
#include "model/document/TOutputFinishInfo.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"
#include "model/formats/EChannelMode.h"
#include "model/formats/TAudioFileFormatConfig.h"

#include <bit>

TWaveRangeOutput::TWaveRangeOutput() = default;

TWaveRangeOutput::~TWaveRangeOutput()
{
  // An output left without Finish is thrown away; a destructor has no one
  // to tell that the throwing away failed.
  if (m_task)
    (void)m_task->Finish(false, nullptr, true);
}

TStatus TWaveRangeOutput::Open(TWave& document, quint64 channelMask, frame_t first, frame_t last,
                               frame_t count, const QString& title, bool undoable)
{
  m_task.reset();
  m_failed = false;
  // Channels the document lacks drop out first. Mask 5 on a document with mask 3 leaves 1, so one
  // channel is written and the format becomes mono.
  const quint64 mask = channelMask & document.GetChannelMask();
  const int channels = std::popcount(mask);
  if (channels < 1 || count <= 0 || last < first)
    return TError{};
  TAudioFileFormatConfig format(document.GetSamplePattern(), true);
  if (channels == 1)
    format.SetChannelMode(kChannelModeMonoMix);
  const TSamplePattern writer(TSampleCollector::kFloatFormat, channels, true, document.GetSampleRate());
  return ResultOf(QString(), [&]() -> TStatus {
    m_task = std::make_unique<TFileOutputTask>(false, writer, format, title, &document, first, last, count,
                                               TFileName(), nullptr, 0);
    m_task->SetTargetChannels(mask);
    m_started = QTime::currentTime();
    m_undoable = undoable;
    return {};
  });
}

bool TWaveRangeOutput::Write(const float* const* channels, qint64 frames)
{
  if (!m_task || m_failed)
    return false;
  if (!m_task->Write(channels, frames))
    m_failed = true;
  return !m_failed;
}

TStatus TWaveRangeOutput::Finish(bool commit)
{
  if (!m_task)
    return TError{};
  // Moving the task out closes the output at once, so IsOpen answers false and the destructor
  // cannot finish it a second time.
  std::unique_ptr<TFileOutputTask> task = std::move(m_task);
  TOutputFinishInfo info(m_started);
  info.undo = m_undoable;
  info.finishMode = TOutputFinishInfo::kKeepMarkers;
  info.postFinish = true;
  info.openResult = true;
  const bool committed = commit && !m_failed;
  TStatus finished = task->Finish(committed, &info, !committed);
  // An abandoned output reports an error even if it was abandoned on request, so success means
  // that the audio was replaced.
  if (!committed)
    return TError{};
  return finished;
}
