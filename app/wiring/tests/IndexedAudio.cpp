#include "app/wiring/tests/IndexedAudio.h"

#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>

namespace IndexedAudio {

bool MakeIndexedFile(const QString& path, int frames)
{
  std::vector<float> raw(size_t(frames) * kChannels);
  for (int i = 0; i < frames; ++i) {
    raw[size_t(i) * kChannels] = float(i + 1) * kStep;
    raw[size_t(i) * kChannels + 1] = -float(i + 1) * kStep;
  }
  const QString rawPath = path + ".f32";
  if (!TTestEnvironment::WriteFile(rawPath, QByteArray(reinterpret_cast<const char*>(raw.data()),
                                                       qsizetype(raw.size() * sizeof(float)))))
    return false;
  QProcess sox;
  sox.start("sox", {"-t", "raw", "-r", QString::number(kRate), "-c", QString::number(kChannels), "-e",
                    "floating-point", "-b", "32", "-L", rawPath, "-e", "floating-point", "-b", "32", path});
  return sox.waitForFinished(30000) && sox.exitCode() == 0;
}

namespace {

// The length of the silence at at when the frame after it is the one the
// run reaches at that time (frame index at at); 0 when it is not.
size_t DroppedBufferLength(const std::vector<float>& interleaved, size_t at, long long index)
{
  const size_t frames = interleaved.size() / kChannels;
  size_t end = at;
  while (end < frames && interleaved[end * kChannels] == 0.0f)
    ++end;
  if (end >= frames)
    return 0;
  const float expected = float(index + (long long)(end - at) + 1) * kStep;
  const bool timeKept =
      interleaved[end * kChannels] == expected && interleaved[end * kChannels + 1] == -expected;
  return timeKept ? end - at : 0;
}

} // namespace

long long CheckRuns(const std::vector<float>& interleaved, const char* what, int* runs, int dropouts)
{
  const size_t frames = interleaved.size() / kChannels;
  long long checked = 0;
  int run = 0;
  size_t at = 0;
  while (true) {
    while (at < frames && interleaved[at * kChannels] == 0.0f)
      ++at;
    if (at >= frames)
      break;
    long long index = 0;
    for (; at < frames; ++at, ++index) {
      if (interleaved[at * kChannels] == 0.0f) {
        const size_t dropped = dropouts > 0 ? DroppedBufferLength(interleaved, at, index) : 0;
        if (dropped == 0)
          break;
        --dropouts;
        at += dropped;
        index += (long long)dropped;
      }
      const float expected = float(index + 1) * kStep;
      if (interleaved[at * kChannels] != expected || interleaved[at * kChannels + 1] != -expected) {
        QString around;
        for (size_t k = at >= 4 ? at - 4 : 0; k < std::min(frames, at + 8); ++k)
          around += QString::number(double(interleaved[k * kChannels] / kStep)) + " ";
        ADD_FAILURE() << what << " " << run << ": frame " << index << " holds "
                      << interleaved[at * kChannels] / kStep << " / 32768, not frame " << index
                      << " of the file (around it: " << around.toStdString() << ")";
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
