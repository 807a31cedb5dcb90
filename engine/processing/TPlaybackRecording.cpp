/*
 * Puts the blocks of the playback output into a file through a TFileOutputTask, which the
 * constructor makes and Finish closes. Write passes blocks on until one fails. Terminate then
 * moves the whole object into a main-thread message, whose Execute calls Finish to keep or remove
 * the file. Ownership goes with the message, so the sender has nothing left to write to.
 */
#include "engine/processing/TPlaybackRecording.h"

#include "engine/processing/TPlaybackSignaler.h"
#include "foundation/base/ThreadRole.h"
#include "foundation/core/TAbstractMainThreadVitalMessage.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "framework/appkit/TFilePlacement.h"
#include "framework/shell/AppLogging.h"
#include "model/document/TFileOutputTask.h"
#include "model/document/TOutputFinishInfo.h"

namespace {

constexpr qint32 kFloatFormat = 0x40111;

// Owns the recording on its way to the main thread; the recording and its task go with the
// message, after Finish.
class TMessTerminatePlaybackRecording : public TAbstractMainThreadVitalMessage
{
public:
  TMessTerminatePlaybackRecording(std::unique_ptr<TPlaybackRecording> recording, bool discard)
      : m_recording(std::move(recording)), m_discard(discard)
  {
  }
  void Execute() override { m_recording->Finish(m_discard); }

private:
  std::unique_ptr<TPlaybackRecording> m_recording;
  bool m_discard;
};

} // namespace

TPlaybackRecording::TPlaybackRecording(const TFileName& name, const TAudioFileFormatConfig& format,
                                       const TSamplePattern& blocks)
{
  // The count is at least 1, so m_sources, sized from it below, has an entry even for a pattern of
  // no channels.
  TSamplePattern writer(kFloatFormat, std::max(1, blocks.GetChannelCount()), false, blocks.GetSampleRate());
  m_task = std::make_unique<TFileOutputTask>(false, writer, format, name.GetTitleQ(), nullptr, 0, -1, 0, name,
                                             nullptr, 0);
  m_sources.resize(size_t(writer.GetChannelCount()));
}

TPlaybackRecording::~TPlaybackRecording() = default;

void TPlaybackRecording::Write(const float* const* channels, int channelCount, int frames)
{
  if (m_writeFailed.load() || channelCount <= 0 || frames <= 0)
    return;
  // Only pointers are set, no samples copied. A mono block for a two-channel file puts channel 0
  // in both entries; a block with more channels than the file loses the surplus ones.
  for (size_t c = 0; c < m_sources.size(); ++c)
    m_sources[c] = channels[c % size_t(channelCount)];
  if (!m_task->Write(m_sources.data(), frames)) {
    qCWarning(LogAudioStreaming()) << "the recording of the playback output could not be written; it stops";
    m_writeFailed.store(true);
  }
}

qint64 TPlaybackRecording::GetWrittenFrames() const
{
  return m_task->GetFirstSubTaskLength();
}

void TPlaybackRecording::Terminate(std::unique_ptr<TPlaybackRecording> recording, bool discard)
{
  if (recording)
    TMainThreadVitalMessageManager::PostOrExecute(
        new TMessTerminatePlaybackRecording(std::move(recording), discard));
}

// A recording without frames takes the same road as a discarded one but passes discard on as
// false, so the task can tell the two apart; both answer false.
bool TPlaybackRecording::Finish(bool discard)
{
  AssertThreadRole(EThreadRole::kMain);
  // No command waits for the recording: what went wrong goes to the
  // playback's failure signal, which the gui shows.
  if (discard || GetWrittenFrames() == 0) {
    // A failed write is why the recording was discarded.
    if (TStatus removed = m_task->Finish(false, nullptr, discard, nullptr); !removed)
      TPlaybackSignaler::Instance().ReportFailure(std::move(removed).Error());
    return false;
  }
  TOutputFinishInfo info;
  info.placement = TFilePlacement::DefaultValid();
  info.newDocument = true;
  info.postFinish = true;
  info.openResult = true;
  TStatus kept = m_task->Finish(true, &info, false, nullptr);
  for (const QString& warning : kept.Warnings())
    qCWarning(LogAudioStreaming()) << warning;
  if (!kept)
    TPlaybackSignaler::Instance().ReportFailure(std::move(kept).Error());
  return kept.IsOk();
}
