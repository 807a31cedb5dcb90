/*
 * Holds one process-wide set of audio defaults and ties it to the settings group "WavePref"
 * through a static registration object that is given the read and write functions. Reading checks
 * each value's range and then copies the result into the editor preferences.
 */
#include "gui/preferences/AudioDefaults.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/preferences/GeneralPreferences.h"
#include "model/document/WaveEditorPreferences.h"

namespace {

const TAutoSetting kAudioDefaults("WavePref", ReadAudioDefaults, WriteAudioDefaults);

} // namespace

TAudioDefaults& AudioDefaults()
{
  static TAudioDefaults defaults;
  return defaults;
}

void ReadAudioDefaults(TTaggedInputStream& stream)
{
  TAudioDefaults& d = AudioDefaults();
  const TAudioDefaults initial;
  // The fallback is the value held now, and a stored 7, above the limit of 4, leaves that value
  // alone too.
  const int quality = stream.GetValue(d.sampleRateQuality, "SampleRateQuality");
  if (quality >= 0 && quality <= kHighestSampleRateQuality)
    d.sampleRateQuality = quality;
  // A missing key, 0 or 501 all give the initial 10 ms.
  const int fadeTime = stream.GetValue(initial.defaultFadeTimeMs, "DefFadeTimeAsMs");
  d.defaultFadeTimeMs = fadeTime >= 1 && fadeTime <= 500 ? fadeTime : initial.defaultFadeTimeMs;
  const int shape = stream.GetValue(initial.defaultFadeShape, "DefFadeShape");
  d.defaultFadeShape = shape >= 0 && shape < kFadeShapeCount ? shape : initial.defaultFadeShape;
  PublishEditorDefaults();
}

void PublishEditorDefaults()
{
  TWaveEditorPreferences& editor = WaveEditorPreferences();
  // This value belongs to the general preferences, whose reader also calls this function, so
  // either group may be loaded first.
  editor.undoRedoWithSnapshot = GeneralPreferences().undoRedoWithSnapshot;
  editor.defaultFadeShape = AudioDefaults().defaultFadeShape;
  editor.defaultFadeTimeMs = AudioDefaults().defaultFadeTimeMs;
  editor.sampleRateQuality = AudioDefaults().sampleRateQuality;
}

void WriteAudioDefaults(TTaggedOutputStream& stream)
{
  const TAudioDefaults& d = AudioDefaults();
  stream.SetValue(d.sampleRateQuality, "SampleRateQuality");
  stream.SetValue(d.defaultFadeTimeMs, "DefFadeTimeAsMs");
  stream.SetValue(d.defaultFadeShape, "DefFadeShape");
}
