/*
 * Moves the audio-file editor preferences between the shared preference objects and the settings
 * group "WavePref". RegisterWavePreferenceSetting hands the reader and the writer to a
 * TAutoSetting. No copy is kept in between: reading assigns straight into the shared objects, and
 * writing takes what they hold at that moment. Both functions go through the same keys in the same
 * order, so a new preference needs a line in each.
 */
#include "gui/wavepreferences/WavePreferenceSetting.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/audio/AudioCorePreferences.h"
#include "model/document/WaveZeroCrossing.h"
#include "model/file/PeakFiles.h"
#include "model/file/TAudioFile.h"
#include "model/metadata/riff/WaveMarkerPreferences.h"

namespace {

// A stored kind out of range (a damaged or hand-edited file) is rising.
int KindOf(int stored)
{
  // Rising itself also takes the last branch, so just the other two kinds are named. A new kind
  // has to be added to this test, or it would be read back as rising.
  return stored == kFallingZeroCrossing || stored == kAnyZeroCrossing ? stored : int(kRisingZeroCrossing);
}

} // namespace

// The first argument of GetValue is the default for a missing key. A change made in memory but not
// yet written is overwritten when this runs.
void ReadWavePreferences(TTaggedInputStream& in)
{
  // These must stay references. With plain locals the assignments below would fill copies, and the
  // shared preferences would keep their old values.
  TAudioFilePreferences& file = AudioFilePreferences();
  TWaveMarkerPreferences& markers = WaveMarkerPreferences();
  TWaveViewPreferences& view = WaveViewPreferences();
  TWaveEditorPreferences& editor = WaveEditorPreferences();
  TPeakFilePreferences& peaks = PeakFilePreferences();
  // The key strings are the stored format, including their mixed upper and lower case. A key
  // renamed here but not in WriteWavePreferences would read as its default.
  editor.backgroundFileSaving = in.GetValue(false, "BackgroundFileSaving");
  file.riff64 = in.GetValue(true, "Riff-64");
  markers.writeRiffMarkers = in.GetValue(true, "WriteRiffMarkers");
  markers.writeBwfMarkers = in.GetValue(true, "WriteBwfMarkers");
  markers.writeMrkMarkers = in.GetValue(true, "WriteMrkMarkers");
  peaks.buildWhileWriting = in.GetValue(true, "WritePeakFiles");
  file.deletePeakFiles = in.GetValue(false, "DeletePeakFiles");
  view.forceStereoSelection = in.GetValue(false, "forceStereoSelection");
  editor.allowDualMonoOpen = in.GetValue(false, "AllowDualMonoOpen");
  file.defaultSampleRate = in.GetValue(8000, "DefSampleRate");
  file.padAudioFiles = in.GetValue(false, "PadAudioFiles");
  // Despite its key, this entry is a flag and not a path.
  peaks.centralFolder = in.GetValue(false, "IndPeakFilePath");
  file.warnOnMalformedHeader = in.GetValue(true, "WarnOnMalformedHeader");
  editor.processAllIfNoSelection = in.GetValue(true, "ProcessAllIfNoSelection");
  view.scrubberOnlyForPlayTool = in.GetValue(false, "ScrubberOnlyForPlayTool");
  view.scrubberDelayMs = in.GetValue(300, "ScrubberDelay");
  editor.interpolatedWaveZoomedCurve =
      in.GetValue(editor.interpolatedWaveZoomedCurve, "InterpolatedWaveZoomedCurve");
  editor.saveViewSettings = in.GetValue(true, "SaveWaveSettings");
  editor.viewSettingsInIndependentFolder = in.GetValue(true, "SaveWaveSettingsInd");
  view.noSnapIfHyperZoom = in.GetValue(true, "NoSnapIfHyperZoom");
  editor.snapScanRangeMs = in.GetValue(50, "SnapScanRange");
  // Start and end are replaced together, each passed through KindOf first, so a damaged value for
  // one end does not affect the other.
  ZeroCrossingKinds() = {KindOf(in.GetValue(int(kRisingZeroCrossing), "ZeroCrossingStartKind")),
                         KindOf(in.GetValue(int(kRisingZeroCrossing), "ZeroCrossingEndKind"))};
  // Counted in whole seconds, while the form's m_displayXSec works in milliseconds: the default 10
  // corresponds to 10000 there.
  view.openWaveSec = in.GetValue(10, "OpenWaveSec");
  view.displayWholeWave = in.GetValue(false, "DisplayWholeWave");
  view.rangeIndicatorOnWaveform = in.GetValue(false, "rangeIndicatorOnWaveform");
  view.openWaveWithOverView = in.GetValue(true, "OpenWaveWithOverView");
  view.openWaveWithOverViewInExtraTabGroup = in.GetValue(false, "openWaveWithOverViewInExtraTabGroup");
  view.autoZoomOverview = in.GetValue(true, "AutoZoomOverview");
  // This one goes through a setter, and the writer through the matching getter, where the other
  // preferences are plain fields.
  AudioCorePreferences().SetSavesErrorMarkers(in.GetValue(false, "SaveErrorMarkers"));
  view.stopAfterPlaybackScrub = in.GetValue(false, "StopAfterPlaybackScrub");
  editor.displayFileExtensions = in.GetValue(false, "displayFileExtensions");
}

