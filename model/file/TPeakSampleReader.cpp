#include "model/file/TPeakSampleReader.h"

#include "foundation/core/FastMemory.h"
#include "foundation/core/GuardedCall.h"
#include "foundation/core/TException.h"
#include "foundation/core/TFile.h"
#include "foundation/core/UsableProcessors.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

// What a reader gives the reading threads: the work each lent thread runs
// once, the threads still to begin it and those in it.
struct TPeakReadingJob
{
  std::function<void()> work;
  int wanted = 0;
  int running = 0;
};

namespace {
// A few pieces' time of reading: a waiter spins that long, since the other
// side is mostly a piece away, and sleeps after it.
constexpr auto kSpinTime = std::chrono::microseconds(100);

// Reading ahead needs a processor of its own to gain anything: the threads
// that leave the caller one.
int ReadingThreads(int most)
{
  return std::clamp(UsableProcessors() - 1, 0, most);
}

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// The buffers of readers that ended, kept for the next reader: the first
// write into fresh memory faults on every page, which costs a fifth of
// reading the piece. A few are kept, as many as one reader uses, and handed
// out in the order they came back, so that the caller's buffer and each
// thread's go to the same roles again.
class TSpareBuffers
{
public:
  ~TSpareBuffers()
  {
    for (const TSpare& spare : m_spares)
      FreePageAlignedMemory(spare.data);
  }
  char* Take(size_t bytes)
  {
    {
      std::lock_guard lock(m_mutex);
      const auto found = std::find_if(m_spares.begin(), m_spares.end(),
                                      [bytes](const TSpare& s) { return s.bytes == bytes; });
      if (found != m_spares.end()) {
        char* data = found->data;
        m_spares.erase(found);
        return data;
      }
    }
    return static_cast<char*>(AllocPageAlignedMemory(bytes));
  }
  void Give(char* data, size_t bytes)
  {
    if (!data)
      return;
    {
      std::lock_guard lock(m_mutex);
      if (m_spares.size() < kMostSpares) {
        m_spares.push_back({data, bytes});
        return;
      }
    }
    FreePageAlignedMemory(data);
  }

private:
  static constexpr size_t kMostSpares = TPeakSampleReader::kMostBuffers;
  struct TSpare
  {
    char* data;
    size_t bytes;
  };
  std::mutex m_mutex;
  std::vector<TSpare> m_spares;
};

TSpareBuffers& SpareBuffers()
{
  static TSpareBuffers spares;
  return spares;
}

// The reading threads, started on first use and kept: starting a thread
// and waiting for its end cost more than reading a short file, and on a
// busy machine the system may not run a new thread for milliseconds, which
// the end of every reader had to wait for. A thread lent to a reader runs
// its work once and comes back; a reader lent none reads alone.
class TReadingThreadPool
{
public:
  // Never destroyed: its threads wait for work until the process ends.
  static TReadingThreadPool& Instance()
  {
    static TReadingThreadPool* pool = new TReadingThreadPool;
    return *pool;
  }

  // Answers the threads lent, at most count.
  int Lend(TPeakReadingJob& job, int count)
  {
    std::unique_lock lock(m_mutex);
    if (m_process != ::getpid()) {
      // A child of a fork has none of its parent's threads. The conditions
      // still count the parent's threads that waited on them, which a
      // notification would wait for forever: the child takes new ones (the
      // old ones cannot be destroyed with waiters, and are left).
      m_process = ::getpid();
      m_threads = 0;
      m_busy = 0;
      m_jobs.clear();
      m_leftByParent.push_back(std::exchange(m_posted, new std::condition_variable));
      m_leftByParent.push_back(std::exchange(m_finished, new std::condition_variable));
    }
    // Readers at the same time each get threads of their own, as many as
    // they ask for, up to a ceiling on all of them.
    int promised = m_busy;
    for (const TPeakReadingJob* queued : m_jobs)
      promised += queued->wanted;
    for (; m_threads - promised < count && m_threads < kMostThreads; ++m_threads) {
      // No more threads to be had: the job gets those there are.
      if (!ResultOf(QString(), [this] { std::thread([this] { Serve(); }).detach(); }))
        break;
    }
    const int lent = job.wanted = std::clamp(m_threads - promised, 0, count);
    if (lent > 0)
      m_jobs.push_back(&job);
    std::condition_variable* posted = m_posted;
    // Woken with the mutex free, the thread need not sleep again on it:
    // every wake-up of a processor that idles costs a machine's tens of
    // microseconds, which the caller pays for waking it.
    lock.unlock();
    for (int i = 0; i < lent; ++i)
      posted->notify_one();
    return lent;
  }

