#include "model/montage/MontageGlobalSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

TMontageGlobalSettings& MontageSettings()
{
  static TMontageGlobalSettings settings;
  return settings;
}

void TMontageGlobalSettings::Read(TTaggedInputStream& stream)
{
  displayFromCdTrack1 = stream.GetValue(displayFromCdTrack1, "DisplayFromCdTrack1");
  displayAbsTimes = stream.GetValue(displayAbsTimes, "DisplayAbsTimes");
  showCdFramesInTrackList = stream.GetValue(showCdFramesInTrackList, "ShowCdFramesInTrackList");
  showPregapsGlobally = stream.GetValue(showPregapsGlobally, "ShowPregapsGlobally");
  postPauseModel = stream.GetValue(postPauseModel, "PostPauseModel");
  nudgeTimeAsSeconds = stream.GetValue(nudgeTimeAsSeconds, "nudgeTimeAsSeconds");
  nudgeLevelStep = stream.GetValue(nudgeLevelStep, "nudgeLevelStep");
  selectGroupOnClick = stream.GetValue(true, "selectGroupOnClick");
  showClipPlugins = stream.GetValue(true, "ShowClipPlugins");
  autoCrossfadeMode = stream.GetValue(autoCrossfadeMode, "autoCrossfadeMode");
  interTrackCrossfading = stream.GetValue(interTrackCrossfading, "interTrackCrossfading");
  multiCrossfading = stream.GetValue(multiCrossfading, "multiCrossfading");
  autoCreateFades = stream.GetValue(autoCreateFades, "autoCreateFades");
  snapXFadeToWaveform = stream.GetValue(snapXFadeToWaveform, "snapXFadeToWaveform");
  snapXFadeToWaveformEx = stream.GetValue(snapXFadeToWaveformEx, "snapXFadeToWaveformEx");
  snapXFade = stream.GetValue(snapXFade, "snapXFade");
  fixedFadePointsOnResize = stream.GetValue(fixedFadePointsOnResize, "fixedFadePointsOnResize");
}

void TMontageGlobalSettings::Write(TTaggedOutputStream& stream) const
{
  stream.SetValue(displayFromCdTrack1, "DisplayFromCdTrack1");
  stream.SetValue(displayAbsTimes, "DisplayAbsTimes");
  stream.SetValue(showCdFramesInTrackList, "ShowCdFramesInTrackList");
  stream.SetValue(showPregapsGlobally, "ShowPregapsGlobally");
  stream.SetValue(postPauseModel, "PostPauseModel");
  stream.SetValue(nudgeTimeAsSeconds, "nudgeTimeAsSeconds");
  stream.SetValue(nudgeLevelStep, "nudgeLevelStep");
  stream.SetValue(selectGroupOnClick, "selectGroupOnClick");
  stream.SetValue(showClipPlugins, "ShowClipPlugins");
  stream.SetValue(autoCrossfadeMode, "autoCrossfadeMode");
  stream.SetValue(interTrackCrossfading, "interTrackCrossfading");
  stream.SetValue(multiCrossfading, "multiCrossfading");
  stream.SetValue(autoCreateFades, "autoCreateFades");
  stream.SetValue(snapXFadeToWaveform, "snapXFadeToWaveform");
  stream.SetValue(snapXFadeToWaveformEx, "snapXFadeToWaveformEx");
  stream.SetValue(snapXFade, "snapXFade");
  stream.SetValue(fixedFadePointsOnResize, "fixedFadePointsOnResize");
}

namespace {

const TAutoSetting kAudioMontageMain(
    "AudioMontageMain", [](TTaggedInputStream& stream) { MontageSettings().Read(stream); },
    [](TTaggedOutputStream& stream) { MontageSettings().Write(stream); });

} // namespace
