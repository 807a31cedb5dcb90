#pragma once

#include "foundation/core/TBufferedFile.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

// A block cache over the sample regions of several files at once. Readers
// and writers of audio register the region they need (through
// TClassicBufferedFile::Register or TMemoryBufferedFile::Register) under a
// slot, then ask for the memory of a byte position with GetVirtualPointer and
// work in that block directly.
//
// The values the callers pass, and what they mean here:
// - mode: 0 reading, 1 writing. In writing mode every block handed out is
//   written back to its file: when it leaves the cache, at ValidateWriting,
//   at StopUsingFile and at destruction (where a failure can no longer be
//   reported: writers end with ValidateWriting).
// - blockCount: how many blocks the cache keeps (at least one).
// - cacheMode (TFile::ECacheMode): 1 drops blocks from the system's file cache
//   once they leave this cache (data read once); 2 is write-through: a
//   written block goes to its file as soon as another block is asked for;
//   other values keep blocks until they are evicted.
// - limit: a ceiling on the blocks held per registered region; 0 or less
//   (such as -0x40000000, the bit pattern of 0xC0000000) means none.
// - perThreadKiB: a budget for the memory of the blocks, in KiB (2000 for
//   every caller); 0 or less means none.
// Beyond the blocks held, the memory of the block evicted last is kept for
// the next load, so that a walk does not take fresh memory for every block.
// A reading walk that goes on forward from a block it holds fetches the
// following blocks in one read and is handed them as one block (twice as
// many at each step, up to 256 KiB), within the slot's share of the blocks
// and the budget; reads out of order fetch one block.
// Whatever the ceilings, the block a slot was last given stays valid until
// that slot asks for another block, its file is stopped, or the buffer ends:
// a ceiling never pulls memory from under a pointer that is still in use.
//
// One thread uses a buffer at a time, except StopUsingFile, which another
// thread may call to release a file: the buffer is locked internally.
class TMultiFileBuffer
{
public:
  enum EMode
  {
    kRead = 0,
    kWrite = 1
  };

  TMultiFileBuffer(int mode, int channelCount, int blockCount, int cacheMode, int64_t limit,
                   int perThreadKiB);
  virtual ~TMultiFileBuffer();
  TMultiFileBuffer(const TMultiFileBuffer&) = delete;
  TMultiFileBuffer& operator=(const TMultiFileBuffer&) = delete;

  // The bounds of the block that holds a pointer handed out.
  struct TBlockBounds
  {
    char* begin = nullptr;
    char* end = nullptr;      // one past the last byte
    int64_t filePosition = 0; // file position of begin
  };

  // Puts a region under a slot. An equal region already known (same file,
  // start, frame and block size) is reused with its cached blocks, taking
  // the new length. Used by the Register functions of the file kinds.
  void RegisterRegion(int slot, std::unique_ptr<TBufferedFile> region);

  // The memory of the byte at an absolute file position of the slot's
  // region, loading its block when needed; nullptr when the slot has no
  // region, the position lies outside it, or the file cannot be read (or a
  // block leaving the cache cannot be written). forward tells the direction
  // of the walk, for read-ahead. In writing mode the block may be written
  // through the pointer up to its end.
  char* GetVirtualPointer(int slot, int64_t position, bool forward, TBlockBounds* bounds = nullptr);

  // Copies count bytes of the slot's region from an absolute file position
  // into out, as the blocks GetVirtualPointer hands out hold them: from a
  // cached block where one holds the bytes, else read from the file straight
  // into out, long stretches in one read, without loading blocks (silence
  // past the end of a file that shrank). The number of bytes copied (fewer
  // where the region ends), or -1 when the file cannot be read.
  int64_t ReadBytes(int slot, int64_t position, int64_t count, char* out);

  // Writing mode: everything written below the file position `to` is now
  // final. Written blocks are put into their files, the block that holds
  // `to` only up to it, and blocks beyond are dropped unwritten. from is the
  // first position of this last stretch of writing. False when a write
  // failed here or earlier (a full disk).
  bool ValidateWriting(int64_t from, int64_t to);

  // Releases every region and block of the file (written blocks are written
  // first), so that the file may be closed, renamed or deleted. identity is
  // the TFile or TMemoryFile object.
  void StopUsingFile(const void* identity);

  // A counter that readers advance at each new pass over their sources.
  void IncrementAccessCounter() { ++m_accessCounter; }
  int64_t GetAccessCounter() const { return m_accessCounter; }

  // Set by read agents: read the next block ahead while walking forward.
  void SetReadAhead(bool on) { m_readAhead = on; }
  bool GetReadAhead() const { return m_readAhead; }

  int GetMode() const { return m_mode; }
  // Whether the files' sample regions may hand out frames straight from
  // the files' pages instead of this buffer's blocks: reading buffers that
  // keep what they read in the system's cache (a buffer that writes may
  // hold newer bytes than the file, and one that drops what it read from
  // the cache would keep the pages mapped against its wish).
  bool AllowsMappedFrames() const;
  int GetChannelCount() const { return m_channelCount; }
  bool HasWriteError() const { return m_writeError; }
  // Blocks held now (for tests and diagnostics).
  int GetBlockCount() const;

private:
  struct TBlock;
  struct TPageAlignedFree
  {
    void operator()(char* block) const;
  };
  using TBlockMemory = std::unique_ptr<char, TPageAlignedFree>;

  std::shared_ptr<TBufferedFile> FindRegion(int slot) const;
  TBlock* FindBlock(const TBufferedFile* region, int64_t index);
  // Loads count consecutive blocks from index in one read, held as one.
  TBlock* LoadBlock(const std::shared_ptr<TBufferedFile>& region, int64_t index, int64_t count);
  // How many blocks from index a load fetches at once.
  int64_t RunLength(const TBufferedFile& region, int64_t index, bool forward) const;
  int64_t HeldBytes() const;
  bool IsCurrentOfSomeSlot(const TBlock* block) const;
  // Evicts until blocks more of the region's size fit; answers how many
  // fit then (at least one, which may go over a ceiling when every block
  // held is one a slot works in).
  int64_t MakeRoomFor(const TBufferedFile* region, int64_t blocks);
  bool FlushBlock(TBlock& block, int64_t upTo);
  void EvictBlock(std::list<TBlock>::iterator block);
  void FlushWrittenBlocksExcept(const TBlock* keep);

  const int m_mode;
  const int m_channelCount;
  const int m_blockCount;
  const int m_cacheMode;
  const int64_t m_limit;
  const int64_t m_budgetBytes;
  bool m_readAhead = false;
  bool m_writeError = false;
  int64_t m_accessCounter = 0;
  int64_t m_useStamp = 0;

  mutable std::recursive_mutex m_mutex;
  std::vector<std::shared_ptr<TBufferedFile>> m_slots;   // per slot index
  std::vector<const TBlock*> m_currentBlocks;            // the block each slot was last given
  std::vector<std::shared_ptr<TBufferedFile>> m_regions; // every known region
  std::list<TBlock> m_blocks;
  // The memory of the block evicted last, kept for the next load.
  TBlockMemory m_spareMemory;
  int64_t m_spareCapacity = 0;
};
