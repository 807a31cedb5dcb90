/*
 * Slides the first few milliseconds of one clip along a stretch of another and returns the montage
 * position where the samples differ least. FindBestMatchPosition checks lengths and media, works
 * out the stretch in montage positions, converts it to source frames and reads both pieces through
 * ReadSource. Score then rates each offset, lower being better. A failed check or read ends in -1.
 */
#include "model/montage/ClipAlignment.h"

#include "model/audio/TAbstractMedia.h"
#include "model/montage/TMontage.h"

#include <cmath>
#include <vector>

namespace {

// The clip's source frames from the first, one vector per channel of its
// medium.
std::vector<std::vector<float>> ReadSource(const TClip& clip, frame_t first, int count)
{
  TAbstractMedia* medium = clip.GetMediaReference().GetMedia();
  TSamplePattern pattern;
  if (!medium || !medium->GetMediaSamplePattern(pattern))
    return {};
  std::vector<std::vector<float>> channels(size_t(pattern.GetChannelCount()),
                                           std::vector<float>(size_t(count)));
  std::vector<float*> buffers;
  for (std::vector<float>& channel : channels)
    buffers.push_back(channel.data());
  if (medium->ReadThroughCollector(buffers.data(), first, count, 0) < count)
    return {};
  return channels;
}

// The mean absolute difference per channel; for two channels their
// geometric mean (the other one when one is 0).
double Score(const std::vector<std::vector<float>>& window, const std::vector<std::vector<float>>& region,
             size_t at)
{
  // Channels beyond the second are ignored, and a mono clip against a stereo one compares first
  // channels only. The caller keeps at plus the window length within the region.
  double scores[2] = {0, 0};
  const size_t channels = std::min<size_t>(2, std::min(window.size(), region.size()));
  for (size_t c = 0; c < channels; ++c) {
    double sum = 0;
    for (size_t i = 0; i < window[c].size(); ++i)
      sum += std::fabs(double(window[c][i]) - double(region[c][at + i]));
    scores[c] = sum / double(window[c].size());
  }
  if (channels < 2)
    return scores[0];
  // A plain geometric mean would call 0 and 0.4 a perfect match because one channel agrees; this
  // gives 0.4. Scores of 0.1 and 0.4 give 0.2.
  if (scores[0] == 0 || scores[1] == 0)
    return scores[0] + scores[1];
  return std::sqrt(scores[0] * scores[1]);
}

} // namespace

bool ClipCoversSourceRange(const TClip& clip)
{
  const TAbstractMedia* medium = clip.GetMediaReference().GetMedia();
  const TMontage* montage = clip.GetMontage();
  // The range's last frame is inclusive: a medium of 1000 frames covers a range ending at 999, not
  // one ending at 1000.
  return medium && montage &&
         medium->GetMediaLengthAtRate(montage->GetSampleRate()) > clip.GetSourceRange().last;
}

frame_t FindBestMatchPosition(const TMontage& montage, const TClip& clip, const TClip& other,
                              bool searchInFront, int rangeMs)
{
  const frame_t rate = montage.GetSampleRate();
  const frame_t range = frame_t(rangeMs) * rate / 1000;
  // At 44100 Hz a range of 20 ms is 882 frames with a window of 441; a range of 5 ms makes both
  // 220.
  const frame_t window = rangeMs <= 9 ? range : rate / 100;
  if (window <= 0 || !ClipCoversSourceRange(clip) || !ClipCoversSourceRange(other) ||
      clip.GetLength() < window || other.GetLength() < range + window)
    return -1;
  // The region of the other clip searched, in montage positions.
  frame_t first = 0, last = 0;
  if (searchInFront) {
    last = std::min(other.GetClipEnd(), clip.GetClipStart() + window - 1);
    first = last - (range + window - 1);
    if (first < 0)
      return -1;
  } else {
    // Ends are inclusive, hence the 1: a clip at 1000 to 5000 and another at 0 to 1999 overlap by
    // 1000 frames.
    const frame_t overlap = std::min(clip.GetClipEnd(), other.GetClipEnd()) -
                            std::max(clip.GetClipStart(), other.GetClipStart()) + 1;
    if (overlap < window)
      return -1;
    first = std::max(clip.GetClipStart(), other.GetClipStart());
    last = std::min(other.GetClipEnd(), first + range + window - 1);
  }
  first = std::max(first, other.GetClipStart());
  // Added to a montage position, this gives the other clip's source frame.
  const frame_t toSource = other.GetSourceRange().first - other.GetClipStart();
  const auto region = ReadSource(other, first + toSource, int(last - first + 1));
  const auto start = ReadSource(clip, clip.GetSourceRange().first, int(window));
  if (region.empty() || start.empty())
    return -1;
  frame_t best = -1;
  double bestScore = 0;
  // A region of 1323 frames and a window of 441 give the offsets 0 to 882. Among equal scores the
  // earliest offset stays.
  for (frame_t at = 0; at + window <= last - first + 1; ++at) {
    const double score = Score(start, region, size_t(at));
    if (best < 0 || score < bestScore) {
      best = at;
      bestScore = score;
    }
    if (score == 0)
      break;
  }
  return best < 0 ? -1 : first + best;
}
