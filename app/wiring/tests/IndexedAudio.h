#pragma once
// An indexed file for the scenarios that follow every frame: frame i holds
// (i + 1) / 32768 on its first channel and the negation on its second, exact
// in 16-bit and float files and never silence, so that a frame lost,
// repeated, reordered or mixed with another shows where it happened.

#include <QString>

#include <vector>

namespace IndexedAudio {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr float kStep = 1.0f / 32768.0f;

// Writes the stereo float Wave file of the frames at kRate (with sox).
bool MakeIndexedFile(const QString& path, int frames);

// Checks the runs of the file in the interleaved stereo samples: each run of
// sound must hold frames 0, 1, 2, ... of the file, with silence between
// runs. Answers the frames checked; fails the test (naming the run) at the
// first frame out of place. runs is set to the number of runs found.
// Up to dropouts times, silence inside a run is taken as a device buffer the
// engine counted late and dropped: it passes when the run goes on with the
// frame that time reached (none repeated, none shifted), and the frames it
// silenced count as checked.
long long CheckRuns(const std::vector<float>& interleaved, const char* what, int* runs = nullptr,
                    int dropouts = 0);

} // namespace IndexedAudio
