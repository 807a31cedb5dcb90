/*
 * Builds test audio in which a frame's number can be read back from its samples, and checks
 * captured audio against it. MakeIndexedFile and CheckRuns share the formula of IndexedSample, so
 * file and check cannot drift apart. Since no sample of the formula is zero, CheckRuns can take a
 * zero on the first channel as the gap between runs and count frames from 0 again after it.
 */
#include "app/wiring/tests/IndexedAudio.h"

#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>

namespace IndexedAudio {

float IndexedSample(long long frame, int channel)
{
  // Frame 0 on channel 3 gives -1/65536: 3 / 2 is 1, so the step is halved once, and the odd
  // channel is negated.
  const float value = float(frame + 1) * kStep / float(1 << (channel / 2));
  return channel % 2 == 0 ? value : -value;
}

bool MakeIndexedFile(const QString& path, int frames, int rate, int channels)
{
  std::vector<float> raw(size_t(frames) * size_t(channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      raw[size_t(i) * size_t(channels) + size_t(c)] = IndexedSample(i, c);
  const QString rawPath = path + ".f32";
  if (!TTestEnvironment::WriteFile(rawPath, QByteArray(reinterpret_cast<const char*>(raw.data()),
                                                       qsizetype(raw.size() * sizeof(float)))))
    return false;
  QProcess sox;
  // Raw data has no header, so rate, channels and encoding must come before rawPath; the second -e
  // and -b shape the output.
  sox.start("sox", {"-t", "raw", "-r", QString::number(rate), "-c", QString::number(channels), "-e",
                    "floating-point", "-b", "32", "-L", rawPath, "-e", "floating-point", "-b", "32", path});
  return sox.waitForFinished(30000) && sox.exitCode() == 0;
}

namespace {

// Whether the frame at at is frame index of the file on every channel.
bool IsFrame(const std::vector<float>& interleaved, size_t at, long long index, int channels)
{
  for (int c = 0; c < channels; ++c)
    if (interleaved[at * size_t(channels) + size_t(c)] != IndexedSample(index, c))
      return false;
  return true;
}

} // namespace

long long CheckRuns(const std::vector<float>& interleaved, const char* what, int* runs, int channels)
{
  const size_t width = size_t(channels);
  const size_t frames = interleaved.size() / width;
  long long checked = 0;
  int run = 0;
  size_t at = 0;
  while (true) {
    while (at < frames && interleaved[at * width] == 0.0f)
      ++at;
    if (at >= frames)
      break;
    long long index = 0;
    for (; at < frames && interleaved[at * width] != 0.0f; ++at, ++index) {
      if (!IsFrame(interleaved, at, index, channels)) {
        QString around;
        // Shows up to four frames before the bad one and seven after it, clipped to the buffer.
        for (size_t k = at >= 4 ? at - 4 : 0; k < std::min(frames, at + 8); ++k)
          around += QString::number(double(interleaved[k * width] / kStep)) + " ";
        ADD_FAILURE() << what << " " << run << ": frame " << index << " holds "
                      << interleaved[at * width] / kStep << " / 32768 on its first channel, not frame "
                      << index << " of the file on every channel (around it: " << around.toStdString() << ")";
        // The failing run counts as found.
        if (runs)
          *runs = run + 1;
        return checked + index;
      }
    }
    checked += index;
    ++run;
  }
  if (runs)
    *runs = run;
  return checked;
}

} // namespace IndexedAudio
