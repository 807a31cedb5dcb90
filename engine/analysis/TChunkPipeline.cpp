#include "engine/analysis/TChunkPipeline.h"

#include <algorithm>

namespace {

// A waking thread costs the waker more than a chunk's worth of reading
// where the stages keep up: they are woken for two chunks at a time, or a
// quarter of the ring where it is larger. Likewise the reader, once the
// ring is full, sleeps until a quarter of it is free again, rather than
// waking for every chunk that a stage finishes.
constexpr int64_t kLeastChunksPerWake = 2;
constexpr int kWakesPerRing = 4;

} // namespace

TChunkPipeline::TChunkPipeline(int slotCount, bool threaded)
    : m_slots(std::max(slotCount, 1)), m_threaded(threaded),
      m_chunksPerWake(std::max<int64_t>(kLeastChunksPerWake, m_slots / kWakesPerRing)),
      m_slotsPerWake(std::max(1, m_slots / kWakesPerRing))
{
}

TChunkPipeline::~TChunkPipeline()
{
  Stop();
}

int TChunkPipeline::AddStage(TStage stage, std::vector<int> after)
{
  auto run = std::make_unique<TStageRun>();
  run->work = std::move(stage);
  const int index = int(m_stages.size());
  for (int before : after)
    if (before >= 0 && before < index) {
      run->after.push_back(before);
      m_stages[size_t(before)]->dependents.push_back(index);
    }
  m_stages.push_back(std::move(run));
  return index;
}

bool TChunkPipeline::AllDone(int64_t chunks) const
{
  return std::all_of(m_stages.begin(), m_stages.end(),
                     [&](const auto& stage) { return stage->done >= chunks; });
}

bool TChunkPipeline::Ready(const TStageRun& stage, int64_t chunk) const
{
  return m_published > chunk && std::all_of(stage.after.begin(), stage.after.end(), [&](int before) {
           return m_stages[size_t(before)]->done > chunk;
         });
}

bool TChunkPipeline::RunGuarded(TStageRun& stage, int slot)
{
  // A stage's thread must not end by an exception: what one throws stops
  // the pass and becomes its error.
  TStatus worked = ResultOf(QString(), [&] { stage.work(slot); });
  if (worked)
    return true;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_failed) {
      m_failed = true;
      m_failure = std::move(worked);
    }
  }
  for (const auto& each : m_stages)
    each->wake.notify_one();
  m_readerWake.notify_one();
  return false;
}

void TChunkPipeline::RunStage(TStageRun& stage)
{
  for (int64_t chunk = 0;; ++chunk) {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      stage.wake.wait(
          lock, [&] { return m_failed || Ready(stage, chunk) || (m_finished && m_published <= chunk); });
      if (m_failed || !Ready(stage, chunk))
        return;
    }
    if (!RunGuarded(stage, int(chunk % m_slots)))
      return;
    bool readerWaits = false;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      stage.done = chunk + 1;
      readerWaits = stage.done >= m_readerWaitsFor;
    }
    if (readerWaits)
      m_readerWake.notify_one();
    for (int dependent : stage.dependents)
      m_stages[size_t(dependent)]->wake.notify_one();
  }
}

int TChunkPipeline::AcquireSlot()
{
  if (!m_threaded)
    return m_failed ? -1 : int(m_published % m_slots);
  if (m_threads.empty())
    for (const auto& stage : m_stages)
      m_threads.emplace_back([this, run = stage.get()] { RunStage(*run); });
  std::unique_lock<std::mutex> lock(m_mutex);
  // The slot last held the chunk m_slots before this one.
  const int64_t needed = m_published - m_slots + 1;
  if (m_failed || AllDone(needed))
    return m_failed ? -1 : int(m_published % m_slots);
  // Before the reader sleeps, the stages learn of every chunk it has given.
  if (m_wokenUpTo < m_published) {
    lock.unlock();
    WakeFirstStages();
    lock.lock();
  }
  // It sleeps until the slots of a wake are free (where the stages have
  // that many chunks to finish).
  m_readerWaitsFor = std::min(needed + m_slotsPerWake - 1, m_published);
  m_readerWake.wait(lock, [&] { return m_failed || AllDone(m_readerWaitsFor); });
  m_readerWaitsFor = kNotWaiting;
  return m_failed ? -1 : int(m_published % m_slots);
}

void TChunkPipeline::Publish()
{
  if (!m_threaded) {
    const int slot = int(m_published % m_slots);
    for (const auto& stage : m_stages)
      if (m_failed || !RunGuarded(*stage, slot))
        break;
    ++m_published;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_published;
  }
  if (m_published - m_wokenUpTo >= m_chunksPerWake)
    WakeFirstStages();
}

void TChunkPipeline::WakeFirstStages()
{
  m_wokenUpTo = m_published;
  for (const auto& stage : m_stages)
    if (stage->after.empty())
      stage->wake.notify_one();
}

void TChunkPipeline::Stop()
{
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_finished = true;
  }
  for (const auto& stage : m_stages)
    stage->wake.notify_one();
  for (std::thread& thread : m_threads)
    thread.join();
  m_threads.clear();
}

TStatus TChunkPipeline::Finish()
{
  Stop();
  return m_failed ? std::move(m_failure) : TStatus();
}