  // Takes back the threads that have not begun the job and waits for those
  // in it, which end soon once their reader stops.
  void Withdraw(TPeakReadingJob& job)
  {
    std::unique_lock lock(m_mutex);
    job.wanted = 0;
    std::erase(m_jobs, &job);
    m_finished->wait(lock, [&] { return job.running == 0; });
  }

private:
  void Serve()
  {
    pthread_setname_np(pthread_self(), "TPeakSampleRead");
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_posted->wait(lock, [this] { return !m_jobs.empty(); });
      TPeakReadingJob* job = m_jobs.front();
      if (--job->wanted == 0)
        m_jobs.pop_front();
      ++job->running;
      ++m_busy;
      lock.unlock();
      job->work();
      lock.lock();
      --m_busy;
      if (--job->running == 0)
        m_finished->notify_all();
    }
  }

  std::mutex m_mutex;
  // Never destroyed, as the pool.
  std::condition_variable* m_posted = new std::condition_variable;
  std::condition_variable* m_finished = new std::condition_variable;
  std::vector<std::condition_variable*> m_leftByParent;
  static constexpr int kMostThreads = 8;
  std::deque<TPeakReadingJob*> m_jobs;
  int m_threads = 0;
  int m_busy = 0; // threads in a job's work
  pid_t m_process = ::getpid();
};

[[noreturn]] void ThrowUnreadable()
{
  throw TException(QCoreApplication::translate("QFile", "The samples of the file cannot be read."));
}
} // namespace

int TPeakSampleReader::WantedThreads(bool scanning)
{
  return ReadingThreads(scanning ? kThreads : 1);
}

TPeakSampleReader::TPeakSampleReader(const TFile& file, int64_t start, int64_t length, int64_t pieceBytes,
                                     TPieceScan scan, int wantedThreads)
    : m_file(file), m_start(start), m_length(std::max<int64_t>(length, 0)),
      m_pieceBytes(std::max<int64_t>(pieceBytes, 1)), m_pieces((m_length + m_pieceBytes - 1) / m_pieceBytes),
      m_advised(!(file.GetMode() & TFile::kSequential)), m_scan(std::move(scan)),
      m_job(std::make_unique<TPeakReadingJob>())
{
  // A single piece is read when it is asked for; so is everything when no
  // thread can be had or it would share the caller's processor. Reading
  // alone keeps one thread ahead of the caller; reading and scanning, the
  // larger part of the work, take two. The caller alone reads every piece
  // into its one buffer, which stays in its processor's cache; beside
  // threads it has a few, to read ahead in while it waits for a piece a
  // thread holds. Each thread has one for the piece the caller holds and
  // one to read the next into.
  const int threads = m_pieces > 1 ? (wantedThreads >= 0 ? wantedThreads : WantedThreads(bool(m_scan))) : 0;
  m_callerBuffers = threads == 0 ? 1 : std::clamp<int64_t>(m_pieces - 1, 1, kCallerBuffers);
  m_threadBuffers = std::clamp<int64_t>(m_pieces - 1, 1, kThreadBuffers);
  m_buffers = std::vector<TBuffer>(size_t(m_callerBuffers + threads * m_threadBuffers));
  m_slots = std::vector<TSlot>(m_buffers.size());
  for (TBuffer& buffer : m_buffers)
    if (!(buffer.data = SpareBuffers().Take(BufferBytes()))) {
      FreeBuffers();
      throw TException(QCoreApplication::translate("QFile", "There is not enough memory to read the file."));
    }
  if (m_advised)
    ::posix_fadvise(m_file.GetDescriptor(), m_start, m_length, POSIX_FADV_SEQUENTIAL);
  m_job->work = [this] {
    // A failing lock: the caller finds the pieces not read.
    if (!GuardedCall("a peak reading thread", [this] { ReadAhead(); })) {
      m_abandoned = true;
      WakeWaiter();
    }
  };
  if (threads > 0)
    m_lent = TReadingThreadPool::Instance().Lend(*m_job, threads);
}

TPeakSampleReader::~TPeakSampleReader()
{
  m_stop = true;
  {
    std::lock_guard lock(m_mutex);
  }
  m_changed.notify_all();
  if (m_lent > 0)
    TReadingThreadPool::Instance().Withdraw(*m_job);
  FreeBuffers();
  // The file goes on being read as before: played, edited.
  if (m_advised)
    ::posix_fadvise(m_file.GetDescriptor(), m_start, m_length, POSIX_FADV_NORMAL);
}

void TPeakSampleReader::FreeBuffers()
{
  for (TBuffer& buffer : m_buffers)
    SpareBuffers().Give(std::exchange(buffer.data, nullptr), BufferBytes());
}

size_t TPeakSampleReader::BufferBytes() const
{
  return size_t(std::clamp<int64_t>(m_length, 1, m_pieceBytes));
}

int64_t TPeakSampleReader::PieceSize(int64_t piece) const
{
  return std::min(m_pieceBytes, m_length - piece * m_pieceBytes);
}

