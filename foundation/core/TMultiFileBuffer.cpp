#include "foundation/core/TMultiFileBuffer.h"

#include "foundation/core/FastMemory.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kDropFromSystemCacheMode = 1;
constexpr int kWriteThroughMode = 2;
// A read of the file costs a system call and the kernel's lookups whatever
// its size: in 64 KiB blocks they were a quarter of reading floats from the
// page cache. Runs of four such blocks take that cost four times less often
// and still lie in the processor's cache while their blocks are converted
// (measured: runs of 448 KiB were no faster, runs of 128 KiB slower).
constexpr int64_t kRunBytes = 0x40000;
// The regions walked at once that each keep their run (the channels of a
// document in files of their own, read in turn).
constexpr size_t kMaxRuns = 4;

void FreeRunMemory(char* memory)
{
  FreePageAlignedMemory(memory);
}
} // namespace

void TMultiFileBuffer::TPageAlignedFree::operator()(char* block) const
{
  FreePageAlignedMemory(block);
}

// Whole blocks of a region read in one go, from its first block on.
struct TMultiFileBuffer::TRun
{
  std::shared_ptr<TBufferedFile> region;
  int64_t firstIndex = 0;
  int64_t blockCount = 0;
  std::shared_ptr<char> memory;
};

struct TMultiFileBuffer::TBlock
{
  std::shared_ptr<TBufferedFile> region;
  int64_t index = 0;         // block number inside the region
  int64_t filePosition = 0;  // of the first byte
  int64_t size = 0;          // bytes of the region it holds
  char* data = nullptr;      // in memory, or in the run's memory
  TBlockMemory memory;       // the region's block size, or more when reused
  std::shared_ptr<char> run; // the memory of the run it was read in
  int64_t capacity = 0;      // bytes of data
  bool written = false;
  int64_t lastUse = 0;
};

TMultiFileBuffer::TMultiFileBuffer(int mode, int channelCount, int blockCount, int cacheMode, int64_t limit,
                                   int perThreadKiB)
    : m_mode(mode == kWrite ? kWrite : kRead), m_channelCount(channelCount),
      m_blockCount(std::max(blockCount, 1)), m_cacheMode(cacheMode), m_limit(limit > 0 ? limit : 0),
      m_budgetBytes(perThreadKiB > 0 ? int64_t(perThreadKiB) * 1024 : 0),
      m_runBytes(m_budgetBytes > 0 ? std::min<int64_t>(kRunBytes, m_budgetBytes / int64_t(kMaxRuns))
                                   : kRunBytes)
{
}

TMultiFileBuffer::~TMultiFileBuffer()
{
  std::lock_guard lock(m_mutex);
  for (TBlock& block : m_blocks)
    FlushBlock(block, -1);
}

void TMultiFileBuffer::RegisterRegion(int slot, std::unique_ptr<TBufferedFile> region)
{
  if (slot < 0 || !region)
    return;
  std::lock_guard lock(m_mutex);
  if (size_t(slot) >= m_slots.size()) {
    m_slots.resize(size_t(slot) + 1);
    m_currentBlocks.resize(size_t(slot) + 1, nullptr);
  }
  std::shared_ptr<TBufferedFile> known;
  for (const std::shared_ptr<TBufferedFile>& candidate : m_regions) {
    if (candidate->IsSameRegionAs(*region)) {
      known = candidate;
      known->SetLength(region->GetLength());
      break;
    }
  }
  if (!known) {
    known = std::shared_ptr<TBufferedFile>(std::move(region));
    m_regions.push_back(known);
  }
  if (m_slots[size_t(slot)] != known)
    m_currentBlocks[size_t(slot)] = nullptr;
  m_slots[size_t(slot)] = known;
}

std::shared_ptr<TBufferedFile> TMultiFileBuffer::FindRegion(int slot) const
{
  if (slot < 0 || size_t(slot) >= m_slots.size())
    return nullptr;
  return m_slots[size_t(slot)];
}

TMultiFileBuffer::TBlock* TMultiFileBuffer::FindBlock(const TBufferedFile* region, int64_t index)
{
  for (TBlock& block : m_blocks)
    if (block.region.get() == region && block.index == index)
      return &block;
  return nullptr;
}

bool TMultiFileBuffer::IsCurrentOfSomeSlot(const TBlock* block) const
{
  return std::find(m_currentBlocks.begin(), m_currentBlocks.end(), block) != m_currentBlocks.end();
}

