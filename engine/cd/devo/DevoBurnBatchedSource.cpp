#include "engine/cd/devo/DevoBurnBatchedSource.h"

#include "engine/cd/devo/DevoBurnCalls.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace burn;

namespace {

constexpr int kBatchBytes = 1 << 20;
constexpr int kBlockBytes = 2048;

struct TBatchedReads
{
  burn_source* inner = nullptr;
  std::vector<unsigned char> buffer = std::vector<unsigned char>(kBatchBytes);
  int fill = 0;
  int read = 0;
  off_t taken = 0; // bytes read from the inner source
  bool ended = false;
  bool failed = false;
  // Bumped by every read on libburn's thread and read before the buffer is
  // freed: libburn tells its caller the write ended through flags it polls,
  // which order nothing for a checker of threads; this does.
  std::atomic<int64_t> reads{0};

  // Sources of the record's later version read through read_xt only.
  int ReadInner(unsigned char* out, int size)
  {
    if (inner->version > 0 && inner->read_xt)
      return inner->read_xt(inner, out, size);
    return inner->read ? inner->read(inner, out, size) : -1;
  }

  // Refills the buffer; false once the inner source has nothing more. A
  // read never asks past the source's size: libisofs answers a read that
  // meets its end with the end alone, dropping what it had copied.
  bool Refill()
  {
    fill = read = 0;
    const off_t size = inner->get_size(inner);
    while (fill < kBatchBytes && !ended) {
      const off_t left = size - taken;
      const int wanted = int(std::min<off_t>(kBatchBytes - fill, left > 0 ? left : kBlockBytes));
      const int got = ReadInner(buffer.data() + fill, wanted);
      if (got < 0)
        failed = true;
      if (got <= 0) {
        ended = true;
      } else {
        fill += got;
        taken += got;
      }
    }
    return fill > 0;
  }
};

TBatchedReads& Reads(burn_source* source)
{
  return *static_cast<TBatchedReads*>(source->data);
}

int ReadBatched(burn_source* source, unsigned char* out, int size)
{
  TBatchedReads& reads = Reads(source);
  int given = 0;
  while (given < size) {
    if (reads.read == reads.fill && !reads.Refill())
      break;
    const int piece = std::min(size - given, reads.fill - reads.read);
    std::memcpy(out + given, reads.buffer.data() + reads.read, size_t(piece));
    reads.read += piece;
    given += piece;
  }
  reads.reads.fetch_add(1, std::memory_order_release);
  // A failure of the source below is told once what it gave is out.
  return given == 0 && reads.failed ? -1 : given;
}

off_t BatchedSize(burn_source* source)
{
  burn_source* inner = Reads(source).inner;
  return inner->get_size(inner);
}

int SetBatchedSize(burn_source* source, off_t size)
{
  burn_source* inner = Reads(source).inner;
  return inner->set_size ? inner->set_size(inner, size) : 0;
}

// An aborted write stops the source below (libisofs's writer thread).
int CancelBatched(burn_source* source)
{
  burn_source* inner = Reads(source).inner;
  return inner->version > 0 && inner->cancel ? inner->cancel(inner) : 1;
}

void FreeBatched(burn_source* source)
{
  TBatchedReads* reads = &Reads(source);
  (void)reads->reads.load(std::memory_order_acquire);
  Burn().burn_source_free(reads->inner);
  delete reads;
}

} // namespace

burn_source* NewBatchedBurnSource(burn_source* inner)
{
  auto* source = static_cast<burn_source*>(calloc(1, sizeof(burn_source)));
  auto* reads = new TBatchedReads;
  reads->inner = inner;
  inner->refcount++;
  source->refcount = 1;
  source->read = ReadBatched;
  source->version = 1;
  source->read_xt = ReadBatched;
  source->cancel = CancelBatched;
  source->get_size = BatchedSize;
  source->set_size = SetBatchedSize;
  source->free_data = FreeBatched;
  source->data = reads;
  return source;
}
