#include "foundation/core/TMultiFileBuffer.h"

#include "foundation/core/FastMemory.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kDropFromSystemCacheMode = 1;
constexpr int kWriteThroughMode = 2;
// The most a forward walk fetches in one read: at 64 KiB a read, the
// system's per-call cost is a sixth of copying the bytes from its file
// cache; at 256 KiB it is small, and the run still fits the processor's
// second-level cache together with what the caller converts it into.
constexpr int64_t kMaxRunBytes = 256 * 1024;
} // namespace

bool TMultiFileBuffer::AllowsMappedFrames() const
{
  return m_mode == kRead && m_cacheMode != kDropFromSystemCacheMode;
}

void TMultiFileBuffer::TPageAlignedFree::operator()(char* block) const
{
  FreePageAlignedMemory(block);
}

struct TMultiFileBuffer::TBlock
{
  std::shared_ptr<TBufferedFile> region;
  int64_t index = 0;        // block number inside the region
  int64_t count = 1;        // consecutive block numbers held, from index
  int64_t filePosition = 0; // of the first byte
  int64_t size = 0;         // bytes of the region it holds
  TBlockMemory data;        // count times the region's block size, or more when reused
  int64_t capacity = 0;     // bytes of data
  bool written = false;
  int64_t lastUse = 0;
};

TMultiFileBuffer::TMultiFileBuffer(int mode, int channelCount, int blockCount, int cacheMode, int64_t limit,
                                   int perThreadKiB)
    : m_mode(mode == kWrite ? kWrite : kRead), m_channelCount(channelCount),
      m_blockCount(std::max(blockCount, 1)), m_cacheMode(cacheMode), m_limit(limit > 0 ? limit : 0),
      m_budgetBytes(perThreadKiB > 0 ? int64_t(perThreadKiB) * 1024 : 0)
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
    if (block.region.get() == region && index >= block.index && index < block.index + block.count)
      return &block;
  return nullptr;
}

int64_t TMultiFileBuffer::HeldBytes() const
{
  int64_t bytes = 0;
  for (const TBlock& block : m_blocks)
    bytes += block.count * block.region->GetBlockSize();
  return bytes;
}

int64_t TMultiFileBuffer::RunLength(const TBufferedFile& region, int64_t index, bool forward) const
{
  // A walk that goes on from the block before this one is likely to go on
  // further: each step of it reads twice as many blocks at a time as the
  // step before, up to the ceiling. Reads out of order stay at one block,
  // so that scrubbing or many readers never fetch bytes they do not use.
  if (m_mode != kRead || !forward || index == 0 || region.IsOpenEnded())
    return 1;
  const int64_t blockSize = region.GetBlockSize();
  int64_t previous = 0;
  for (const TBlock& block : m_blocks)
    if (block.region.get() == &region && block.index + block.count == index)
      previous = block.count;
  if (previous == 0)
    return 1;
  // Each slot's share of the blocks the buffer may hold and of its memory
  // budget, and no more than its ceiling per region: with every slot
  // working in a run, the buffer holds no more than with every slot in a
  // single block, or its budget, as before.
  const int64_t slotsInUse = std::max<int64_t>(
      1, std::count_if(m_slots.begin(), m_slots.end(),
                       [](const std::shared_ptr<TBufferedFile>& slot) { return slot != nullptr; }));
  int64_t run = std::min(previous * 2, std::max<int64_t>(1, kMaxRunBytes / blockSize));
  run = std::min<int64_t>(run, m_blockCount / slotsInUse);
  if (m_budgetBytes > 0)
    run = std::min(run, m_budgetBytes / slotsInUse / blockSize);
  if (m_limit > 0)
    run = std::min(run, m_limit);
  // Not past the region's end, nor over a block already held (its bytes
  // are in memory; fetching them again would read them twice).
  const int64_t blocksInRegion = (region.GetLength() + blockSize - 1) / blockSize;
  run = std::min(run, blocksInRegion - index);
  for (int64_t k = 1; k < run; ++k)
    for (const TBlock& block : m_blocks)
      if (block.region.get() == &region && index + k >= block.index &&
          index + k < block.index + block.count) {
        run = k;
        break;
      }
  return std::max<int64_t>(run, 1);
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
  if (count > 0 && !block.region->WriteAt(block.filePosition, block.data.get(), count)) {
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
  if (!m_spareMemory || block->capacity > m_spareCapacity) {
    m_spareMemory = std::move(block->data);
    m_spareCapacity = block->capacity;
  }
  m_blocks.erase(block);
}

int64_t TMultiFileBuffer::MakeRoomFor(const TBufferedFile* region, int64_t blocks)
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
  auto heldOfRegion = [this, region] {
    int64_t held = 0;
    for (const TBlock& block : m_blocks)
      if (block.region.get() == region)
        held += block.count;
    return held;
  };
  if (m_limit > 0) {
    while (heldOfRegion() + blocks > m_limit) {
      auto victim = leastRecentlyUsed(region);
      if (victim == m_blocks.end())
        break;
      EvictBlock(victim);
    }
  }
  // Where runs are held, the memory is counted too, in blocks of this
  // region's size: runs never hold more than the single blocks they stand
  // for would. Without runs this is the count of blocks alone, as it was.
  const int64_t blockSize = region->GetBlockSize();
  const int64_t ceiling = int64_t(m_blockCount) * blockSize;
  const auto runHeld = [this] {
    return std::any_of(m_blocks.begin(), m_blocks.end(), [](const TBlock& block) { return block.count > 1; });
  };
  auto full = [&](int64_t wanted) {
    if (m_blocks.size() >= size_t(m_blockCount))
      return true;
    const int64_t held = HeldBytes() + wanted * blockSize;
    return ((wanted > 1 || runHeld()) && held > ceiling) || (m_budgetBytes > 0 && held > m_budgetBytes);
  };
  while (!m_blocks.empty() && full(blocks)) {
    auto victim = leastRecentlyUsed(nullptr);
    if (victim == m_blocks.end())
      break;
    EvictBlock(victim);
  }
  // Blocks that slots still work in may leave room for a shorter run only.
  while (blocks > 1 && (full(blocks) || (m_limit > 0 && heldOfRegion() + blocks > m_limit)))
    --blocks;
  return blocks;
}