bool TMultiFileBuffer::FlushBlock(TBlock& block, int64_t upTo)
{
  if (!block.written)
    return true;
  block.written = false;
  int64_t count = block.size;
  if (upTo >= 0)
    count = std::clamp<int64_t>(upTo - block.filePosition, 0, block.size);
  if (count > 0 && !block.region->WriteAt(block.filePosition, block.data, count)) {
    m_writeError = true;
    return false;
  }
  return true;
}

void TMultiFileBuffer::EvictBlock(std::list<TBlock>::iterator block)
{
  FlushBlock(*block, -1);
  if (m_cacheMode == kDropFromSystemCacheMode)
    block->region->DropFromSystemCache(block->filePosition, block->size);
  std::replace(m_currentBlocks.begin(), m_currentBlocks.end(), static_cast<const TBlock*>(&*block),
               static_cast<const TBlock*>(nullptr));
  // A walk evicts a block just before it loads the next: its memory, already
  // in the process, serves that load (fresh memory would be faulted in and
  // zeroed by the system page by page while the file's bytes are copied in).
  if (block->memory && (!m_spareMemory || block->capacity > m_spareCapacity)) {
    m_spareMemory = std::move(block->memory);
    m_spareCapacity = block->capacity;
  }
  m_blocks.erase(block);
}

void TMultiFileBuffer::MakeRoomFor(const TBufferedFile* region)
{
  // The least recently used block that no slot is working in, of one region
  // or of all.
  auto leastRecentlyUsed = [this](const TBufferedFile* only) {
    auto chosen = m_blocks.end();
    for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it) {
      if ((only && it->region.get() != only) || IsCurrentOfSomeSlot(&*it))
        continue;
      if (chosen == m_blocks.end() || it->lastUse < chosen->lastUse)
        chosen = it;
    }
    return chosen;
  };
  if (m_limit > 0) {
    auto held = std::count_if(m_blocks.begin(), m_blocks.end(),
                              [region](const TBlock& block) { return block.region.get() == region; });
    for (; held >= m_limit; --held) {
      auto victim = leastRecentlyUsed(region);
      if (victim == m_blocks.end())
        break;
      EvictBlock(victim);
    }
  }
  auto bytesHeld = [this] {
    int64_t bytes = 0;
    for (const TBlock& block : m_blocks)
      bytes += block.region->GetBlockSize();
    return bytes;
  };
  while (!m_blocks.empty() && (m_blocks.size() >= size_t(m_blockCount) ||
                               (m_budgetBytes > 0 && bytesHeld() + region->GetBlockSize() > m_budgetBytes))) {
    auto victim = leastRecentlyUsed(nullptr);
    if (victim == m_blocks.end())
      break;
    EvictBlock(victim);
  }
}

TMultiFileBuffer::TBlock* TMultiFileBuffer::LoadBlock(const std::shared_ptr<TBufferedFile>& region,
                                                      int64_t index, bool forward)
{
  if (TBlock* block = LoadBlockOfRun(region, index, forward))
    return block;
  const int64_t blockSize = region->GetBlockSize();
  const int64_t offset = index * blockSize;
  int64_t size = blockSize;
  if (!region->IsOpenEnded())
    size = std::min(blockSize, region->GetLength() - offset);

  TBlock block;
  block.region = region;
  block.index = index;
  block.filePosition = region->GetStart() + offset;
  block.size = size;
  if (m_spareMemory && m_spareCapacity >= blockSize) {
    block.memory = std::move(m_spareMemory);
    block.capacity = m_spareCapacity;
  } else {
    block.memory.reset(static_cast<char*>(AllocPageAlignedMemory(size_t(blockSize))));
    block.capacity = blockSize;
    ++m_allocations;
  }
  if (!block.memory)
    return nullptr;
  block.data = block.memory.get();
  const int64_t read = region->ReadAt(block.filePosition, block.data, size);
  if (read < 0)
    return nullptr;
  // Past the end of the file (a file that shrank, or one being written) the
  // block holds silence.
  std::memset(block.data + read, 0, size_t(blockSize - read));
  m_blocks.push_back(std::move(block));
  return &m_blocks.back();
}

