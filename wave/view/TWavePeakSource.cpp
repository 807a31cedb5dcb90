/*
 * Serves a TWave's segments, samples and file peaks through IPeakSource. TPeakReduction finds the
 * segment at a position, prepares its file's peaks and then reads their levels, turning to
 * ReadSamples where no level fits. The read agents are made on first use and kept for later reads.
 */
#include "wave/view/TWavePeakSource.h"

#include "audio/file/TAudioFile.h"
#include "audio/file/TPeakSlot.h"
#include "platform/zodu/TFile.h"
#include "wave/TAudioFileSegment.h"
#include "wave/TWave.h"
#include "wave/TWaveSampleReadAgent.h"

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
  // A document without segments still counts as one channel, so callers can subtract one and get a
  // valid index.
  return std::max(1, count);
}

void TWavePeakSource::ReadSamples(int channel, frame_t pos, int count, float* out)
{
  std::unique_ptr<TWaveSampleReadAgent>& reader = m_readers[channel == 0 ? 0 : 1];
  if (!reader)
    reader = m_wave.CreateReadAgent(TChannelSet(-1, quint64(1) << channel), TFileAccessOptions());
  float* buffers[1] = {out};
  const int read = m_wave.ReadBlock(*reader, buffers, 0, pos, count, false, nullptr, 0, false);
  // A negative result counts as nothing read, so the whole buffer is cleared; if 100 of 256
  // samples were read, 100 to 255 become zero.
  for (int i = std::max(0, read); i < count; ++i)
    out[i] = 0; // beyond the end: silence
}

bool TWavePeakSource::GetSegment(int channel, frame_t pos, TPeakSourceSegment& out) const
{
  const auto& channels = m_wave.GetChannels();
  if (channel < 0 || size_t(channel) >= channels.size())
    return false;
  for (TAbstractAudioFileSegment* s = channels[size_t(channel)].GetFirst(); s; s = s->m_next) {
    // A segment covers its start up to, but not including, start plus length. A position in no
    // segment ends in false, which makes ReduceRun stop.
    if (pos < s->m_start || pos >= s->m_start + s->m_length)
      continue;
    const auto* segment = dynamic_cast<const TAudioFileSegment*>(s);
    // Any other segment class leaves the file null, which ReduceRun counts as silence.
    TAudioFile* file = segment ? segment->GetFile() : nullptr;
    out.start = s->m_start;
    out.length = s->m_length;
    out.file = file;
    out.fileOffset = s->m_offset;
    out.fileChannel = s->GetChannelIndex();
    out.fileChannels = file ? file->GetChannelCount() : 0;
    // ReadRunMemoised stores its results through this pointer, so they outlast the fill and stay
    // with the segment.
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
  // A positive result means the peaks can be used now, zero that they are not ready yet, and a
  // negative one that opening failed.
  const int opened = audio->OpenPeakFile(nullptr, 1, m_async, nullptr, &m_wave);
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
  // Null sends ReduceFromLevels to the samples. Otherwise the pointer leads into the file's own
  // slot, so it must not be kept beyond the slot's data.
  return slot.HasData() ? &slot.GetLevels() : nullptr;
}
