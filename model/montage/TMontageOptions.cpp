/*
 * Moves the stored options between the record and the montage's tagged stream. Write and Read list
 * the same fields under the same tags in the same order, so a new stored option needs a line at
 * the same place in both. Read offers each field's present value as the fallback for its tag,
 * which makes the record's state before the call part of the result.
 */
#include "model/montage/TMontageOptions.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

void TMontageOptions::Write(TTaggedOutputStream& stream) const
{
  stream.SetValue(magnetTargets, "Umg");
  // The enum travels as a plain qint32, so the numbers behind its values are part of the file
  // format and must not be renumbered.
  stream.SetValue(qint32(rippleMode), "rippleMode");
  stream.SetValue(touchingClipGrouping, "cag");
  stream.SetValue(focusedTrack, "ftr");
  stream.SetValue(clipWaveformZoom, "vzo");
  stream.SetValue(selectedClipsOnly, "ssc");
  // Nothing here interprets the fields named after their tags; they are written back as they were
  // read, so that a load and a save keep them.
  stream.SetValue(storedSov, "sov");
  stream.SetValue(storedLre, "lre");
  stream.SetValue(storedCtr, "ctr");
  stream.SetValue(clipWaveformOption, "mwe");
  stream.SetValue(appendGapMs, "dfm");
  stream.SetValue(montageMode, "mmo");
  stream.SetValue(clipWaveformScaling, "avz");
  stream.SetValue(trackAreaOption, "gel");
  stream.SetValue(snapping, "gsn");
  stream.SetValue(automaticNudgeTarget, "ant");
  stream.SetValue(nudgeTarget, "ntg");
  stream.SetValue(firstTrackPause, "ecd");
  stream.SetValue(storedPrr, "prr");
  stream.SetValue(storedPrt, "prt");
  stream.SetValue(lastEffectsWindowClip, "lht");
  stream.SetValue(storedPrs, "prs");
  stream.SetValue(storedDrm, "drm");
  stream.SetValue(storedAsm, "asm");
  stream.SetValue(storedIr, "ir");
  stream.SetValue(reattachMarkers, "atm");
  stream.SetValue(fullClipAttachment, "fma");
  stream.SetValue(ignoreMutedTracks, "imt");
  stream.SetValue(storedTpl, "tpl");
  stream.SetValue(resetPluginsOnPlay, "rop");
  stream.SetValue(renderFromCopy, "rod");
  stream.SetValue(storedPhm, "phm");
  stream.SetValue(jointSearchRangeMs, "psr");
  stream.SetValue(storedIlm, "ilm");
  // The index alone ties each zone to its tag. A fresh record writes 2 under the first tag and 1
  // under the other three.
  stream.SetValue(zoneActions[0], "taa");
  stream.SetValue(zoneActions[1], "upa");
  stream.SetValue(zoneActions[2], "lpa");
  stream.SetValue(zoneActions[3], "baa");
  stream.SetValue(storedUea, "uea");
  stream.SetValue(storedLea, "lea");
  stream.SetValue(zoneOptions, "czo");
  stream.SetValue(showGrid, "stg");
  stream.SetValue(shownEnvelope, "vet");
  stream.SetValue(shownEnvelopePart, "ves");
  // Fade and crossfade tags alternate, in-lengths before out-lengths. All four start at 20, so
  // tags exchanged by mistake would go unnoticed until the values differ.
  stream.SetValue(defaultFadeInMs, "dfd");
  stream.SetValue(defaultCrossfadeInMs, "xfd");
  stream.SetValue(defaultFadeOutMs, "dfu");
  stream.SetValue(defaultCrossfadeOutMs, "xfu");
  stream.SetValue(trackAreaDisplayOption, "sez");
  // These three are the locks that TMontageLiveEdits::SetEnvelopeFlags copies from the last
  // envelope whose flags were set.
  stream.SetValue(fadeInLocked, "Fil");
  stream.SetValue(fadeOutLocked, "Fol");
  stream.SetValue(envelopeLocked, "Elk");
}

