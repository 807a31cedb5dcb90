// Numbers computed from a range of an audio-file document before a tool
// processes it: peaks, pitch, and the range read into buffers.
#include "model/document/TWaveAnalyses.h"
#include "foundation/core/TResult.h"
#include "model/audio/TProcessingGuard.h"
#include "model/document/PitchDetection.h"
#include "model/document/RangeAnalysisTexts.h"
#include "model/document/TAudioFileSegment.h"
#include "model/document/TPeakSearch.h"
#include "model/document/TSampleCollector.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"
#include "model/file/TPeakSlot.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <bit>
#include <exception>
#include <limits>
#include <new>

namespace {

constexpr int kMidSideEditMode = 1;
constexpr int kMidSideRepresentation = 2;
constexpr int kMidSidePeakSlot = 1;
constexpr int kLeftRightPeakSlot = 0;
// Random access of a read that runs through once.
constexpr uint32_t kReadThroughAccessMode = 0x85;

TFileAccessOptions ReadThroughOptions()
{
  TFileAccessOptions options;
  options.Init(kReadThroughAccessMode, 0, TFileAccessOptions::kNoLimit,
               TFileAccessOptions::kDefaultCacheMode);
  return options;
}

// The audio file whose channel the whole of the virtual file stands for,
// and that channel; none when the channel is edited (several segments, a
// part of a file, silence).
TAudioFile* WholeFileSource(const TVirtualWave& channel, int& fileChannel)
{
  if (channel.GetSegmentCount() != 1)
    return nullptr;
  const auto* segment = dynamic_cast<const TAudioFileSegment*>(channel.GetFirst());
  if (!segment || !segment->GetFile() || segment->m_offset != 0 ||
      segment->m_length != segment->GetFile()->GetFrameCount())
    return nullptr;
  fileChannel = segment->GetChannelIndex();
  return segment->GetFile();
}

// A collector over [first, last] of the channels, positioned at first.
void SetCollectorRange(TSampleCollector& collector, frame_t first, frame_t last)
{
  TSampleRangeList& ranges = collector.GetRangeList();
  QMutexLocker lock(ranges.GetMutex());
  ranges.AddRange(first, last + 1);
  ranges.Seek(first, true, true);
  ranges.CheckConsistency();
}

} // namespace

bool TWaveAnalyses::GetStoredPeaks(TWave& document, int representation, quint64 channelMask, frame_t start,
                                   frame_t end, float& first, float& second)
{
  first = second = 0.0f;
  channelMask &= document.GetChannelMask();
  if (!channelMask || start != 0 || end != document.GetLength() - 1)
    return false;
  const int slot = representation == kMidSideRepresentation ? kMidSidePeakSlot : kLeftRightPeakSlot;
  float* outputs[2] = {&first, &second};
  int answered = 0;
  QMutexLocker lock(document.GetMutex());
  const std::vector<TVirtualWave>& channels = document.GetChannels();
  for (size_t c = 0; c < channels.size() && c < 64; ++c) {
    if (!(channelMask & (quint64(1) << c)))
      continue;
    int fileChannel = 0;
    TAudioFile* file = WholeFileSource(channels[c], fileChannel);
    if (!file || file->GetPeakState(slot) == TAudioFile::kPeakBuilding)
      return false;
    const TPeakSlot& peaks = file->GetPeakSlot(slot);
    if (!peaks.HasData() || fileChannel >= peaks.GetMaxima().size())
      return false;
    if (answered < 2)
      *outputs[answered] = peaks.GetMaxima()[fileChannel];
    ++answered;
  }
  if (answered == 1)
    second = first;
  return true;
}

TStatus TWaveAnalyses::FindPeaks(TWave& document, int kind, quint64 channelMask, frame_t start, frame_t end,
                                 float& first, float& second, int editMode)
{
  TProcessingGuard guard(&document);
  if (kind == TPeakSearch::kSamplePeak &&
      GetStoredPeaks(document, editMode == kMidSideEditMode ? kMidSideRepresentation : -1, channelMask, start,
                     end, first, second))
    return {};
  first = second = 0.0f;
  channelMask &= document.GetChannelMask();
  const int channels = std::popcount(channelMask);
  if (channels == 0)
    return TError{};
  TPeakSearch search(kind, document.GetSampleRate(), channels);
  if (TStatus measured =
          AnalyseRange(document, channelMask, start, end, 0, TPeakSearch::ProcessBlock, &search, editMode,
                       QCoreApplication::translate("TWave", "Finding peaks"));
      !measured)
    return measured;
  first = search.GetPeaks()[0];
  second = channels >= 2 ? search.GetPeaks()[1] : first;
  return {};
}

float TWaveAnalyses::DetectPitch(TWave& document, const TFrameRange& range, int readMode)
{
  if (range.last < range.first)
    return 0.0f;
  // At most one second is read, and the transform is sized for what is read:
  // a long selection neither asks for a huge buffer nor changes the result.
  const double rate = document.GetSampleRate();
  const frame_t last = std::min<frame_t>(range.last, range.first + frame_t(rate) - 1);
  const qint64 size = qint64(std::bit_ceil(quint64(last - range.first + 1)));
  if (size > qint64(std::numeric_limits<int>::max()))
    return 0.0f;
  // No memory for the transform, or a file that cannot be read: no pitch.
  return ResultOf(QString(),
                  [&] {
                    std::vector<float> samples(size_t(size), 0.0f);
                    TSampleCollector collector(false, document.SampleSource(), TSampleCollector::kFloatFormat,
                                               1, ReadThroughOptions());
                    SetCollectorRange(collector, range.first, last);
                    float* buffers[1] = {samples.data()};
                    if (collector.Read(buffers, 0, int(last - range.first + 1), nullptr, {}, readMode) < 0)
                      return 0.0f;
                    return FundamentalFrequency(samples, float(rate));
                  })
      .ValueOr(0.0f);
}

TResult<float> TWaveAnalyses::FindSelectionPitch(TWave& document, int readMode)
{
  if (!document.HasSelection())
    return TError{QCoreApplication::translate("TWave", "Please select a range in the Audio File window.")};
  return DetectPitch(document, document.GetSelection(), readMode);
}

bool TWaveAnalyses::ReadRangeToBuffers(TWave& document, quint64 channelMask, const TFrameRange& range,
                                       TSampleBlock& block, int readMode)
{
  // A file that cannot be read, or a block no memory can be found for, is
  // told by the answer.
  return ResultOf(QString(),
                  [&] {
                    // The block takes at most eight channels: no more are read.
                    channelMask &= document.GetChannelMask() & 0xFF;
                    const qint64 frames = range.last - range.first + 1;
                    if (frames <= 0 || frames > std::numeric_limits<int>::max() || !channelMask)
                      return false;
                    const int n = int(frames);
                    const int channels = std::popcount(channelMask);
                    TSampleCollector collector(false, document.SampleSource(), TSampleCollector::kFloatFormat,
                                               channelMask, ReadThroughOptions());
                    SetCollectorRange(collector, range.first, range.last);
                    if (block.channels.empty() || block.channelCount != channels || block.capacity < n) {
                      if (!block.Resize(channels, n))
                        return false;
                      block.RefreshPointers();
                      block.channelCount = channels;
                      block.capacity = n;
                    }
                    return collector.Read(block.channels.data(), 0, n, nullptr, {}, readMode) >= 0;
                  })
      .ValueOr(false);
}

QString ShortAudioMessage(int milliseconds)
{
  return QCoreApplication::translate("TWave",
                                     "This process must be applied to at least %1 milliseconds of audio.")
      .arg(milliseconds);
}
