/*
 * Carries the montage settings between one process-wide object and two groups of the settings
 * file. The two TAutoSetting objects at the end tie each group name to a pair of methods, and
 * their functions reach the object through MontageSettings. Read and Write handle the editing
 * options, ReadPreferences and WritePreferences the preferences. A tag is the only link between a
 * stored value and its member, so reader and writer have to agree on it.
 */
#include "model/montage/MontageGlobalSettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

// Gives 0 and 3 back as they are, turns 2 into 3, and makes anything else 1, so -1 and 7 both read
// as the view that follows.
int ScrollModeFromStored(int stored)
{
  // 2 is the scrolling view of older settings.
  if (stored == 2)
    return kScrollingView;
  return stored == kSteadyView || stored == kScrollingView ? stored : kViewFollowsPlayback;
}

TMontageGlobalSettings& MontageSettings()
{
  // Made on the first call, so code that runs during static initialization in other files can use
  // it too. Callers share this one object and see each other's changes at once.
  static TMontageGlobalSettings settings;
  return settings;
}

// The first argument of GetValue is the value for a missing tag. Passing the member itself keeps
// what it holds, which at the first read is its initial value.
void TMontageGlobalSettings::Read(TTaggedInputStream& stream)
{
  displayFromCdTrack1 = stream.GetValue(displayFromCdTrack1, "DisplayFromCdTrack1");
  displayAbsTimes = stream.GetValue(displayAbsTimes, "DisplayAbsTimes");
  showCdFramesInTrackList = stream.GetValue(showCdFramesInTrackList, "ShowCdFramesInTrackList");
  showPregapsGlobally = stream.GetValue(showPregapsGlobally, "ShowPregapsGlobally");
  postPauseModel = stream.GetValue(postPauseModel, "PostPauseModel");
  nudgeTimeAsSeconds = stream.GetValue(nudgeTimeAsSeconds, "nudgeTimeAsSeconds");
  // A factor and not decibels: the initial value 10^(0.2/20), about 1.023, is a step of 0.2 dB.
  nudgeLevelStep = stream.GetValue(nudgeLevelStep, "nudgeLevelStep");
  // This and the next setting default to true although their members start as false: settings
  // without these tags switch them on, while an object that was never read has them off.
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

// Tags must be spelled exactly as in Read, with their mixed upper and lower case first letters. A
// tag changed on one side alone would lose the stored value, and the default would come back.
void TMontageGlobalSettings::Write(TTaggedOutputStream& stream) const
{
  stream.SetValue(displayFromCdTrack1, "DisplayFromCdTrack1");
  stream.SetValue(displayAbsTimes, "DisplayAbsTimes");
  stream.SetValue(showCdFramesInTrackList, "ShowCdFramesInTrackList");
  stream.SetValue(showPregapsGlobally, "ShowPregapsGlobally");
  stream.SetValue(postPauseModel, "PostPauseModel");
  stream.SetValue(nudgeTimeAsSeconds, "nudgeTimeAsSeconds");
  stream.SetValue(nudgeLevelStep, "nudgeLevelStep");
  // Written whatever its value, so after one save the stored value decides and the default of Read
  // no longer counts.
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

// Most defaults here are constants, so a missing tag resets the member whatever it held before;
// the last three keep their present value instead. undoRedoWithSnapshot is not part of either
// group.
void TMontageGlobalSettings::ReadPreferences(TTaggedInputStream& stream)
{
  // Read as a plain number and then mapped, so the member holds one of the three modes afterwards.
  scrollOnPlay = ScrollModeFromStored(stream.GetValue(int(kViewFollowsPlayback), "ScrollOnPlay"));
  cueSheetNoPath = stream.GetValue(false, "cueSheetNoPath");
  envelopeFlyingTips = stream.GetValue(true, "Envelope-FlyingTips");
  infoLine = stream.GetValue(true, "InfoLine");
  autoResizeOnResizedMedia = stream.GetValue(true, "AutoResizeOnResizedMedia");
  autoRippleOnResizedMedia = stream.GetValue(true, "AutoRippleOnResizedMedia");
  const int closing = stream.GetValue(int(kWriteKeepingDate), "UnmodifiedClosingMode");
  // Relies on the modes being numbered without gaps: 0 to 2 are kept, 5 or -1 becomes
  // kWriteKeepingDate. A mode added behind the last one needs a new upper bound here.
  unmodifiedClosingMode =
      closing >= kWriteOnClosing && closing <= kNoWriteOnClosing ? closing : kWriteKeepingDate;
  clearUndoOnSave = stream.GetValue(false, "clearUndoOnSave");
  undoGrouping = stream.GetValue(true, "undoGrouping");
  selectClipWhenItBecomesActive =
      stream.GetValue(selectClipWhenItBecomesActive, "selectClipWhenItBecomesActive");
  autoActivateClipWithSelection =
      stream.GetValue(autoActivateClipWithSelection, "autoActivateClipWithSelection");
  clipRulerRelativeToClipStart =
      stream.GetValue(clipRulerRelativeToClipStart, "clipRulerRelativeToClipStart");
}

void TMontageGlobalSettings::WritePreferences(TTaggedOutputStream& stream) const
{
  // The tips and the information line are switched off for one run only.
  stream.SetValue(cueSheetNoPath, "cueSheetNoPath");
  // The mapped mode is written, so a 2 that was read goes back as 3.
  stream.SetValue(scrollOnPlay, "ScrollOnPlay");
  stream.SetValue(autoResizeOnResizedMedia, "AutoResizeOnResizedMedia");
  stream.SetValue(autoRippleOnResizedMedia, "AutoRippleOnResizedMedia");
  stream.SetValue(unmodifiedClosingMode, "UnmodifiedClosingMode");
  stream.SetValue(clearUndoOnSave, "clearUndoOnSave");
  stream.SetValue(undoGrouping, "undoGrouping");
  stream.SetValue(selectClipWhenItBecomesActive, "selectClipWhenItBecomesActive");
  stream.SetValue(autoActivateClipWithSelection, "autoActivateClipWithSelection");
  stream.SetValue(clipRulerRelativeToClipStart, "clipRulerRelativeToClipStart");
}

namespace {

// The functions fetch the settings object when they run, not when this constant is built, so it
// does not matter which of the two is made first.
const TAutoSetting kAudioMontageMain(
    "AudioMontageMain", [](TTaggedInputStream& stream) { MontageSettings().Read(stream); },
    [](TTaggedOutputStream& stream) { MontageSettings().Write(stream); });
const TAutoSetting kMontagePref(
    "MontagePref", [](TTaggedInputStream& stream) { MontageSettings().ReadPreferences(stream); },
    [](TTaggedOutputStream& stream) { MontageSettings().WritePreferences(stream); });

} // namespace
