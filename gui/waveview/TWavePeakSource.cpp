#include "gui/waveview/TWavePeakSource.h"

#include "foundation/core/TFile.h"
#include "foundation/core/TMultiFileBuffer.h"
#include "gui/waveview/StoredSampleExtremes.h"
#include "model/document/TAudioFileSegment.h"
#include "model/document/TWave.h"
#include "model/document/TWaveSampleReadAgent.h"
#include "model/file/TAudioFile.h"
#include "model/file/TPeakSlot.h"

#include <algorithm>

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

} // namespace

TWavePeakSource::TWavePeakSource(TWave& wave, bool async) : m_wave(wave), m_async(async) {}

TWavePeakSource::~TWavePeakSource() = default;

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

bool TWavePeakSource::StoredColumnExtremes(const int* channels, int lanes, frame_t pos, int width,
                                           int columns, float* const* extremes)
{
  if (lanes < 1 || lanes > 2 || width <= 0 || columns <= 0)
    return false;
  const frame_t frames = frame_t(width) * columns;
  TPeakSourceSegment segments[2];
  int fileChannels[2] = {};
  for (int k = 0; k < lanes; ++k) {
    TPeakSourceSegment& segment = segments[k];
    if (!GetSegment(channels[k], pos, segment) || !segment.file ||
        pos + frames > segment.start + segment.length)
      return false;
    if (k > 0 && (segment.file != segments[0].file ||
                  segment.fileOffset - segment.start != segments[0].fileOffset - segments[0].start))
      return StoredColumnExtremes(channels, 1, pos, width, columns, extremes) &&
             StoredColumnExtremes(channels + 1, 1, pos, width, columns, extremes + 1);
    fileChannels[k] = segment.fileChannel;
  }
  auto* file = const_cast<TAudioFile*>(static_cast<const TAudioFile*>(segments[0].file));
  const TPlainStoredFormat format = file->GetPlainStoredFormat();
  if (!TakesStoredColumnExtremes(format))
    return false;
  for (int k = 0; k < lanes; ++k)
    if (fileChannels[k] < 0 || fileChannels[k] >= format.channels)
      return false;
  const int64_t first = segments[0].fileOffset + (pos - segments[0].start);
  if (first < 0 || first + frames > file->GetFrameCount())
    return false;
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

void TWavePeakSource::BeginPass()
{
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