TMultiFileBuffer::TBlock* TMultiFileBuffer::LoadBlock(const std::shared_ptr<TBufferedFile>& region,
                                                      int64_t index, int64_t count)
{
  const int64_t bytes = count * region->GetBlockSize();
  const int64_t offset = index * region->GetBlockSize();
  int64_t size = bytes;
  if (!region->IsOpenEnded())
    size = std::min(bytes, region->GetLength() - offset);

  TBlock block;
  block.region = region;
  block.index = index;
  block.count = count;
  block.filePosition = region->GetStart() + offset;
  block.size = size;
  if (m_spareMemory && m_spareCapacity >= bytes) {
    block.data = std::move(m_spareMemory);
    block.capacity = m_spareCapacity;
  } else {
    // A spare too small for this load is let go rather than kept beside it.
    m_spareMemory.reset();
    m_spareCapacity = 0;
    block.data.reset(static_cast<char*>(AllocPageAlignedMemory(size_t(bytes))));
    block.capacity = bytes;
  }
  if (!block.data)
    return nullptr;
  const int64_t read = region->ReadAt(block.filePosition, block.data.get(), size);
  if (read < 0)
    return nullptr;
  // Past the end of the file (a file that shrank, or one being written) the
  // block holds silence.
  std::memset(block.data.get() + read, 0, size_t(bytes - read));
  m_blocks.push_back(std::move(block));
  return &m_blocks.back();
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
  // Asked before room is made: the block the walk leaves is still held.
  int64_t run = 1;
  if (!block) {
    run = RunLength(*region, index, forward);
    m_currentBlocks[size_t(slot)] = nullptr; // the slot moves on: its old block may go
    run = MakeRoomFor(region.get(), run);
  }
  if (m_writeError && !hadError)
    return nullptr; // what was written before could not be put into its file
  const bool loaded = !block;
  if (!block) {
    block = LoadBlock(region, index, run);
    if (!block)
      return nullptr;
  }
  block->lastUse = ++m_useStamp;
  if (m_mode == kWrite)
    block->written = true;
  m_currentBlocks[size_t(slot)] = block;

  // The next block is announced once, when the walk enters this one.
  if (loaded && m_readAhead && forward && m_mode == kRead)
    region->Prefetch(block->filePosition + block->size, block->count * region->GetBlockSize());
  if (bounds)
    *bounds = {block->data.get(), block->data.get() + block->size, block->filePosition};
  return block->data.get() + (position - block->filePosition);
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
    if (const TBlock* block = FindBlock(region.get(), index)) {
      const int64_t inBlock = at - block->index * blockSize;
      const int64_t n = std::min(count - done, block->count * blockSize - inBlock);
      std::memcpy(out + done, block->data.get() + inBlock, size_t(n));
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
