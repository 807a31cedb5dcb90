#pragma once

class TTaggedInputStream;
class TTaggedOutputStream;

// The audio defaults of the global preferences: the sample-rate conversion
// quality and the default fade, keys of the audio-file editor's group
// "WavePref" (the settings file keeps one section per name, which the
// editing modes share). Main thread.
struct TAudioDefaults
{
  int sampleRateQuality = 1;  // "SampleRateQuality": 0 fastest to 4 best
  int defaultFadeTimeMs = 10; // "DefFadeTimeAsMs": 1 to 500
  int defaultFadeShape = 0;   // "DefFadeShape": an EFadeShape
};

TAudioDefaults& AudioDefaults();

// Writes what the global preferences decide for the audio-file editor (the
// undo snapshot, the default fade, the resampling quality) into the editor
// preferences the documents read; called whenever one of them changes.
void PublishEditorDefaults();

// "SampleRateQuality" keeps the value held before when the key is missing;
// values outside their ranges keep their defaults.
void ReadAudioDefaults(TTaggedInputStream& stream);
void WriteAudioDefaults(TTaggedOutputStream& stream);

// The highest quality code and the number of fade shapes offered.
inline constexpr int kHighestSampleRateQuality = 4;
inline constexpr int kFadeShapeCount = 7; // the shapes of EFadeShape
