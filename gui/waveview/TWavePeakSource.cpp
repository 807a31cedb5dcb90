#include "gui/waveview/TWavePeakSource.h"

#include "foundation/core/TFile.h"
#include "foundation/core/TMultiFileBuffer.h"
#include "gui/waveview/PeakColumnKeys.h"
#include "gui/waveview/StoredSampleExtremes.h"
#include "gui/waveview/TPeakReduction.h"
#include "model/document/TAudioFileSegment.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSampleReadAgent.h"
#include "model/file/TAudioFile.h"
#include "model/file/TPeakSlot.h"
#include "model/file/TStoredFrameBytes.h"

#include <QRunnable>
#include <QThreadPool>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// The reduction reads a few hundred samples at a time: columns of fewer
// samples than a peak block, and the unaligned heads and tails of longer
// columns, far apart. A read then loads a block of about its own size
// rather than a full buffer block (most of the cost of opening a long file).
// Scattered short reads (column heads and tails) register blocks sized to
// the read; runs that go on one after the other take whole blocks, so the
// blocks a read positions on are the ones it then converts from (blocks of
// two sizes would each read the same bytes from the file).
TFileAccessOptions ReadOptions(bool sequential)
{
  TFileAccessOptions options;
  if (!sequential)
    options.mode |= TFileAccessOptions::kShortReads;
  return options;
}

// What the columns' kernel takes of the stored frames it is handed.
struct TStoredColumns
{
  TPlainStoredFormat format;
  const int* channels;
  int lanes;
  int width;
  int columns;
  float* const* extremes;
  int32_t* scratch;
};

// The stored bytes of columns read through a buffer: one array for every
// source on a thread (each using it only within a call), so that a new
// view's first paint finds it grown, its pages in place.
std::vector<char>& StoredFramesScratch()
{
  thread_local std::vector<char> frames;
  return frames;
}

void TakeStoredColumns(void* context, const char* bytes, int64_t count)
{
  const TStoredColumns& job = *static_cast<const TStoredColumns*>(context);
  if (count == int64_t(job.width) * job.columns)
    ColumnExtremesOfStoredFrames(bytes, job.format, job.channels, job.lanes, job.width, job.columns,
                                 job.extremes, job.scratch);
}