// Writes every key whether or not its value differs from the default, so a later change of a
// default in the reader does not reach users whose settings were already stored.
void WriteWavePreferences(TTaggedOutputStream& out)
{
  const TAudioFilePreferences& file = AudioFilePreferences();
  const TWaveMarkerPreferences& markers = WaveMarkerPreferences();
  const TWaveViewPreferences& view = WaveViewPreferences();
  const TWaveEditorPreferences& editor = WaveEditorPreferences();
  const TPeakFilePreferences& peaks = PeakFilePreferences();
  out.SetValue(editor.backgroundFileSaving, "BackgroundFileSaving");
  out.SetValue(file.riff64, "Riff-64");
  out.SetValue(markers.writeRiffMarkers, "WriteRiffMarkers");
  out.SetValue(markers.writeBwfMarkers, "WriteBwfMarkers");
  out.SetValue(markers.writeMrkMarkers, "WriteMrkMarkers");
  out.SetValue(peaks.buildWhileWriting, "WritePeakFiles");
  out.SetValue(file.deletePeakFiles, "DeletePeakFiles");
  out.SetValue(view.forceStereoSelection, "forceStereoSelection");
  out.SetValue(editor.allowDualMonoOpen, "AllowDualMonoOpen");
  out.SetValue(file.defaultSampleRate, "DefSampleRate");
  out.SetValue(file.padAudioFiles, "PadAudioFiles");
  out.SetValue(peaks.centralFolder, "IndPeakFilePath");
  out.SetValue(file.warnOnMalformedHeader, "WarnOnMalformedHeader");
  out.SetValue(editor.processAllIfNoSelection, "ProcessAllIfNoSelection");
  out.SetValue(view.scrubberOnlyForPlayTool, "ScrubberOnlyForPlayTool");
  out.SetValue(view.scrubberDelayMs, "ScrubberDelay");
  out.SetValue(editor.interpolatedWaveZoomedCurve, "InterpolatedWaveZoomedCurve");
  out.SetValue(editor.saveViewSettings, "SaveWaveSettings");
  out.SetValue(editor.viewSettingsInIndependentFolder, "SaveWaveSettingsInd");
  out.SetValue(view.noSnapIfHyperZoom, "NoSnapIfHyperZoom");
  out.SetValue(editor.snapScanRangeMs, "SnapScanRange");
  // Written as held, without a range check; KindOf does the checking on the way back in.
  out.SetValue(ZeroCrossingStartKind(), "ZeroCrossingStartKind");
  out.SetValue(ZeroCrossingEndKind(), "ZeroCrossingEndKind");
  // The cast keeps the stored entry an integer, as the reader's default is; a fraction of a second
  // would be cut off.
  out.SetValue(int(view.openWaveSec), "OpenWaveSec");
  out.SetValue(view.displayWholeWave, "DisplayWholeWave");
  out.SetValue(view.rangeIndicatorOnWaveform, "rangeIndicatorOnWaveform");
  out.SetValue(view.openWaveWithOverView, "OpenWaveWithOverView");
  out.SetValue(view.openWaveWithOverViewInExtraTabGroup, "openWaveWithOverViewInExtraTabGroup");
  out.SetValue(view.autoZoomOverview, "AutoZoomOverview");
  out.SetValue(AudioCorePreferences().SavesErrorMarkers(), "SaveErrorMarkers");
  out.SetValue(view.stopAfterPlaybackScrub, "StopAfterPlaybackScrub");
  out.SetValue(editor.displayFileExtensions, "displayFileExtensions");
}

// The function-local static is constructed on the first call and lives until the program ends, so
// further calls register nothing more.
void RegisterWavePreferenceSetting()
{
  // The group shares its section with the editing modes' keys.
  static const TAutoSetting setting("WavePref", ReadWavePreferences, WriteWavePreferences);
}