// Meant for a fresh record. If a file lacks "dfm", a fresh record keeps its appendGapMs of 2000,
// while a record used before with 500 would carry that 500 into the newly opened montage. Options
// without a tag, such as allPluginsBypassed and nudgeDefault, are not touched here and also keep
// what the record held.
void TMontageOptions::Read(TTaggedInputStream& stream)
{
  magnetTargets = stream.GetValue(magnetTargets, "Umg");
  // The stored number goes through StoredRippleMode and is not cast straight to the enum, unlike
  // the way out, where a cast is enough because the value is already a mode.
  rippleMode = StoredRippleMode(stream.GetValue(qint32(rippleMode), "rippleMode"));
  touchingClipGrouping = stream.GetValue(touchingClipGrouping, "cag");
  focusedTrack = stream.GetValue(focusedTrack, "ftr");
  clipWaveformZoom = stream.GetValue(clipWaveformZoom, "vzo");
  selectedClipsOnly = stream.GetValue(selectedClipsOnly, "ssc");
  storedSov = stream.GetValue(storedSov, "sov");
  storedLre = stream.GetValue(storedLre, "lre");
  storedCtr = stream.GetValue(storedCtr, "ctr");
  clipWaveformOption = stream.GetValue(clipWaveformOption, "mwe");
  appendGapMs = stream.GetValue(appendGapMs, "dfm");
  montageMode = stream.GetValue(montageMode, "mmo");
  clipWaveformScaling = stream.GetValue(clipWaveformScaling, "avz");
  trackAreaOption = stream.GetValue(trackAreaOption, "gel");
  snapping = stream.GetValue(snapping, "gsn");
  automaticNudgeTarget = stream.GetValue(automaticNudgeTarget, "ant");
  nudgeTarget = stream.GetValue(nudgeTarget, "ntg");
  firstTrackPause = stream.GetValue(firstTrackPause, "ecd");
  storedPrr = stream.GetValue(storedPrr, "prr");
  storedPrt = stream.GetValue(storedPrt, "prt");
  lastEffectsWindowClip = stream.GetValue(lastEffectsWindowClip, "lht");
  storedPrs = stream.GetValue(storedPrs, "prs");
  storedDrm = stream.GetValue(storedDrm, "drm");
  storedAsm = stream.GetValue(storedAsm, "asm");
  storedIr = stream.GetValue(storedIr, "ir");
  reattachMarkers = stream.GetValue(reattachMarkers, "atm");
  fullClipAttachment = stream.GetValue(fullClipAttachment, "fma");
  ignoreMutedTracks = stream.GetValue(ignoreMutedTracks, "imt");
  storedTpl = stream.GetValue(storedTpl, "tpl");
  resetPluginsOnPlay = stream.GetValue(resetPluginsOnPlay, "rop");
  renderFromCopy = stream.GetValue(renderFromCopy, "rod");
  storedPhm = stream.GetValue(storedPhm, "phm");
  jointSearchRangeMs = stream.GetValue(jointSearchRangeMs, "psr");
  storedIlm = stream.GetValue(storedIlm, "ilm");
  // Must use the same index for each tag as Write, or the actions would change zones at every load
  // and save.
  zoneActions[0] = stream.GetValue(zoneActions[0], "taa");
  zoneActions[1] = stream.GetValue(zoneActions[1], "upa");
  zoneActions[2] = stream.GetValue(zoneActions[2], "lpa");
  zoneActions[3] = stream.GetValue(zoneActions[3], "baa");
  storedUea = stream.GetValue(storedUea, "uea");
  storedLea = stream.GetValue(storedLea, "lea");
  zoneOptions = stream.GetValue(zoneOptions, "czo");
  showGrid = stream.GetValue(showGrid, "stg");
  shownEnvelope = stream.GetValue(shownEnvelope, "vet");
  shownEnvelopePart = stream.GetValue(shownEnvelopePart, "ves");
  defaultFadeInMs = stream.GetValue(defaultFadeInMs, "dfd");
  defaultCrossfadeInMs = stream.GetValue(defaultCrossfadeInMs, "xfd");
  defaultFadeOutMs = stream.GetValue(defaultFadeOutMs, "dfu");
  defaultCrossfadeOutMs = stream.GetValue(defaultCrossfadeOutMs, "xfu");
  trackAreaDisplayOption = stream.GetValue(trackAreaDisplayOption, "sez");
  // Loaded with the rest, so the locks remembered for new envelopes come back when the montage is
  // opened again.
  fadeInLocked = stream.GetValue(fadeInLocked, "Fil");
  fadeOutLocked = stream.GetValue(fadeOutLocked, "Fol");
  envelopeLocked = stream.GetValue(envelopeLocked, "Elk");
  // Set on every load, whatever a file says.
  crossfadeJoint = 4;
}
