#include "engine/analysis/TChunkPipeline.h"

#include "foundation/core/UsableProcessors.h"

#include <algorithm>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// Waking a thread costs the waker more than a chunk's worth of reading where
// the stages keep up: a sleeping worker is woken once a stage has two chunks
// ready for it, or a quarter of the ring where it is larger. Likewise the
// reader, once the ring is full and it has gone to sleep, sleeps until a
// quarter of it is free again.
constexpr int64_t kLeastChunksPerWake = 2;
constexpr int kWakesPerRing = 4;
// How long a thread out of work watches for more before it sleeps: longer
// than a sleeping thread takes to wake on a virtual machine, shorter than a
// chunk takes to read, so that a reader held up by a slow disk costs the
// workers little.
constexpr auto kWatch = std::chrono::microseconds(50);
// The clock is read once in this many looks.
constexpr int kLooksPerClockReading = 32;

void PauseBriefly()
{
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

} // namespace

TChunkPipeline::TChunkPipeline(int slotCount, bool threaded, int workers)
    : m_slots(std::max(slotCount, 1)), m_threaded(threaded), m_workerCount(workers),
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
    if (before >= 0 && before < index)
      run->after.push_back(before);
  m_stages.push_back(std::move(run));
  return index;
}

template <typename TReady> bool TChunkPipeline::WatchFor(TReady&& ready)
{
  const auto until = std::chrono::steady_clock::now() + kWatch;
  for (;;) {
    for (int look = 0; look < kLooksPerClockReading; ++look) {
      if (ready())
        return true;
      PauseBriefly();
    }
    if (std::chrono::steady_clock::now() >= until)
      return ready();
  }
}

int64_t TChunkPipeline::Backlog(const TStageRun& stage) const
{
  int64_t ready = m_published.load();
  for (int before : stage.after)
    ready = std::min(ready, m_stages[size_t(before)]->done.load());
  return ready - stage.done.load();
}

int TChunkPipeline::PickStage(int64_t least, int64_t below) const
{
  int best = -1;
  int64_t bestDone = below;
  for (size_t s = 0; s < m_stages.size(); ++s) {
    const TStageRun& stage = *m_stages[s];
    const int64_t done = stage.done.load();
    if (done < bestDone && !stage.held.load() && Backlog(stage) >= least) {
      best = int(s);
      bestDone = done;
    }
  }
  return best;
}

bool TChunkPipeline::AllDone(int64_t chunks) const
{
  return std::all_of(m_stages.begin(), m_stages.end(),
                     [&](const auto& stage) { return stage->done.load() >= chunks; });
}

bool TChunkPipeline::Drained() const
{
  return AllDone(m_published.load());
}

int TChunkPipeline::WakeableStage() const
{
  if (m_urgent.load())
    return PickStage(1);
  const int stage = PickStage(m_chunksPerWake);
  if (stage >= 0)
    return stage;
  // A reader that waits for its slot is helped only by the chunks before
  // it: a worker woken for any other chunk runs it and sleeps again.
  const int64_t readerNeeds = m_readerNeeds.load();
  return readerNeeds == kNotWaiting ? -1 : PickStage(1, readerNeeds);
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
    if (!m_failed.load()) {
      m_failure = std::move(worked);
      m_failed.store(true);
    }
  }
  WakeEveryone();
  return false;
}

bool TChunkPipeline::HoldAndRun(int index, int64_t until)
{
  TStageRun& stage = *m_stages[size_t(index)];
  bool free = false;
  if (!stage.held.compare_exchange_strong(free, true))
    return false;
  // Whoever else has work waiting should not wait for this stage's run.
  WakeWorkerIfUseful();
  for (int64_t chunk = stage.done.load(); chunk < until && !m_failed.load() && Backlog(stage) > 0; ++chunk) {
    if (!RunGuarded(stage, int(chunk % m_slots)))
      break;
    stage.done.store(chunk + 1);
    WakeWhereUseful();
  }
  stage.held.store(false);
  return true;
}

void TChunkPipeline::WakeWorkerIfUseful()
{
  if (m_sleepingWorkers.load() == 0)
    return;
  // The last chunk of the pass is done: every worker may end.
  const bool over = m_finished.load() && Drained();
  if (!over && WakeableStage() < 0)
    return;
  // Taking the lock puts the waking after a sleeper's last look or into its wait.
  {
    std::lock_guard<std::mutex> lock(m_mutex);
  }
  if (over)
    m_workerWake.notify_all();
  else
    m_workerWake.notify_one();
}

void TChunkPipeline::WakeWhereUseful()
{
  WakeWorkerIfUseful();
  if (m_readerSleeps.load() && AllDone(m_readerWaitsFor.load())) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
    }
    m_readerWake.notify_one();
  }
}

