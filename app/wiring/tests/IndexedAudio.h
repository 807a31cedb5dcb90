#pragma once
// An indexed file for the scenarios that follow every frame: frame i holds
// (i + 1) / 32768 on its first channel, the negation on its second, and on
// each further pair the same halved once more per pair, exact in float
// files and never silence, so that a frame lost, repeated, reordered or
// mixed with another, or a channel swapped for another, shows where.

#include <QString>

#include <vector>

namespace IndexedAudio {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr float kStep = 1.0f / 32768.0f;

// The sample of the frame's channel.
float IndexedSample(long long frame, int channel);

// Writes the float Wave file of the frames at the rate (with sox).
bool MakeIndexedFile(const QString& path, int frames, int rate = kRate, int channels = kChannels);

// Checks the runs of the file in the interleaved samples: each run of sound
// must hold frames 0, 1, 2, ... of the file on every channel, with silence
// between runs. Answers the frames checked; fails the test (naming the run)
// at the first frame out of place. runs is set to the number of runs found.
// Nothing inside a run may be silence: a device buffer played as silence
// because none was ready is a frame lost like any other.
long long CheckRuns(const std::vector<float>& interleaved, const char* what, int* runs = nullptr,
                    int channels = kChannels);

} // namespace IndexedAudio