// The block from a run that holds it, or from a new run when the walk goes
// forward from the block before it; nullptr when a single block is to be
// read (random or backward access, a file being written, blocks too large
// for a run, a file shorter than the run expected).
TMultiFileBuffer::TBlock* TMultiFileBuffer::LoadBlockOfRun(const std::shared_ptr<TBufferedFile>& region,
                                                           int64_t index, bool forward)
{
  const TRun* run = FindRun(region.get(), index);
  if (!run) {
    if (m_mode != kRead || !forward || region->IsOpenEnded() || GetRunBlockCount(*region) < 2 || index == 0 ||
        (!FindBlock(region.get(), index - 1) && !FindRun(region.get(), index - 1)))
      return nullptr;
    run = ReadRun(region, index);
    if (!run)
      return nullptr;
  }
  const int64_t blockSize = region->GetBlockSize();
  TBlock block;
  block.region = region;
  block.index = index;
  block.filePosition = region->GetStart() + index * blockSize;
  block.size = std::min(blockSize, region->GetLength() - index * blockSize);
  block.run = run->memory;
  block.data = run->memory.get() + (index - run->firstIndex) * blockSize;
  block.capacity = blockSize;
  m_blocks.push_back(std::move(block));
  return &m_blocks.back();
}

int64_t TMultiFileBuffer::GetRunBlockCount(const TBufferedFile& region) const
{
  return m_runBytes / region.GetBlockSize();
}

const TMultiFileBuffer::TRun* TMultiFileBuffer::FindRun(const TBufferedFile* region, int64_t index) const
{
  for (const TRun& run : m_runs)
    if (run.region.get() == region && index >= run.firstIndex && index < run.firstIndex + run.blockCount)
      return &run;
  return nullptr;
}

// Memory for a run: one that no block lies in any more, or fresh.
std::shared_ptr<char> TMultiFileBuffer::TakeRunMemory()
{
  for (const std::shared_ptr<char>& memory : m_runMemory)
    if (memory.use_count() == 1)
      return memory;
  std::shared_ptr<char> memory(static_cast<char*>(AllocPageAlignedMemory(size_t(m_runBytes))), FreeRunMemory);
  if (memory)
    m_runMemory.push_back(memory);
  ++m_allocations;
  return memory;
}

const TMultiFileBuffer::TRun* TMultiFileBuffer::ReadRun(const std::shared_ptr<TBufferedFile>& region,
                                                        int64_t index)
{
  // The region's previous run is behind the walk: the blocks in it that no
  // slot works in go, so that its memory serves this run.
  const auto previous =
      std::find_if(m_runs.begin(), m_runs.end(), [&](const TRun& run) { return run.region == region; });
  if (previous != m_runs.end()) {
    for (auto it = m_blocks.begin(); it != m_blocks.end();) {
      const auto next = std::next(it);
      if (it->run == previous->memory && !IsCurrentOfSomeSlot(&*it))
        EvictBlock(it);
      it = next;
    }
    m_runs.erase(previous);
  } else if (m_runs.size() >= kMaxRuns) {
    m_runs.erase(m_runs.begin());
  }
  // Unused memory beyond what the runs can take is given back.
  std::erase_if(m_runMemory, [this](const std::shared_ptr<char>& memory) {
    return memory.use_count() == 1 && m_runMemory.size() > kMaxRuns + 1;
  });

  const int64_t blockSize = region->GetBlockSize();
  const int64_t offset = index * blockSize;
  const int64_t bytes = std::min(GetRunBlockCount(*region) * blockSize, region->GetLength() - offset);
  std::shared_ptr<char> memory = TakeRunMemory();
  if (!memory)
    return nullptr;
  const int64_t read = region->ReadAt(region->GetStart() + offset, memory.get(), bytes);
  // Only what the file holds: a short read (a file that shrank) leaves its
  // last blocks to single reads, which give silence past its end.
  const int64_t blocks =
      read == bytes ? (bytes + blockSize - 1) / blockSize : std::max<int64_t>(read, 0) / blockSize;
  if (blocks == 0)
    return nullptr;
  m_runs.push_back({region, index, blocks, std::move(memory)});
  return &m_runs.back();
}

void TMultiFileBuffer::FlushWrittenBlocksExcept(const TBlock* keep)
{
  for (TBlock& block : m_blocks)
    if (&block != keep)
      FlushBlock(block, -1);
}