TPeakSampleReader::TBuffer* TPeakSampleReader::FreeBuffer(std::span<TBuffer> buffers) const
{
  const int64_t released = m_released.load();
  for (TBuffer& buffer : buffers)
    if (buffer.piece < released)
      return &buffer;
  return nullptr;
}

void TPeakSampleReader::ReadPiece(int64_t piece, TBuffer& buffer)
{
  buffer.piece = piece;
  const int64_t size = PieceSize(piece);
  buffer.read = m_file.ReadAt(m_start + piece * m_pieceBytes, buffer.data, size);
  if (buffer.read < 0)
    return;
  std::memset(buffer.data + buffer.read, 0, size_t(size - buffer.read));
  if (m_scan)
    m_scan({buffer.data, size_t(size)}, buffer.scanned);
}

void TPeakSampleReader::Publish(int64_t piece, TBuffer& buffer)
{
  TSlot& slot = m_slots[size_t(piece % int64_t(m_slots.size()))];
  slot.buffer = &buffer;
  slot.piece.store(piece, std::memory_order_release);
}

template <class F> void TPeakSampleReader::Await(F ready)
{
  const auto until = std::chrono::steady_clock::now() + kSpinTime;
  for (int spin = 1;; ++spin) {
    if (ready() || m_stop)
      return;
    CpuRelax();
    if (spin % 64 == 0 && std::chrono::steady_clock::now() > until)
      break;
  }
  std::unique_lock lock(m_mutex);
  ++m_sleepers;
  m_changed.wait(lock, [&] { return ready() || m_stop; });
  --m_sleepers;
}

void TPeakSampleReader::WakeWaiter()
{
  // Paired with the sleeper's count and check under the mutex: either the
  // waiter sees the new count or this sees the sleeper.
  if (m_sleepers.load() > 0) {
    {
      std::lock_guard lock(m_mutex);
    }
    m_changed.notify_all();
  }
}

void TPeakSampleReader::ReadAhead()
{
  // A pool lends a reader no more threads than it asked for buffers for.
  const int64_t joined = m_joined.fetch_add(1);
  const std::span<TBuffer> own(m_buffers.data() + m_callerBuffers + joined * m_threadBuffers,
                               size_t(m_threadBuffers));
  for (int64_t piece = m_claimed.load(); piece < m_pieces; piece = m_claimed.load()) {
    TBuffer* buffer = nullptr;
    Await([&] { return (buffer = FreeBuffer(own)) || m_claimed.load() >= m_pieces; });
    if (m_stop || !buffer)
      return;
    if (!m_claimed.compare_exchange_strong(piece, piece + 1))
      continue; // the caller took it
    ReadPiece(piece, *buffer);
    Publish(piece, *buffer);
    WakeWaiter();
    if (buffer->read < 0)
      return;
  }
}

std::span<const char> TPeakSampleReader::Next()
{
  if (m_failed)
    ThrowUnreadable();
  if (m_next > 0) {
    m_released = m_next; // the caller is done with the piece before
    WakeWaiter();
  }
  if (m_next == m_pieces)
    return {};
  const int64_t piece = m_next++;
  TSlot& slot = m_slots[size_t(piece % int64_t(m_slots.size()))];
  const auto ready = [&] { return slot.piece.load(std::memory_order_acquire) == piece; };
  const std::span<TBuffer> own(m_buffers.data(), size_t(m_callerBuffers));
  TBuffer* buffer = nullptr;
  int64_t unclaimed = piece;
  if (ready()) {
    buffer = slot.buffer; // read ahead
  } else if (m_lent == 0 || m_claimed.compare_exchange_strong(unclaimed, piece + 1)) {
    // Every piece before this one is released, and the caller took on none
    // after it: its buffers are free.
    ReadPiece(piece, *(buffer = &own.front()));
  } else {
    // While a thread reads and scans this piece, the caller takes on the
    // next free ones rather than wait, so that the work is shared whatever
    // the threads get of the processors: a thread may read at a third of
    // the caller's speed, its processor woken from idling or the file's
    // pages in the caller's cache.
    for (TBuffer* free; m_scan && !ready() && !m_abandoned && (free = FreeBuffer(own));) {
      int64_t ahead = m_claimed.load();
      if (ahead >= m_pieces || !m_claimed.compare_exchange_strong(ahead, ahead + 1))
        break;
      ReadPiece(ahead, *free);
      Publish(ahead, *free);
    }
    Await([&] { return ready() || m_abandoned; });
    if (!ready()) { // the reading thread gave up
      m_failed = true;
      ThrowUnreadable();
    }
    buffer = slot.buffer;
  }
  if (buffer->read < 0) {
    m_failed = true;
    ThrowUnreadable();
  }
  m_scanned.swap(buffer->scanned);
  return {buffer->data, size_t(PieceSize(piece))};
}
