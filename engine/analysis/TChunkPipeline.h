#pragma once

// Chunks of one pass go through a row of stages. Each stage takes every
// chunk in order, one at a time, and may wait for another stage's work on
// the same chunk. The reader fills the chunks in a ring of slots and reuses
// a slot once every stage is done with it.
//
// Threaded, a few workers share the stages: a worker takes the stage furthest
// behind of those that have a chunk ready and that no other worker holds,
// and keeps it while it has chunks ready. A worker that loses its processor
// for a while so holds back only the stage in its hands; the others go on
// with the rest. On a virtual machine a thread that sleeps is slow to wake,
// so a worker out of work, and the reader with the ring full, first watch
// the counts of chunks for a moment before they sleep. Where no worker has
// come meanwhile to the chunks that hold its slot back, the reader runs them,
// and where the workers hold those, it runs chunks of the other stages.
//
// Unthreaded, the stages run one after the other on the reader's thread as
// each chunk comes: every stage sees the same chunks in the same order
// either way, so both give the same results.

#include "foundation/core/TResult.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class TChunkPipeline
{
public:
  // The stage's work on the chunk held in the slot; on a worker thread, or
  // on the reader's.
  using TStage = std::function<void(int slot)>;

  // `workers`: the threads that share the stages, when threaded; 0 for one
  // on each processor the process may use but the reader's, and no more
  // than the stages.
  TChunkPipeline(int slotCount, bool threaded, int workers = 0);
  // Stops the stages (as Finish does) if they still run.
  ~TChunkPipeline();
  TChunkPipeline(const TChunkPipeline&) = delete;
  TChunkPipeline& operator=(const TChunkPipeline&) = delete;

  // Before the first chunk. `after`: the stages whose work on a chunk this
  // one waits for (each added before it); none for a stage that waits only
  // for the reader.
  int AddStage(TStage stage, std::vector<int> after = {});
  int AddStage(TStage stage, int after) { return AddStage(std::move(stage), std::vector<int>{after}); }
  // The slot the next chunk is read into, once no stage needs it any more;
  // -1 when a stage has failed.
  int AcquireSlot();
  // The chunk in the slot acquired last is ready for the stages.
  void Publish();
  // No more chunks: waits for the stages to finish them. Fails when a stage
  // threw, with what it threw.
  [[nodiscard]] TStatus Finish();

private:
  // Its own cache line: the worker that holds a stage writes its count on
  // every chunk, while the others read the counts of all.
  struct alignas(64) TStageRun
  {
    TStage work;
    std::vector<int> after;
    std::atomic<int64_t> done{0}; // chunks finished; written by its holder alone
    std::atomic<bool> held{false};
  };

  void StartWorkers();
  // On each worker thread.
  void RunWorker();
  // The chunks the stage could take now.
  int64_t Backlog(const TStageRun& stage) const;
  // The stage no one holds that is furthest behind of those with at least
  // `least` chunks ready, below `below` chunks done; -1 when none is.
  int PickStage(int64_t least, int64_t below = INT64_MAX) const;
  // Holds the stage and runs its chunks while they are ready, up to `until`
  // chunks done; false when the stage was held already.
  bool HoldAndRun(int stage, int64_t until);
  // False when the stage threw: then the pipeline has failed.
  bool RunGuarded(TStageRun& stage, int slot);
  // Whether every stage has finished the chunks before this one.
  bool AllDone(int64_t chunks) const;
  // Whether the stages have finished every chunk published.
  bool Drained() const;
  // The stage a sleeping worker is woken for: one with a wake's worth of
  // chunks ready, or one that holds back the slot the reader waits for; -1
  // when none is.
  int WakeableStage() const;
  // After a chunk is published or finished: wakes a sleeping worker where a
  // stage has enough work for it, and the reader where its wait is over.
  void WakeWhereUseful();
  void WakeWorkerIfUseful();
  void WakeEveryone();
  // Watches `ready` for a moment; false when it stayed false.
  template <typename TReady> static bool WatchFor(TReady&& ready);
  void Stop();

  static constexpr int64_t kNotWaiting = INT64_MAX;

  int m_slots;
  bool m_threaded;
  int m_workerCount;
  int64_t m_chunksPerWake; // the chunks ready before a sleeping worker is woken
  int m_slotsPerWake;      // the slots freed before a sleeping reader is woken
  std::vector<std::unique_ptr<TStageRun>> m_stages;
  std::vector<std::thread> m_workers;
  std::mutex m_mutex; // for the sleeps and the failure
  std::condition_variable m_workerWake;
  std::condition_variable m_readerWake;
  std::atomic<int64_t> m_published{0}; // written by the reader alone
  std::atomic<int> m_sleepingWorkers{0};
  std::atomic<bool> m_readerSleeps{false};
  // While the reader sleeps: the chunks every stage must have finished to wake it.
  std::atomic<int64_t> m_readerWaitsFor{kNotWaiting};
  // The pass ends: a single chunk ready is worth a wake.
  std::atomic<bool> m_urgent{false};
  // While the reader waits: the chunks every stage must have finished for
  // its slot to be free, or, while it sleeps, for its wake.
  std::atomic<int64_t> m_readerNeeds{kNotWaiting};
  std::atomic<bool> m_finished{false};
  std::atomic<bool> m_failed{false};
  TStatus m_failure; // what the first stage to fail threw; under the lock
};
