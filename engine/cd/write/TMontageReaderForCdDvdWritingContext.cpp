#include "engine/cd/write/TMontageReaderForCdDvdWritingContext.h"

#include "engine/cd/write/ICdWriteProgress.h"
#include "engine/master/TMasterSection.h"
#include "engine/montage/MontageRenderSource.h"
#include "engine/montage/MontageRenderStart.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/render/TCdrSampleRing.h"
#include "foundation/core/TCriticalSection.h"
#include "foundation/core/TReadWriteSynchronizer.h"
#include "model/audio/TChannelSet.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int kSkipFrames = 8192;

} // namespace

struct TMontageReaderForCdDvdWritingContext::TRing
{
  TCdrSampleRing samples{kCapacityFrames * kChannels, int(sizeof(int16_t))};
  TCriticalSection lock;
  TReadWriteSynchronizer events{false, true};
};

TMontageReaderForCdDvdWritingContext::TMontageReaderForCdDvdWritingContext(
    TMontage& montage, std::vector<std::pair<int64_t, int64_t>> ranges, bool bypassMasterSection)
    : m_montage(montage), m_ranges(std::move(ranges)), m_bypassMasterSection(bypassMasterSection),
      m_ring(std::make_shared<TRing>()), m_skipped(size_t(kSkipFrames) * kChannels)
{
}

TMontageReaderForCdDvdWritingContext::~TMontageReaderForCdDvdWritingContext()
{
  m_ring->events.SetThreadEndCode(TThreadSynchronizer::kReadingSide, 1, &m_ring->lock);
  // The rendering reads the montage, which its owner deletes after the
  // writing: it stops at its next block and must be gone first.
  if (m_job && m_job->queueId != 0)
    if (TAudioEngine* engine = GetAudioEngine())
      engine->WaitAudioQueueAlmostKilled(m_job->queueId);
}

TStatus TMontageReaderForCdDvdWritingContext::Start()
{
  if (m_montage.GetSampleRate() != 44100)
    return TError{QCoreApplication::translate("Cd", "The montage's sample rate is not 44100 Hz.")};
  int64_t end = 0;
  for (const auto& range : m_ranges)
    end = std::max(end, range.second);
  m_job = TCdrRingBufferOpcodes::Create();
  m_job->source = MakeMontageRenderSource(m_montage, TRenderReading());
  m_job->sourceDocumentId = m_montage.GetId();
  m_job->channelMask = TChannelSet::DefaultMaskForCount(m_job->SourceChannelCount());
  // A mono montage streams in two channels of which the first is its own:
  // that one goes to both sides of the disc.
  m_job->heardChannels = m_montage.GetSamplePattern().GetChannelCount();
  m_job->rangeStart = 0;
  m_job->rangeEnd = frame_t(end);
  m_job->title = m_montage.GetTitle();
  m_job->output = ERenderOutput::kCdWriter;
  m_job->throughMasterSection = !m_bypassMasterSection;
  m_job->masterSectionFlags = m_bypassMasterSection ? TMasterSection::kRenderWithoutMasterSection : 0;
  m_job->ring = &m_ring->samples;
  m_job->ringLock = &m_ring->lock;
  m_job->synchronizer = &m_ring->events;
  m_job->ringOwner = m_ring;
  m_job->samplesPerFrame = kChannels;
  TRenderRequest request;
  request.reportMode = TRenderRequest::kSilent;
  return LaunchMontageRender(request, m_montage, m_job);
}

bool TMontageReaderForCdDvdWritingContext::Read(int16_t* buffer, int frames, ICdWriteProgress* progress)
{
  if (!m_job)
    return false;
  int16_t* out = buffer;
  int remaining = frames;
  while (remaining > 0) {
    while (m_range < m_ranges.size() && m_position >= m_ranges[m_range].second)
      ++m_range;
    if (m_range >= m_ranges.size())
      return false;
    // Frames before the range are rendered too, and dropped.
    const int64_t skip = m_ranges[m_range].first - m_position;
    int16_t* target = skip > 0 ? m_skipped.data() : out;
    const int wanted = int(skip > 0 ? std::min<int64_t>(skip, kSkipFrames)
                                    : std::min<int64_t>(remaining, m_ranges[m_range].second - m_position));
    // Noted before taking: frames that came before the end are still taken.
    const bool ended = m_ring->events.HasEnded(TThreadSynchronizer::kProducingSide) || m_job->IsFinished();
    const int got =
        m_ring->samples.Take(target, wanted * kChannels, m_ring->lock, m_ring->events) / kChannels;
    m_position += got;
    if (skip <= 0) {
      out += ptrdiff_t(got) * kChannels;
      remaining -= got;
    }
    if (progress) {
      TScopedCriticalSection guard(m_ring->lock);
      progress->StoreReadAdvance(float(m_ring->samples.fill) / float(m_ring->samples.capacity));
    }
    if (got == 0) {
      if (ended)
        return false; // the rendering ended before the disc had all its frames
      // Bounded, so that an end that comes without a wake-up is seen.
      m_ring->events.DataAvailable().Wait(kWaitStepMs);
    }
  }
  if (byteSwap) {
    auto* swapped = reinterpret_cast<uint16_t*>(buffer);
    for (int i = 0; i < frames * kChannels; ++i)
      swapped[i] = uint16_t((swapped[i] << 8) | (swapped[i] >> 8));
  }
  return true;
}
