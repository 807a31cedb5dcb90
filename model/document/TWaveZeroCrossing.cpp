// Snapping the audio-file document's positions to zero crossings.
#include "model/document/TWaveZeroCrossing.h"
#include "model/audio/SampleConversion.h"
#include "model/document/TAbstractAudioFileSegment.h"
#include "model/document/TAudioFileReadBuffer.h"
#include "model/document/TWave.h"
#include "model/document/TWaveInputIterator.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WaveZeroCrossing.h"

#include <QMutexLocker>

#include <array>
#include <memory>

namespace {
// Random access of a search that mostly steps frame by frame.
constexpr uint32_t kSearchAccessMode = 37;
} // namespace

frame_t TWaveZeroCrossing::FindZeroCrossing(const TWave& document, int kind, quint64 channels, frame_t from,
                                            frame_t limit, int shift)
{
  // Channels outside the document's mask are dropped: asking for 3 with a mask of 2 leaves 2, so
  // only the right channel is searched.
  channels &= document.GetChannelMask();
  TZeroCrossingSearch search;
  search.kind = kind;
  search.left = (channels & 1) != 0;
  search.right = (channels & 2) != 0;
  search.from = from;
  search.limit = limit;
  search.shift = shift;
  search.length = document.GetLength();
  search.maxSteps = ZeroCrossingStepLimit(document.GetSampleRate(), WaveEditorPreferences().snapScanRangeMs);
  // Leaving here for an empty document also keeps -1 from being passed to the iterators as their
  // last frame.
  if (from == limit || search.length == 0)
    return from;

  // Held until the return, so the whole search runs under the document's lock while the iterators
  // work on its channel lists.
  QMutexLocker lock(document.GetMutex());
  TFileAccessOptions options;
  options.Init(kSearchAccessMode, 0, TFileAccessOptions::kNoLimit, TFileAccessOptions::kDefaultCacheMode);
  TAudioFileReadBuffer buffer(2, options, 0, false);
  std::array<std::unique_ptr<TWaveInputIterator>, 2> iterators;
  // Only wanted channels that exist get an iterator. In a one-channel document slot 1 stays null,
  // and the reader below answers false for it.
  for (int c = 0; c < 2 && c < int(document.Channels().size()); ++c)
    if (channels & (quint64(1) << c))
      iterators[size_t(c)] = std::make_unique<TWaveInputIterator>(
          options, &buffer, c, &document.Channels()[size_t(c)], 0, search.length - 1, 2);
  // False means that no sample can be read: no iterator, a negative frame or a failed seek. A
  // frame that is reached but has no data, or has format code -1, answers true with the value 0.
  const auto read = [&](int channel, frame_t frame, qint16& sample) {
    TWaveInputIterator* iterator = iterators[size_t(channel)].get();
    if (!iterator || frame < 0 || !iterator->Seek(frame))
      return false;
    const char* frames = iterator->GetFramePointer();
    sample = frames && iterator->GetFormatCode() != -1
                 ? ReadSampleAsInt16(frames, iterator->GetOffset(), iterator->GetSegment()->GetChannelIndex(),
                                     iterator->GetChannelCount(), iterator->GetFormatCode())
                 : 0;
    return true;
  };
  // The leading :: picks the free function; without it the name would find this class's own
  // method.
  return ::FindZeroCrossing(search, read);
}

void TWaveZeroCrossing::SnapSelectionToZeroCrossings(TWave& document, bool snapStart, bool snapEnd,
                                                     int direction)
{
  if (!document.HasSelection() || !WaveEditorPreferences().snapToZeroCrossing || (!snapStart && !snapEnd))
    return;
  const frame_t last = document.GetLength() - 1;
  const quint64 channels = document.GetEditChannels();
  frame_t start = document.GetSelectionStart();
  frame_t end = document.GetSelectionEnd();
  // With a length of 1000, direction 1 searches from both edges toward 999 and -1 from both toward
  // 0, while 0 searches outward: the start toward 0, the end toward 999.
  if (snapStart)
    start = TWaveZeroCrossing::FindZeroCrossing(document, ZeroCrossingStartKind(), channels, start,
                                                direction >= 1 ? last : 0, direction);
  if (snapEnd)
    end = TWaveZeroCrossing::FindZeroCrossing(document, ZeroCrossingEndKind(), channels, end,
                                              direction >= 0 ? last : 0, direction);
  // An edge that was not to be snapped, or found no crossing, goes back in with its old value.
  document.SetSelection(start, end, channels, true, true);
}

frame_t TWaveZeroCrossing::SnapToZeroCrossing(const TWave& document, frame_t position, quint64 channels,
                                              bool towardStart)
{
  // The flag picks the kind as well as the way: a start crossing back to frame 0, or an end
  // crossing forward to the last frame.
  if (towardStart)
    return TWaveZeroCrossing::FindZeroCrossing(document, ZeroCrossingStartKind(), channels, position, 0, 0);
  return TWaveZeroCrossing::FindZeroCrossing(document, ZeroCrossingEndKind(), channels, position,
                                             document.GetLength() - 1, 0);
}
