#pragma once

// Chunks of one pass go through a row of stages. Each stage takes every
// chunk in order, on a thread of its own, so that a stage slower on one
// chunk catches up on the next instead of holding the others back; a stage
// may wait for another one's work on the same chunk. The reader fills the
// chunks in a ring of slots and reuses a slot once every stage is done with
// it. Unthreaded, the stages run one after the other on the reader's thread
// as each chunk comes: every stage sees the same chunks in the same order
// either way, so both give the same results.

#include "foundation/core/TResult.h"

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
  // The stage's work on the chunk held in the slot.
  using TStage = std::function<void(int slot)>;

  TChunkPipeline(int slotCount, bool threaded);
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
  struct TStageRun
  {
    TStage work;
    std::vector<int> after;
    std::vector<int> dependents; // the stages that wait for this one
    int64_t done = 0;            // chunks finished, under the lock
    std::condition_variable wake;
  };
  void RunStage(TStageRun& stage);
  // False when the stage threw: then the pipeline has failed.
  bool RunGuarded(TStageRun& stage, int slot);
  bool Ready(const TStageRun& stage, int64_t chunk) const;
  // Whether every stage has finished the chunks before this one; under the lock.
  bool AllDone(int64_t chunks) const;
  void Stop();
  // Tells the stages that wait for the reader of the chunks published.
  void WakeFirstStages();

  static constexpr int64_t kNotWaiting = INT64_MAX;

  int m_slots;
  bool m_threaded;
  int64_t m_chunksPerWake; // the chunks published before the stages are woken
  int m_slotsPerWake;      // the slots freed before the reader is woken
  std::vector<std::unique_ptr<TStageRun>> m_stages;
  std::vector<std::thread> m_threads;
  std::mutex m_mutex;
  std::condition_variable m_readerWake;
  int64_t m_published = 0; // written by the reader alone, under the lock
  int64_t m_wokenUpTo = 0; // the reader's own: the chunks the stages were told of
  // While the reader sleeps: the chunks every stage must have finished to
  // wake it. Under the lock.
  int64_t m_readerWaitsFor = kNotWaiting;
  bool m_finished = false;
  bool m_failed = false;
  TStatus m_failure; // what the first stage to fail threw
};