// What tells a file on disk from another one, or from itself changed.
struct TFileIdentity
{
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec modified{};
  bool operator==(const TFileIdentity& o) const
  {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

bool IdentityOf(const TAudioFile& file, TFileIdentity& identity)
{
  struct stat info;
  const TFile* disk = file.GetFile();
  if (!disk || disk->GetDescriptor() < 0 || fstat(disk->GetDescriptor(), &info) != 0)
    return false;
  identity = {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
  return true;
}

// Frames a read of the prefetch takes: a few of the file's blocks, whose
// extremes are taken while they are in the cache.
constexpr int64_t kPrefetchChunkFrames = 32768;

} // namespace

// The columns a pool thread takes for the next pass. The fields above the
// lock are set before the thread is asked to start and not changed after;
// the thread reads them once it holds the lock, and writes the extremes
// before it says it is done, under the lock.
struct TStoredColumnsPrefetch
{
  const TAudioFile* file = nullptr;
  TFileIdentity identity;
  std::shared_ptr<const TStoredFrameBytes> bytes;
  TPlainStoredFormat format;
  int channels[2] = {};
  int lanes = 1;
  int width = 0;
  int64_t first = 0;
  int columns = 0;
  std::vector<float> extremes[2];

  std::mutex lock;
  std::condition_variable ended;
  bool started = false;
  bool cancelled = false;
  bool done = false;
  bool ok = false;
  bool checked = false; // the file was found unchanged in this pass

  void Run()
  {
    {
      std::lock_guard<std::mutex> hold(lock);
      if (cancelled)
        return;
      started = true;
    }
    const int perChunk = int(std::clamp<int64_t>(kPrefetchChunkFrames / width, 1, columns));
    // The pool thread's own buffers, kept: fresh ones this size would each
    // be mapped and unmapped, which stops the other threads of the process
    // for a flush of their address translations.
    thread_local std::vector<char> stored;
    thread_local std::vector<int32_t> scratch;
    stored.resize(std::max(stored.size(), size_t(int64_t(perChunk) * width * format.bytesPerFrame)));
    scratch.resize(std::max(scratch.size(), size_t(4 * perChunk * lanes)));
    std::vector<float> out[2];
    for (int lane = 0; lane < lanes; ++lane)
      out[lane].resize(size_t(2 * columns));
    bool read = true;
    for (int c = 0; c < columns && read; c += perChunk) {
      const int n = std::min(perChunk, columns - c);
      read = bytes->Read(first + int64_t(c) * width, int64_t(n) * width, stored.data());
      float* const at[2] = {out[0].data() + 2 * c, lanes > 1 ? out[1].data() + 2 * c : nullptr};
      if (read)
        ColumnExtremesOfStoredFrames(stored.data(), format, channels, lanes, width, n, at, scratch.data());
    }
    std::lock_guard<std::mutex> hold(lock);
    for (int lane = 0; lane < lanes; ++lane)
      extremes[lane] = std::move(out[lane]);
    ok = read;
    done = true;
    ended.notify_all();
  }
};

// The column keys a pool thread takes for the next pass, over the pages of
// a peak slot, which it enters with a ticket: a slot changed or let go
// before the thread started is not read. As with the columns above, the
// fields above the lock do not change once it starts.
struct TColumnKeysPrefetch
{
  std::vector<TPeakColumnKeysRequest> requests;
  std::vector<TPeakKeyLevel> levels;
  TPeakReaderGate::TTicket ticket;
  std::vector<std::vector<TPeakColumnKey>> keys;
  std::vector<char> found;

  std::mutex lock;
  std::condition_variable ended;
  bool started = false;
  bool cancelled = false;
  bool done = false;
  bool ok = false; // the slot still held the pages the requests read

  void Run()
  {
    {
      std::lock_guard<std::mutex> hold(lock);
      if (cancelled)
        return;
      started = true;
    }
    std::vector<std::vector<TPeakColumnKey>> out;
    std::vector<char> kernel;
    const bool entered = ticket.Enter();
    if (entered) {
      out.resize(requests.size());
      kernel.assign(requests.size(), 0);
      for (size_t k = 0; k < requests.size(); ++k) {
        out[k].resize(size_t(requests[k].lanes * requests[k].columns));
        kernel[k] = ReducePeakColumnKeys(requests[k], out[k].data()) ? 1 : 0;
      }
      ticket.Leave(); // the pages are not touched after this
    }
    std::lock_guard<std::mutex> hold(lock);
    keys = std::move(out);
    found = std::move(kernel);
    ok = entered;
    done = true;
    ended.notify_all();
  }

  // Where no thread has started it, it never will.
  static void Drop(std::shared_ptr<TColumnKeysPrefetch>& prefetch)
  {
    if (!prefetch)
      return;
    {
      std::lock_guard<std::mutex> hold(prefetch->lock);
      if (!prefetch->started)
        prefetch->cancelled = true;
    }
    prefetch.reset();
  }
};

namespace {

// A prefetch's run on a pool thread, which shares it with the pass.
template <class TPrefetch> class TPrefetchRunnable : public QRunnable
{
public:
  explicit TPrefetchRunnable(std::shared_ptr<TPrefetch> prefetch) : m_prefetch(std::move(prefetch)) {}
  void run() override { m_prefetch->Run(); }

private:
  std::shared_ptr<TPrefetch> m_prefetch;
};

bool SameRequest(const TPeakColumnKeysRequest& a, const TPeakColumnKeysRequest& b)
{
  if (a.levelCount != b.levelCount || a.recordBytes != b.recordBytes || a.lanes != b.lanes ||
      a.from != b.from || a.width != b.width || a.columns != b.columns)
    return false;
  for (int lane = 0; lane < a.lanes; ++lane)
    if (a.channels[lane] != b.channels[lane])
      return false;
  for (int j = 0; j < a.levelCount; ++j)
    if (a.levels[j].shift != b.levels[j].shift || a.levels[j].records != b.levels[j].records ||
        a.levels[j].recordCount != b.levels[j].recordCount)
      return false;
  return true;
}

} // namespace

TWavePeakSource::TWavePeakSource(TWave& wave, bool async) : m_wave(wave), m_async(async) {}

TWavePeakSource::~TWavePeakSource()
{
  TColumnKeysPrefetch::Drop(m_keysPrefetch);
}

frame_t TWavePeakSource::GetLength() const
{
  return m_wave.GetLength();
}

int TWavePeakSource::GetChannelCount() const
{
  // A mono document keeps an empty second channel entry.
  int count = 0;
  for (const TVirtualWave& channel : m_wave.GetChannels())
    if (channel.GetSegmentCount() > 0)
      ++count;
  return std::max(1, count);
}

TWaveSampleReadAgent& TWavePeakSource::Reader(int slot, quint64 channels, bool sequential)
{
  std::unique_ptr<TWaveSampleReadAgent>& reader = m_readers[sequential ? 1 : 0][slot];
  if (!reader || reader->GetChannels().GetMask() != channels)
    reader = m_wave.CreateReadAgent(TChannelSet(-1, channels), ReadOptions(sequential));
  return *reader;
}

void TWavePeakSource::FillRun(int channel, frame_t pos, int wanted)
{
  const bool pair = m_pairs && channel <= 1;
  TRun& asked = m_runs[channel == 0 ? 0 : 1];
  TRun* runs[2] = {pair ? &m_runs[0] : &asked, pair ? &m_runs[1] : nullptr};
  const int channels[2] = {pair ? 0 : channel, 1};
  const int following = asked.following;
  float* buffers[2] = {};
  for (int i = 0; i < 2 && runs[i]; ++i) {
    TRun& run = *runs[i];
    run.channel = channels[i];
    run.start = pos;
    run.count = wanted;
    run.following = following;
    run.samples.resize(size_t(wanted));
    buffers[i] = run.samples.data();
  }
  const bool sequential = wanted >= kRunFrames;
  TWaveSampleReadAgent& reader =
      pair ? Reader(2, 0x3, sequential) : Reader(channel == 0 ? 0 : 1, quint64(1) << channel, sequential);
  // The count goes along as the read's size (the prefetch hint).
  const int done = m_wave.ReadBlock(reader, buffers, 0, pos, wanted, true, nullptr, 0, false);
  for (float* buffer : buffers)
    if (buffer)
      std::fill(buffer + std::max(0, done), buffer + wanted, 0.0f); // beyond the end: silence
}

void TWavePeakSource::ReadSamples(int channel, frame_t pos, int count, float* out)
{
  if (const float* kept = KeptSamples(channel, pos, count)) {
    std::copy_n(kept, count, out);
    return;
  }
  float* buffers[1] = {out};
  const int done = m_wave.ReadBlock(Reader(channel == 0 ? 0 : 1, quint64(1) << channel, true), buffers, 0,
                                    pos, count, true, nullptr, 0, false);
  std::fill(out + std::max(0, done), out + count, 0.0f);
  // Where the next read would go on from; nothing is kept.
  TRun& run = m_runs[channel == 0 ? 0 : 1];
  run.channel = channel;
  run.start = pos + count;
  run.count = 0;
}

const float* TWavePeakSource::KeptSamples(int channel, frame_t pos, int count)
{
  TRun& run = m_runs[channel == 0 ? 0 : 1];
  if (channel == 1 && !m_pairs && m_runs[0].start >= 0 && GetChannelCount() > 1)
    m_pairs = true; // the second lane follows the first from now on
  const bool kept = run.channel == channel && run.start >= 0;
  const frame_t runEnd = run.start + run.count;
  if (kept && pos >= run.start && pos + count <= runEnd)
    return run.samples.data() + (pos - run.start);
  const bool goesOn = kept && pos >= run.start && pos <= runEnd;
  run.following = goesOn ? run.following + 1 : 0;
  if (count >= kRunFrames)
    return nullptr; // read straight into the caller's memory
  // A short read takes the samples after it along: the next column's head
  // starts where a column's tail ends, and costs no read of its own.
  FillRun(channel, pos, run.following < kRunAfterReads ? count + kReadAhead : kRunFrames);
  return run.samples.data();
}

bool TWavePeakSource::FindStoredColumns(const int* channels, int lanes, frame_t pos, frame_t frames,
                                        TAudioFile*& file, int* fileChannels, int64_t& first) const
{
  TPeakSourceSegment segments[2];
  for (int k = 0; k < lanes; ++k) {
    TPeakSourceSegment& segment = segments[k];
    if (!GetSegment(channels[k], pos, segment) || !segment.file ||
        pos + frames > segment.start + segment.length)
      return false;
    if (k > 0 && (segment.file != segments[0].file ||
                  segment.fileOffset - segment.start != segments[0].fileOffset - segments[0].start))
      return false;
    fileChannels[k] = segment.fileChannel;
  }
  file = const_cast<TAudioFile*>(static_cast<const TAudioFile*>(segments[0].file));
  const TPlainStoredFormat format = file->GetPlainStoredFormat();
  if (!TakesStoredColumnExtremes(format))
    return false;
  for (int k = 0; k < lanes; ++k)
    if (fileChannels[k] < 0 || fileChannels[k] >= format.channels)
      return false;
  first = segments[0].fileOffset + (pos - segments[0].start);
  return first >= 0 && first + frames <= file->GetFrameCount();
}

bool TWavePeakSource::StoredColumnExtremes(const int* channels, int lanes, frame_t pos, int width,
                                           int columns, float* const* extremes)
{
  if (lanes < 1 || lanes > 2 || width <= 0 || columns <= 0)
    return false;
  const frame_t frames = frame_t(width) * columns;
  if (lanes == 2) {
    // Lanes of two files, or of one file at different places, go one by one.
    TPeakSourceSegment first, second;
    if (GetSegment(channels[0], pos, first) && GetSegment(channels[1], pos, second) && first.file &&
        second.file &&
        (second.file != first.file || second.fileOffset - second.start != first.fileOffset - first.start) &&
        pos + frames <= first.start + first.length && pos + frames <= second.start + second.length)
      return StoredColumnExtremes(channels, 1, pos, width, columns, extremes) &&
             StoredColumnExtremes(channels + 1, 1, pos, width, columns, extremes + 1);
  }
  TAudioFile* file = nullptr;
  int fileChannels[2] = {};
  int64_t first = 0;
  if (!FindStoredColumns(channels, lanes, pos, frames, file, fileChannels, first))
    return false;
  if (TakePrefetchedColumns(file, fileChannels, lanes, first, width, columns, extremes))
    return true;
  const TPlainStoredFormat format = file->GetPlainStoredFormat();
  m_storedScratch.resize(size_t(4 * columns * lanes));
  TStoredColumns job{format, fileChannels, lanes, width, columns, extremes, m_storedScratch.data()};
  if (file->UseMappedStoredFrames(first, frames, &TakeStoredColumns, &job) == frames)
    return true;
  // Not mapped (or the file shrank under the pages): the same bytes through
  // a buffer, which knows the file's ends.
  if (!m_storedReader) {
    m_storedReader = m_wave.CreateReadAgent(TChannelSet(-1, 1), ReadOptions(true));
    // The columns' reads follow one another: the system's own read-ahead of
    // a file read in order serves them, where a hint after each read costs
    // a call of about a quarter of the read's time.
    if (TMultiFileBuffer* buffer = m_storedReader->GetBuffer())
      buffer->SetReadAhead(false);
  }
  TMultiFileBuffer* buffer = m_storedReader->GetBuffer();
  if (!buffer)
    return false;
  std::vector<char>& stored = StoredFramesScratch();
  if (stored.size() < size_t(frames * format.bytesPerFrame))
    stored.resize(size_t(frames * format.bytesPerFrame));
  if (file->ReadStoredBytes(*buffer, 0, first, frames, stored.data(), ReadOptions(true).blockSize) != frames)
    return false;
  TakeStoredColumns(&job, stored.data(), frames);
  return true;
}

void TWavePeakSource::PrefetchStoredColumns(const int* channels, int lanes, frame_t pos, int width,
                                            int columns)
{
  m_prefetch.reset();
  m_prefetchPasses = 0;
  TAudioFile* file = nullptr;
  int fileChannels[2] = {};
  int64_t first = 0;
  if (lanes < 1 || lanes > 2 || width <= 0 || columns <= 0 ||
      !FindStoredColumns(channels, lanes, pos, frame_t(width) * columns, file, fileChannels, first))
    return;
  auto prefetch = std::make_shared<TStoredColumnsPrefetch>();
  prefetch->bytes = file->ShareStoredFrameBytes();
  if (!prefetch->bytes || !IdentityOf(*file, prefetch->identity))
    return;
  prefetch->file = file;
  prefetch->format = file->GetPlainStoredFormat();
  std::copy_n(fileChannels, lanes, prefetch->channels);
  prefetch->lanes = lanes;
  prefetch->width = width;
  prefetch->first = first;
  prefetch->columns = columns;
  m_prefetch = prefetch;
  QThreadPool::globalInstance()->start(new TPrefetchRunnable<TStoredColumnsPrefetch>(std::move(prefetch)));
}

bool TWavePeakSource::AwaitPrefetch()
{
  auto await = [](auto& prefetch) {
    std::unique_lock<std::mutex> hold(prefetch.lock);
    return prefetch.ended.wait_for(hold, std::chrono::seconds(10), [&] { return prefetch.done; });
  };
  if (!m_prefetch && !m_keysPrefetch)
    return false;
  return (!m_prefetch || await(*m_prefetch)) && (!m_keysPrefetch || await(*m_keysPrefetch));
}

bool TWavePeakSource::TakePrefetchedColumns(const TAudioFile* file, const int* fileChannels, int lanes,
                                            int64_t first, int width, int columns, float* const* extremes)
{
  // What the prefetch holds is set before its thread starts.
  TStoredColumnsPrefetch* prefetch = m_prefetch.get();
  if (!prefetch || prefetch->file != file || prefetch->lanes != lanes || prefetch->width != width ||
      first < prefetch->first || (first - prefetch->first) % width != 0 ||
      (first - prefetch->first) / width + columns > prefetch->columns)
    return false;
  for (int k = 0; k < lanes; ++k)
    if (prefetch->channels[k] != fileChannels[k])
      return false;
  {
    std::unique_lock<std::mutex> hold(prefetch->lock);
    if (!prefetch->started && !prefetch->done) {
      // Still waiting for a thread: the pass reads the columns itself.
      prefetch->cancelled = true;
      hold.unlock();
      m_prefetch.reset();
      return false;
    }
    prefetch->ended.wait(hold, [&] { return prefetch->done; });
  }
  if (!prefetch->ok)
    return false;
  if (!prefetch->checked) {
    TFileIdentity now;
    if (!IdentityOf(*file, now) || !(now == prefetch->identity)) {
      m_prefetch.reset();
      return false;
    }
    prefetch->checked = true;
  }
  const size_t at = size_t(2 * ((first - prefetch->first) / width));
  for (int k = 0; k < lanes; ++k)
    std::copy_n(prefetch->extremes[k].data() + at, 2 * columns, extremes[k]);
  m_prefetchedColumns += columns;
  return true;
}

void TWavePeakSource::PrefetchColumnKeys(const int* kinds, int lanes, frame_t pos, int width, int columns)
{
  TColumnKeysPrefetch::Drop(m_keysPrefetch);
  m_nextPrefetchedRequest = 0;
  m_prefetchPasses = 0;
  if (width <= 0 || columns <= 0)
    return;
  auto prefetch = std::make_shared<TColumnKeysPrefetch>();
  TPeakReduction planner(*this, width);
  planner.PlanColumnKeys(kinds, lanes, pos, columns, prefetch->requests, prefetch->levels);
  if (prefetch->requests.empty())
    return;
  // The requests read the pages of one file's peak slot, as the reduction
  // found them.
  TPeakSourceSegment segment;
  if (!GetSegment(0, pos, segment) || !segment.file)
    return;
  TPeakSlot& slot = const_cast<TAudioFile*>(static_cast<const TAudioFile*>(segment.file))->GetPeakSlot(0);
  const QVector<TPeakLevel>* levels = GetPeakLevels(segment.file, 0);
  if (!slot.HasData() || !levels || levels != &slot.GetLevels())
    return;
  for (const TPeakKeyLevel& level : prefetch->levels)
    if (std::none_of(levels->begin(), levels->end(),
                     [&](const TPeakLevel& own) { return own.records == level.records; }))
      return;
  prefetch->ticket = slot.ReaderTicket();
  m_keysPrefetch = prefetch;
  QThreadPool::globalInstance()->start(new TPrefetchRunnable<TColumnKeysPrefetch>(std::move(prefetch)));
}

int TWavePeakSource::PrefetchedColumnKeys(const TPeakColumnKeysRequest& request, TPeakColumnKey* out)
{
  TColumnKeysPrefetch* prefetch = m_keysPrefetch.get();
  if (!prefetch)
    return -1;
  // The reduction asks in the planned order; another request is looked for.
  size_t k = m_nextPrefetchedRequest;
  if (k >= prefetch->requests.size() || !SameRequest(prefetch->requests[k], request)) {
    k = 0;
    while (k < prefetch->requests.size() && !SameRequest(prefetch->requests[k], request))
      ++k;
    if (k == prefetch->requests.size())
      return -1;
  }
  {
    std::unique_lock<std::mutex> hold(prefetch->lock);
    if (!prefetch->started && !prefetch->done) {
      // Still waiting for a thread: the pass runs the kernel itself.
      hold.unlock();
      TColumnKeysPrefetch::Drop(m_keysPrefetch);
      return -1;
    }
    prefetch->ended.wait(hold, [&] { return prefetch->done; });
  }
  if (!prefetch->ok) {
    // The slot changed before the thread came to it.
    TColumnKeysPrefetch::Drop(m_keysPrefetch);
    return -1;
  }
  m_nextPrefetchedRequest = k + 1;
  ++m_prefetchedKeyRequests;
  if (!prefetch->found[k])
    return 0;
  std::copy(prefetch->keys[k].begin(), prefetch->keys[k].end(), out);
  return 1;
}

void TWavePeakSource::BeginPass()
{
  if ((m_prefetch || m_keysPrefetch) && m_prefetchPasses++ > 0) {
    m_prefetch.reset();
    TColumnKeysPrefetch::Drop(m_keysPrefetch);
  }
  for (TRun& run : m_runs) {
    run.start = -1;
    run.count = 0;
    run.following = 0;
  }
  m_pairs = false;
}

bool TWavePeakSource::GetSegment(int channel, frame_t pos, TPeakSourceSegment& out) const
{
  const auto& channels = m_wave.GetChannels();
  if (channel < 0 || size_t(channel) >= channels.size())
    return false;
  if (TAbstractAudioFileSegment* s = channels[size_t(channel)].FindEndingAtOrAfter(pos);
      s && s->GetStart() <= pos) {
    const auto* segment = dynamic_cast<const TAudioFileSegment*>(s);
    TAudioFile* file = segment ? segment->GetFile() : nullptr;
    out.start = s->GetStart();
    out.length = s->m_length;
    out.file = file;
    out.fileOffset = s->m_offset;
    out.fileChannel = s->GetChannelIndex();
    out.fileChannels = file ? file->GetChannelCount() : 0;
    out.memo = s->m_peakCache;
    return true;
  }
  return false;
}

int TWavePeakSource::PreparePeaks(const void* file, int kind)
{
  // The Mid/Side peaks are not built by the peak-file layer yet: those
  // columns come from the samples (GetPeakLevels answers none).
  if (kind == 2)
    return 0;
  auto* audio = const_cast<TAudioFile*>(static_cast<const TAudioFile*>(file));
  const int opened = audio->OpenPeakFile(EPeakFileKind::kAudioFile, m_async, nullptr, &m_wave);
  if (opened > 0)
    return 0;
  if (opened == 0)
    return 1;
  audio->SetPeaksAllowed(false); // not tried again on every paint
  return 2;
}

const QVector<TPeakLevel>* TWavePeakSource::GetPeakLevels(const void* file, int kind) const
{
  if (kind == 2)
    return nullptr;
  auto* audio = const_cast<TAudioFile*>(static_cast<const TAudioFile*>(file));
  const TPeakSlot& slot = audio->GetPeakSlot(0);
  return slot.HasData() ? &slot.GetLevels() : nullptr;
}