char* TMultiFileBuffer::GetVirtualPointer(int slot, int64_t position, bool forward, TBlockBounds* bounds)
{
  std::lock_guard lock(m_mutex);
  const std::shared_ptr<TBufferedFile> region = FindRegion(slot);
  if (!region)
    return nullptr;
  const int64_t offset = position - region->GetStart();
  if (offset < 0 || (!region->IsOpenEnded() && offset >= region->GetLength()))
    return nullptr;

  if (char* memory = region->GetDirectMemory()) {
    if (bounds)
      *bounds = {memory, memory + region->GetLength(), region->GetStart()};
    return memory + offset;
  }

  const bool hadError = m_writeError;
  const int64_t index = offset / region->GetBlockSize();
  TBlock* block = FindBlock(region.get(), index);
  if (m_mode == kWrite && m_cacheMode == kWriteThroughMode)
    FlushWrittenBlocksExcept(block);
  if (!block) {
    m_currentBlocks[size_t(slot)] = nullptr; // the slot moves on: its old block may go
    MakeRoomFor(region.get());
  }
  if (m_writeError && !hadError)
    return nullptr; // what was written before could not be put into its file
  const bool loaded = !block;
  if (!block) {
    block = LoadBlock(region, index, forward);
    if (!block)
      return nullptr;
  }
  block->lastUse = ++m_useStamp;
  if (m_mode == kWrite)
    block->written = true;
  m_currentBlocks[size_t(slot)] = block;

  // The next block is announced once, when the walk enters this one (a run
  // has read the blocks after its own, but its last).
  if (loaded && m_readAhead && forward && m_mode == kRead && !FindRun(region.get(), index + 1))
    region->Prefetch(block->filePosition + block->size, region->GetBlockSize());
  if (bounds)
    *bounds = {block->data, block->data + block->size, block->filePosition};
  return block->data + (position - block->filePosition);
}

int64_t TMultiFileBuffer::ReadBytes(int slot, int64_t position, int64_t count, char* out)
{
  std::lock_guard lock(m_mutex);
  const std::shared_ptr<TBufferedFile> region = FindRegion(slot);
  const int64_t offset = position - (region ? region->GetStart() : 0);
  if (!region || offset < 0 || count <= 0)
    return 0;
  if (!region->IsOpenEnded())
    count = std::min(count, std::max<int64_t>(0, region->GetLength() - offset));
  if (const char* memory = region->GetDirectMemory()) {
    std::memcpy(out, memory + offset, size_t(count));
    return count;
  }
  const int64_t blockSize = region->GetBlockSize();
  int64_t done = 0;
  while (done < count) {
    const int64_t at = offset + done;
    const int64_t index = at / blockSize;
    const int64_t inBlock = at - index * blockSize;
    if (const TBlock* block = FindBlock(region.get(), index)) {
      const int64_t n = std::min(count - done, blockSize - inBlock);
      std::memcpy(out + done, block->data + inBlock, size_t(n));
      done += n;
      continue;
    }
    // The run of blocks that no block of the cache holds goes in one read.
    int64_t end = (index + 1) * blockSize;
    while (end < offset + count && !FindBlock(region.get(), end / blockSize))
      end += blockSize;
    const int64_t n = std::min(offset + count, end) - at;
    const int64_t read = region->ReadAt(region->GetStart() + at, out + done, n);
    if (read < 0)
      return -1;
    std::memset(out + done + read, 0, size_t(n - read));
    if (m_cacheMode == kDropFromSystemCacheMode)
      region->DropFromSystemCache(region->GetStart() + at, n);
    else if (m_readAhead && m_mode == kRead && done + n == count)
      region->Prefetch(region->GetStart() + at + n, blockSize);
    done += n;
  }
  return count;
}

bool TMultiFileBuffer::ValidateWriting(int64_t from, int64_t to)
{
  std::lock_guard lock(m_mutex);
  for (TBlock& block : m_blocks) {
    if (block.filePosition >= to)
      block.written = false; // beyond the end of the data: never goes to the file
    else
      FlushBlock(block, to);
  }
  return !m_writeError;
}

void TMultiFileBuffer::StopUsingFile(const void* identity)
{
  std::lock_guard lock(m_mutex);
  for (auto it = m_blocks.begin(); it != m_blocks.end();) {
    auto next = std::next(it);
    if (it->region->GetIdentity() == identity)
      EvictBlock(it);
    it = next;
  }
  std::erase_if(m_runs, [identity](const TRun& run) { return run.region->GetIdentity() == identity; });
  for (std::shared_ptr<TBufferedFile>& slot : m_slots)
    if (slot && slot->GetIdentity() == identity)
      slot.reset();
  std::erase_if(m_regions, [identity](const std::shared_ptr<TBufferedFile>& region) {
    return region->GetIdentity() == identity;
  });
}

int TMultiFileBuffer::GetBlockCount() const
{
  std::lock_guard lock(m_mutex);
  return int(m_blocks.size());
}