void TChunkPipeline::WakeEveryone()
{
  {
    std::lock_guard<std::mutex> lock(m_mutex);
  }
  m_workerWake.notify_all();
  m_readerWake.notify_one();
}

void TChunkPipeline::RunWorker()
{
  const auto over = [this] { return m_failed.load() || (m_finished.load() && Drained()); };
  while (!m_failed.load()) {
    const int stage = PickStage(1);
    if (stage >= 0) {
      (void)HoldAndRun(stage, INT64_MAX); // taken by another worker first: look again
      continue;
    }
    if (over())
      return;
    if (WatchFor([&] { return over() || PickStage(1) >= 0; }))
      continue;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_sleepingWorkers.fetch_add(1);
    m_workerWake.wait(lock, [&] { return over() || WakeableStage() >= 0; });
    m_sleepingWorkers.fetch_sub(1);
  }
}

void TChunkPipeline::StartWorkers()
{
  if (!m_workers.empty() || m_stages.empty())
    return;
  // A worker on each processor the process may use (its affinity: taskset,
  // a container's share), but the reader's, and none without a stage to take.
  const int count =
      m_workerCount > 0 ? m_workerCount : std::min(int(m_stages.size()), std::max(1, UsableProcessors() - 1));
  for (int w = 0; w < count; ++w)
    m_workers.emplace_back([this] { RunWorker(); });
}

int TChunkPipeline::AcquireSlot()
{
  const int64_t published = m_published.load();
  const int slot = int(published % m_slots);
  if (!m_threaded)
    return m_failed.load() ? -1 : slot;
  StartWorkers();
  // The slot last held the chunk m_slots before this one.
  const int64_t needed = published - m_slots + 1;
  if (m_failed.load() || AllDone(needed))
    return m_failed.load() ? -1 : slot;
  m_readerNeeds.store(needed);
  WakeWorkerIfUseful();
  const auto free = [&] { return m_failed.load() || AllDone(needed); };
  // After a chunk of its own the reader looks again at once, without a watch.
  bool helped = false;
  while (!(helped ? free() : WatchFor(free))) {
    helped = false;
    // No worker has come to the chunks that hold the slot back, of a stage
    // that none holds: the reader runs them itself. The workers get the
    // watch to come first, since while the reader runs a chunk it reads none.
    const int behind = PickStage(1, needed);
    if (behind >= 0 && HoldAndRun(behind, needed)) {
      helped = true;
      continue;
    }
    // Where those stages are in the workers' hands, it takes the next chunk
    // of any other stage that none holds rather than sleep beside their
    // backlog: with one worker the stages held the slot back one after the
    // other, and a pass on two processors took as long as on one.
    const int ready = PickStage(1);
    if (ready >= 0 && HoldAndRun(ready, m_stages[size_t(ready)]->done.load() + 1)) {
      helped = true;
      continue;
    }
    // Else it sleeps until the slots of a wake are free (where the stages
    // have that many chunks to finish), and the chunks before those are
    // worth a worker's wake.
    const int64_t wake = std::min(needed + m_slotsPerWake - 1, published);
    m_readerNeeds.store(wake);
    WakeWorkerIfUseful();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_readerWaitsFor.store(wake);
    m_readerSleeps.store(true);
    m_readerWake.wait(lock, [&] { return m_failed.load() || AllDone(m_readerWaitsFor.load()); });
    m_readerSleeps.store(false);
    m_readerWaitsFor.store(kNotWaiting);
    m_readerNeeds.store(needed);
  }
  m_readerNeeds.store(kNotWaiting);
  return m_failed.load() ? -1 : slot;
}

void TChunkPipeline::Publish()
{
  const int64_t published = m_published.load();
  if (!m_threaded) {
    const int slot = int(published % m_slots);
    for (const auto& stage : m_stages)
      if (m_failed.load() || !RunGuarded(*stage, slot))
        break;
    m_published.store(published + 1);
    return;
  }
  m_published.store(published + 1);
  WakeWorkerIfUseful();
}

void TChunkPipeline::Stop()
{
  if (m_workers.empty())
    return;
  m_urgent.store(true);
  m_finished.store(true);
  WakeEveryone();
  // The reader, out of chunks to read, helps to finish the last ones.
  for (int stage = PickStage(1); stage >= 0 && !m_failed.load(); stage = PickStage(1))
    (void)HoldAndRun(stage, INT64_MAX); // taken by a worker first: it finishes them
  for (std::thread& worker : m_workers)
    worker.join();
  m_workers.clear();
}

TStatus TChunkPipeline::Finish()
{
  Stop();
  return m_failed.load() ? std::move(m_failure) : TStatus();
}
