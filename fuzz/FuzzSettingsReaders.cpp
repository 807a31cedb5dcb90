// Fuzz entries of the settings and presets, which settings synchronisation
// copies in from another folder at start-up: the preset kinds, the general
// settings file with the program's own groups, the defaults files, the
// recent-files list, the file browser's information cache and the device
// cache; and the audio range of drag and drop and the clipboard.
#include "engine/analysis/AutoSplit.h"
#include "engine/analysis/GlobalAnalysis.h"
#include "engine/analysis/MetaNormalizer.h"
#include "engine/analysis/TAutoSplitConfig.h"
#include "engine/analysis/TGlobalAnalysisConfig.h"
#include "engine/analysis/TMontageMetaNormalizerConfig.h"
#include "engine/offline/StretchProcessing.h"
#include "engine/offline/TGainConfig.h"
#include "engine/offline/TLevelEnvelopeConfig.h"
#include "engine/offline/TNormalizerConfig.h"
#include "engine/offline/TPitchBendConfig.h"
#include "engine/offline/TPitchCorrectionConfig.h"
#include "engine/offline/TSilenceConfig.h"
#include "engine/offline/TTimeStretchConfig.h"
#include "engine/render/OutputTitles.h"
#include "engine/render/TNamingSchemeConfig.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzReaders.h"

#include "engine/devices/QuiloDeviceCache.h"
#include "engine/devices/TAudioStreamingConfig.h"
#include "engine/loops/LoopApply.h"
#include "engine/loops/LoopToolPresets.h"
#include "engine/loops/LoopUnprocessedCopies.h"
#include "engine/loops/TLoopTunerPlugIn.h"
#include "engine/meters/IMeterStreamSources.h"
#include "engine/meters/TAudioMeterManager.h"
#include "engine/meters/TOscilloscopeConfig.h"
#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/organize/TPluginHistorian.h"
#include "engine/processing/SmartBypassSettings.h"
#include "engine/processors/loudness/LoudnessHelper.h"
#include "engine/recording/TRecordConfig.h"
#include "foundation/base/IPtr.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FXmlArchive.h"
#include "foundation/base/host/FDefaultPool.h"
#include "foundation/base/host/FDefaults.h"
#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/testkit/TTestEnvironment.h"
#include "foundation/variables/TVariablesAndSnippets.h"
#include "framework/appkit/TAppSettings.h"
#include "framework/appkit/TFileHistorian.h"
#include "framework/appkit/TWindowLayoutConfig.h"
#include "framework/appkit/WorkspaceOptions.h"
#include "gui/appkit/TMainWindow.h"
#include "gui/backstage/TBackstageNewPage.h"
#include "gui/backstage/TBackstageOpenPage.h"
#include "gui/batch/BatchConvertOptions.h"
#include "gui/batch/BatchTasksSettings.h"
#include "gui/filebrowser/TFileInfoCache.h"
#include "gui/meters/TLevelMeterPane.h"
#include "gui/meters/TOscilloscopePane.h"
#include "gui/meters/TOscilloscopeWindow.h"
#include "gui/meters/TSpectroscopePane.h"
#include "gui/pluginmenus/TMissingPluginsDialog.h"
#include "gui/preferences/AudioDefaults.h"
#include "gui/preferences/CdWritingSettings.h"
#include "gui/preferences/GeneralPreferences.h"
#include "gui/recording/TRecordDialog.h"
#include "gui/render/RememberedFieldSettings.h"
#include "gui/render/RenderControlHelpers.h"
#include "gui/render/RenderSettings.h"
#include "gui/ribbon/TRibbonControl.h"
#include "gui/transport/TTransportConfig.h"
#include "gui/transport/TransportBarSettings.h"
#include "gui/transport/TransportSettings.h"
#include "gui/variables/TTextVariableConfig.h"
#include "gui/viewbase/TMontageViewOptions.h"
#include "gui/waveview/AudioRangeMimeData.h"
#include "gui/waveview/LevelRulerLabels.h"
#include "gui/waveview/StyleFiles.h"
#include "gui/waveview/TWaveStyle.h"
#include "gui/waveview/WaveViewSnapshotSettings.h"
#include "gui/widgets/SampleRateMenu.h"
#include "gui/workspace/EditingModes.h"
#include "gui/workspace/TMainWindowBackstage.h"
#include "model/audio/EMarkerType.h"
#include "model/audio/TAudioClipEnvelopeConfig.h"
#include "model/audio/TAudioRegion.h"
#include "model/audio/TMarker.h"
#include "model/audio/TMarkerSequence.h"
#include "model/audio/TTimeFormat.h"
#include "model/document/AudioProcessMiscSettings.h"
#include "model/document/MarkersUiSettings.h"
#include "model/document/RememberedSaveFormat.h"
#include "model/document/TSamplePatternConfig.h"
#include "model/document/TWave.h"
#include "model/file/TAudioFile.h"
#include "model/formats/LoudnessTexts.h"
#include "model/formats/RecentAudioFileFormats.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TMultiAudioFileFormatConfig.h"

#include <QCompleter>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>

#include <cmath>
#include <cstdlib>

// The files that register the program's groups of the general settings
// file: naming one function of each links it, and so its group, into every
// target, as the program's own code does.
extern const void* const kFuzzProgramSettingGroups[];
const void* const kFuzzProgramSettingGroups[] = {
    reinterpret_cast<const void*>(&ReadWaveEditingModes),
    reinterpret_cast<const void*>(&ReadTransportSettings),
    reinterpret_cast<const void*>(&ReadTransportBarSettings),
    reinterpret_cast<const void*>(&ReadSampleRateMenuSettings),
    reinterpret_cast<const void*>(&ReadTimeRulerFormatSettings),
    reinterpret_cast<const void*>(&ReadMarkersUiSettings),
    reinterpret_cast<const void*>(&ReadAudioProcessMiscSettings),
    reinterpret_cast<const void*>(&TFileHistorian::Instance),
    reinterpret_cast<const void*>(&TBackstageOpenPage::SavedMemory),
    reinterpret_cast<const void*>(&TBackstageNewPage::CustomPattern),
    reinterpret_cast<const void*>(&GetReferenceLoudness),
    reinterpret_cast<const void*>(&RememberedSaveFormat),
    reinterpret_cast<const void*>(&LevelRulerDefaultUnit),
    reinterpret_cast<const void*>(&WaveViewSnapshotSettings),
    reinterpret_cast<const void*>(&SmartBypassSettings),
    reinterpret_cast<const void*>(&ReadGeneralPreferences),
    reinterpret_cast<const void*>(&ReadAudioDefaults),
    reinterpret_cast<const void*>(&ReadCdWritingSettings),
    reinterpret_cast<const void*>(&WorkspaceOptions),
    reinterpret_cast<const void*>(&ReadRenderSettings),
    reinterpret_cast<const void*>(&ReadBatchConvertOptions),
    reinterpret_cast<const void*>(&ReadBatchTasksSettings),
    reinterpret_cast<const void*>(&MissingPluginsSaveAsDefault),
    nullptr,
};
extern TSonmiraBackstageView* (TMainWindowBackstage::*const kFuzzBackstageSettingGroup)();
TSonmiraBackstageView* (TMainWindowBackstage::*const kFuzzBackstageSettingGroup)() =
    &TMainWindowBackstage::View;

namespace {

// Reads a preset of the kind; what was read writes a preset that reads
// again and then writes the same bytes.
template <class TPreset> void FuzzPresetKind(const uint8_t* data, size_t size)
{
  TPreset preset;
  if (!preset.FromBytes(SealedTaggedStream(data, size)))
    return;
  const QByteArray written = preset.ToBytes();
  TPreset again;
  if (!again.FromBytes(written))
    FuzzCheckFailed("a preset written from a read one does not read");
  if (again.ToBytes() != written)
    FuzzCheckFailed("a preset read from its own bytes writes other bytes");
}

// Lays a pane out and draws it at the size, as a shown meter window does.
void Draw(QWidget& pane, const QSize& size)
{
  pane.resize(size);
  pane.show();
  QImage image(pane.size(), QImage::Format_RGB32);
  pane.render(&image);
}

// The level meters with the settings (the application's own when none),
// across and upright, and with the application's settings the spectroscopes
// of playback and recording.
void DrawMeterPanes(const TLevelMeterConfig* levelSettings)
{
  static IMeterStreamSources sources;
  static TAudioMeterManager idle(0, &sources, false);
  for (int orientation : {0, 1}) {
    const QSize size = orientation == 0 ? QSize(400, 120) : QSize(120, 400);
    TLevelMeterPane level(nullptr, &idle, orientation, levelSettings);
    Draw(level, size);
    if (levelSettings)
      continue;
    for (bool recording : {false, true}) {
      TSpectroscopePane spectrum(nullptr, &idle, orientation, recording);
      Draw(spectrum, size);
    }
  }
}

} // namespace

void FuzzSamplePatternPreset(const uint8_t* data, size_t size)
{
  FuzzPresetKind<TSamplePatternConfig>(data, size);
}

void FuzzVariablesSettings(const uint8_t* data, size_t size)
{
  TVariablesAndSnippets store;
  TTaggedInputStream in(TTaggedStream::kBinaryMode, SealedTaggedStream(data, size));
  store.RestoreState(in);
  TTaggedOutputStream out(TTaggedStream::kBinaryMode, QStringLiteral("TextVariableSet"));
  store.WriteState(out);
  TVariablesAndSnippets again;
  TTaggedInputStream back(TTaggedStream::kBinaryMode, out.GetAsByteArray());
  again.RestoreState(back);
  if (again.userVariables.Variables() != store.userVariables.Variables() ||
      again.snippets.stringList() != store.snippets.stringList())
    FuzzCheckFailed("the variables written from a read store read back otherwise");
  // Every code and value the file holds goes through the resolver, as the
  // texts that name them do; what a value brings is never read again.
  TContextualVariableSet context(EVariableUsage::kFileName, &store);
  for (const TTextVariable& variable : store.userVariables.Variables()) {
    (void)context.Resolve(variable.code + variable.value + variable.code);
    (void)OutputFileTitle(variable.value, 0, TNamingSchemeConfig(), context);
  }
}

void FuzzTextVariablePreset(const uint8_t* data, size_t size)
{
  FuzzPresetKind<TTextVariableConfig>(data, size);
}

void FuzzNamingSchemePreset(const uint8_t* data, size_t size)
{
  FuzzPresetKind<TNamingSchemeConfig>(data, size);
  TNamingSchemeConfig scheme;
  if (!scheme.FromBytes(SealedTaggedStream(data, size)))
    return;
  // A counter or digits from the file make no name without end.
  const TContextualVariableSet context(EVariableUsage::kFileName);
  if (scheme.Apply(QStringLiteral("take"), 1, &context).size() > 64 * (scheme.tokens.size() + 1) + 4096)
    FuzzCheckFailed("a naming scheme makes a name beyond its tokens");
}

void FuzzRecordingPreset(const uint8_t* data, size_t size)
{
  FuzzPresetKind<TRecordConfig>(data, size);
  TRecordConfig preset;
  if (!preset.FromBytes(SealedTaggedStream(data, size)))
    return;
  // The record window loads it into its controls, and its level meters are
  // laid out and drawn with the preset's meter settings. The window asks for
  // the audio connection of the settings, as read at the program's start.
  static TRecordDialog* const window = [] {
    if (!CurrentAudioStreamingConfig()) {
      TTaggedInputStream none(TTaggedStream::kBinaryMode, QByteArray());
      ReadAudioStreamingSettings(none);
    }
    auto* made = new TRecordDialog(nullptr);
    // The audio modules loaded on the way keep statics of their own, which
    // end before anything registered earlier: the application object ends
    // before them, as the program's own does before its exit.
    std::atexit([] { TTestEnvironment::TearDown(); });
    return made;
  }();
  window->ApplyPreset(preset);
  DrawMeterPanes(&preset.meter);
}

void FuzzOscilloscopePreset(const uint8_t* data, size_t size)
{
  FuzzPresetKind<TOscilloscopeConfig>(data, size);
  TOscilloscopeConfig preset;
  if (!preset.FromBytes(SealedTaggedStream(data, size)))
    return;
  // The settings dialog hands it to the window's oscilloscope, which is
  // laid out and drawn with it, across and upright.
  static IMeterStreamSources sources;
  static TAudioMeterManager idle(0, &sources, false);
  for (int orientation : {0, 1}) {
    TOscilloscopePane pane(nullptr, &idle, orientation);
    ApplyOscilloscopeConfig(preset, &pane);
    Draw(pane, orientation == 0 ? QSize(400, 200) : QSize(200, 400));
  }
}

void FuzzAudioStreamingPreset(const uint8_t* data, size_t size)
{
  FuzzPresetKind<TAudioStreamingConfig>(data, size);
}

void FuzzMultiFormatPreset(const uint8_t* data, size_t size)
{
  FuzzPresetKind<TMultiAudioFileFormatConfig>(data, size);
  // The entries name format presets, which are loaded from the preset
  // folder: a name never leads out of it.
  TMultiAudioFileFormatConfig preset;
  if (!preset.FromBytes(SealedTaggedStream(data, size)))
    return;
  preset.GetCommonSampleRate();
}

void FuzzClipEnvelopePreset(const uint8_t* data, size_t size)
{
  FuzzPresetKind<TAudioClipEnvelopeConfig>(data, size);
}

void FuzzWindowLayout(const uint8_t* data, size_t size)
{
  FuzzPresetKind<TWindowLayoutConfig>(data, size);
}

void FuzzTransportPreset(const uint8_t* data, size_t size)
{
  FuzzPresetKind<TTransportConfig>(data, size);
}

namespace {

// What the preset menus do with a stretching preset that was read: apply it
// to an audio file (of 125 ms, the least the engine takes), refused or run.
template <class TPreset>
void FuzzApplyStretchPreset(const uint8_t* data, size_t size,
                            TStatus (*apply)(TWave&, quint64, frame_t, frame_t, const TPreset&))
{
  TPreset preset;
  if (!preset.FromBytes(SealedTaggedStream(data, size)))
    return;
  static const QString audio = FuzzInputFile(QStringLiteral("stretched.wav"), FuzzSmallWaveFile(8000));
  std::unique_ptr<TAudioFile> file(TAudioFile::OpenOrDecode({.name = TFileName(audio)}).ValueOr(nullptr));
  if (!file)
    FuzzCheckFailed("the audio file to stretch does not open");
  TWave wave(file.release(), audio, true);
  static_cast<void>(apply(wave, 3, 0, wave.GetLength() - 1, preset));
}

TStatus ApplyTimeStretch(TWave& wave, quint64 mask, frame_t first, frame_t last,
                         const TTimeStretchConfig& preset)
{
  return TimeStretchWave(wave, mask, first, last, preset, 0);
}

TStatus ApplyPitchShift(TWave& wave, quint64 mask, frame_t first, frame_t last,
                        const TPitchCorrectionConfig& preset)
{
  return PitchShiftRange(wave, mask, first, last, preset, 0);
}

// The small audio file of the analyses, opened as a document.
std::unique_ptr<TWave> AnalysedWave()
{
  static const QString audio = FuzzInputFile(QStringLiteral("analysed.wav"), FuzzSmallWaveFile(8000));
  std::unique_ptr<TAudioFile> file(TAudioFile::OpenOrDecode({.name = TFileName(audio)}).ValueOr(nullptr));
  if (!file)
    FuzzCheckFailed("the audio file to analyse does not open");
  return std::make_unique<TWave>(file.release(), audio, true);
}

bool IsFiniteGain(double gain)
{
  return std::isfinite(gain) && gain >= -1;
}

// What the analysis menus do with an analysis preset that was read: the
// auto split finds its regions and names its pieces, the global analysis
// runs with the stored settings and steps through its hot points, and the
// meta-normalizer's stages decide their gains from measured levels.
void FuzzApplyAnalysisPresets(const uint8_t* data, size_t size)
{
  const QByteArray bytes = SealedTaggedStream(data, size);
  TAutoSplitConfig split;
  if (split.FromBytes(bytes)) {
    std::unique_ptr<TWave> wave = AnalysedWave();
    std::vector<TFrameRange> regions;
    if (DetectSplitRegions(*wave, TFrameRange(0, wave->GetLength() - 1), split, regions)) {
      frame_t end = -1;
      for (const TFrameRange& region : regions) {
        if (region.first <= end || region.last < region.first || region.last >= wave->GetLength())
          FuzzCheckFailed("the auto split found regions out of order or outside the file");
        end = region.last;
      }
      QStringList names = split.names;
      MakeSplitPieceNames(split.names.value(0), int(regions.size()), names);
    }
  }
  TGlobalAnalysisConfig analysis;
  if (analysis.FromBytes(bytes)) {
    std::unique_ptr<TWave> wave = AnalysedWave();
    analysis.rangeStart = analysis.rangeEnd = analysis.cursor = -1;
    for (int readMode : {0, 1})
      if (RunGlobalAnalysis(*wave, readMode, analysis, nullptr, nullptr, EAnalysisThreads::kCaller))
        for (int kind = 0; kind < 16; ++kind)
          if (const THitPointList* points = analysis.HotPoints(EHotPointKind(kind)))
            for (const THitPoint& point : *points)
              if (point.position < 0 || point.position >= wave->GetLength())
                FuzzCheckFailed("a hot point of the global analysis lies outside the file");
  }
  TMontageMetaNormalizerConfig normalizer;
  if (normalizer.FromBytes(bytes)) {
    std::vector<TClipLevels> clips(3);
    for (size_t i = 0; i < clips.size(); ++i) {
      clips[i].clipId = int(i) + 1;
      clips[i].peak = 0.25f * float(i + 1);
      clips[i].loudness = 0.01f * float(i + 1);
    }
    QStringList report;
    ComputeClipStageGains(clips, normalizer.clips, normalizer.forceEqualLoudness, 2, &report);
    for (const TClipLevels& clip : clips)
      if (!IsFiniteGain(clip.pendingGain))
        FuzzCheckFailed("the meta-normalizer gave a clip a gain that is no number");
    if (!std::isfinite(ComputeOutputStageFactor(normalizer.montageOutput, 0.5, 0.02)))
      FuzzCheckFailed("the meta-normalizer gave the montage a factor that is no number");
    if (!IsFiniteGain(ComputeMasterSectionGain(normalizer.masterSection, 0.5, 0.02, 1.0)))
      FuzzCheckFailed("the meta-normalizer gave the master section a gain that is no number");
  }
}

// What the loop tools do with a preset that was read: apply it to a loop
// of the small audio file, and let the unprocessed copy go again.
void FuzzApplyLoopPresets(const uint8_t* data, size_t size)
{
  const QByteArray bytes = SealedTaggedStream(data, size);
  const auto apply = [](ELoopToolOwner owner, const auto& run) {
    std::unique_ptr<TWave> wave = AnalysedWave();
    TMarkerSequence& markers = *wave->GetMarkerSequence();
    markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), 200, kMarkerLoopStart));
    markers.InsertSorted(std::make_unique<TMarker>(QString(), QString(), 800, kMarkerLoopEnd));
    markers.RebuildRanges();
    {
      TLoopTunerPlugIn host(owner);
      host.SetDocument(wave.get());
      run(host);
    }
    ReleaseUnprocessedCopy(*wave, owner);
  };
  TXFadeLooperConfig tweaker;
  if (tweaker.FromBytes(bytes))
    apply(ELoopToolOwner::kTweaker,
          [&](TLoopTunerPlugIn& host) { (void)ApplyLoopTweaker(host, tweaker.m_crossfades); });
  TLooperUniformizerConfig uniformizer;
  if (uniformizer.FromBytes(bytes))
    apply(ELoopToolOwner::kUniformizer,
          [&](TLoopTunerPlugIn& host) { (void)ApplyLoopUniformizer(host, uniformizer.m_settings); });
}

} // namespace

void FuzzOfflineToolPreset(const uint8_t* data, size_t size)
{
  // Each kind reads only files of its own header; all of them see every input.
  FuzzPresetKind<TGainConfig>(data, size);
  FuzzPresetKind<TNormalizerConfig>(data, size);
  FuzzPresetKind<TSilenceConfig>(data, size);
  FuzzPresetKind<TTimeStretchConfig>(data, size);
  FuzzPresetKind<TLevelEnvelopeConfig>(data, size);
  FuzzPresetKind<TPitchBendConfig>(data, size);
  FuzzPresetKind<TPitchCorrectionConfig>(data, size);
  FuzzPresetKind<TGlobalAnalysisConfig>(data, size);
  FuzzPresetKind<TMontageMetaNormalizerConfig>(data, size);
  FuzzPresetKind<TAutoSplitConfig>(data, size);
  FuzzApplyStretchPreset<TTimeStretchConfig>(data, size, &ApplyTimeStretch);
  FuzzApplyStretchPreset<TPitchCorrectionConfig>(data, size, &ApplyPitchShift);
  FuzzApplyAnalysisPresets(data, size);
  FuzzPresetKind<TXFadeLooperConfig>(data, size);
  FuzzPresetKind<TLooperUniformizerConfig>(data, size);
  FuzzApplyLoopPresets(data, size);
}

void FuzzGeneralSettings(const uint8_t* data, size_t size)
{
  const QString file = TAutoSetting::GetSettingsRoot() + QLatin1Char('/') + TAutoSetting::kGeneralFile;
  QDir().mkpath(QFileInfo(file).absolutePath());
  if (!TTestEnvironment::WriteFile(file, SealedTaggedStream(data, size)))
    FuzzCheckFailed("cannot write the settings file");
  // Read at start, written back at the end with the groups no setting owns.
  RegisterFuzzProgramSettingGroups();
  TAutoSetting::SetCanWriteSettings(true);
  TAutoSetting::CreateGlobalObjects();
  // The meter windows draw with the meter settings that were read.
  DrawMeterPanes(nullptr);
  TAutoSetting::DeleteGlobalObjects();
  RestartFuzzFormats();
  if (QFile::exists(file) && !TTaggedInputStream(TTaggedStream::kBinaryMode, TFileName(file)).IsValid())
    FuzzCheckFailed("the settings file written back does not read");
  TFileHistorian::Instance().Clear();
}

void FuzzStyleFile(const uint8_t* data, size_t size)
{
  // Either kind of style file; what was read writes back and reads the same.
  const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  const TResult<std::vector<TWaveStyle>> styles = ReadWaveStyleBytes(bytes, QStringLiteral("fuzz"));
  if (styles) {
    // What opening a file does with the list: choose its style.
    for (const TWaveStyleSubject& subject : {TWaveStyleSubject{"Take", "wav", 44100, 16, 2, false},
                                             TWaveStyleSubject{"Mix", "aif", 8000, 32, 1, true}})
      static_cast<void>(ChooseWaveStyle(styles.Value(), subject));
    const TResult<std::vector<TWaveStyle>> again =
        ReadWaveStyleBytes(WaveStyleFileBytes(styles.Value()), QStringLiteral("again"));
    if (!again || again.Value() != styles.Value())
      FuzzCheckFailed("a style list written from a read one does not read the same");
  }
  TMontageViewOptions montage;
  if (ReadMontageStyleBytes(montage, bytes, QStringLiteral("fuzz")).IsOk()) {
    TMontageViewOptions again;
    if (!ReadMontageStyleBytes(again, MontageStyleFileBytes(montage), QStringLiteral("again")).IsOk() ||
        !(again == montage))
      FuzzCheckFailed("a montage colour set written from a read one does not read the same");
  }
}

void FuzzDefaultsFile(const uint8_t* data, size_t size)
{
  // A group's own file and the file of a whole pool share the layout.
  FMemoryStream stream;
  stream.writeRaw(reinterpret_cast<const char*>(data), int32_t(size));
  stream.rewind();
  IPtr<FPlugDefaults> pool = owned(new FPlugDefaults);
  if (!FXmlArchive::readDefaults(stream, "Defaults", pool.get()))
    return;
  FMemoryStream written;
  if (!FXmlArchive::writeDefaults(written, "Defaults", *pool))
    return;
  written.rewind();
  IPtr<FPlugDefaults> again = owned(new FPlugDefaults);
  if (!FXmlArchive::readDefaults(written, "Defaults", again.get()))
    FuzzCheckFailed("a defaults file written from a read one does not read");
  stream.rewind();
  IPtr<FDefaults> group = owned(new FDefaults("Group", 0));
  FXmlArchive::readDefaults(stream, "Defaults", group.get());
}

void FuzzRecentFiles(const uint8_t* data, size_t size)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, SealedTaggedStream(data, size));
  if (!stream.IsValid())
    return;
  TFileHistorian& historian = TFileHistorian::Instance();
  historian.RestoreState(stream);
  historian.ExtractSubSet(QByteArray());
  historian.Clear();
}

void FuzzRecentFormats(const uint8_t* data, size_t size)
{
  // Read at the start as the program reads its file, each entry proposed
  // for a source as the format dialog proposes it, one more used; what is
  // written at the exit reads back as the same number of entries.
  ResetRecentFormats();
  LoadRecentFormats(FuzzInputFile(QStringLiteral("Recents.dat"), SealedTaggedStream(data, size)));
  const TSamplePattern source(kFormatInt24LE, 2, true, 96000);
  for (int i = 0; i < RecentFormatCount(); ++i) {
    const TAudioFileFormatConfig* entry = RecentFormatAt(i);
    if (!entry)
      FuzzCheckFailed("a recent format listed is not there");
    (void)FindRecentFormat(QByteArrayLiteral("Record"), entry->FileType(), entry->Format(), &source, false);
  }
  const TAudioFileFormatConfig* proposed =
      FindRecentFormat(QByteArrayLiteral("BatchConvert"), 0, 0, &source, true);
  if (!proposed)
    FuzzCheckFailed("no recent format is proposed where one is to be made");
  const TAudioFileFormatConfig used(*proposed);
  AddRecentFormat(QByteArrayLiteral("CdReader"), used);
  const int count = RecentFormatCount();
  const QString written = FuzzInputFile(QStringLiteral("Recents-written.dat"), QByteArray());
  SaveRecentFormats(written);
  LoadRecentFormats(written);
  if (RecentFormatCount() != count)
    FuzzCheckFailed("the recent formats written do not read back");
  ResetRecentFormats();
}

namespace {

// The name and folder fields of a render host, by the names they are
// remembered under.
struct TRememberingFields
{
  QLineEdit title;
  QLineEdit folder;
  TRememberingFields()
  {
    title.setObjectName(QStringLiteral("FileTitle"));
    folder.setObjectName(QStringLiteral("FolderControl"));
  }
  QList<QLineEdit*> All() { return {&title, &folder}; }
};

} // namespace

void FuzzRememberedFields(const uint8_t* data, size_t size)
{
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, SealedTaggedStream(data, size));
  if (!stream.IsValid())
    return;
  TRememberingFields fields;
  RestoreControlSettings(fields.All(), stream);
  // The fields offer what they remember as the user types, and remember
  // the text of a render.
  for (QLineEdit* field : fields.All()) {
    const QStringList texts = RememberedTexts(*field);
    if (QCompleter* completer = field->completer(); completer && !texts.isEmpty()) {
      completer->setCompletionPrefix(texts.first().left(1));
      (void)completer->completionCount();
    }
    RememberText(*field, QStringLiteral("rendered"));
  }
  // What they remember is saved as they hide, and reads back the same.
  TTaggedOutputStream written(TTaggedStream::kBinaryMode, QStringLiteral("DialogConfig"));
  WriteControlSettings(fields.All(), written);
  written.CloseWriting();
  TTaggedInputStream back(TTaggedStream::kBinaryMode, written.GetAsByteArray());
  TRememberingFields again;
  RestoreControlSettings(again.All(), back);
  if (RememberedTexts(again.title) != RememberedTexts(fields.title) ||
      RememberedTexts(again.folder) != RememberedTexts(fields.folder))
    FuzzCheckFailed("the remembered texts of the render fields do not read back");
}

void FuzzRibbonState(const uint8_t* data, size_t size)
{
  // The ribbon reads its state file as the main window makes it, builds its
  // sections from it, is laid out and drawn, and saves the state as it goes;
  // a ribbon made again from what was saved saves the same bytes.
  static TMainWindow window(nullptr, "Main", "FuzzRibbonRegistry", 0, {});
  const QString file = TAppSettings::GetSettingFile(QStringLiteral("Preferences/Ribbon.dat"));
  QDir().mkpath(QFileInfo(file).absolutePath());
  {
    QFile state(file);
    if (!state.open(QIODevice::WriteOnly | QIODevice::Truncate))
      FuzzCheckFailed("the ribbon's state file cannot be written");
    state.write(SealedTaggedStream(data, size));
  }
  QByteArray saved;
  {
    TRibbonControl ribbon(nullptr, &window);
    Draw(ribbon, QSize(1200, 160));
    saved = ribbon.StateToBytes();
  }
  TRibbonControl again(nullptr, &window);
  if (again.StateToBytes() != saved)
    FuzzCheckFailed("a ribbon made from its saved state saves other bytes");
}

void FuzzFileInfoCache(const uint8_t* data, size_t size)
{
  // A folder with one audio file and the cache file of the folder: the cache
  // answers for the file while its time matches, otherwise the file is read.
  static const QString folder = TTestEnvironment::NewFolder(QStringLiteral("browsed"));
  static const QString audio = [] {
    const QString path = folder + QStringLiteral("/take.wav");
    if (!TTestEnvironment::WriteFile(path, FuzzSmallWaveFile()))
      FuzzCheckFailed("cannot write the browsed audio file");
    return path;
  }();
  // The folder's key ends with its separator, as the browser names folders.
  const TFileName cacheName = TFileInfoCache::GetFileInfoCacheName(TFileName(folder + QLatin1Char('/')));
  if (cacheName.IsEmpty())
    FuzzCheckFailed("the browsed folder has no memento folder");
  QDir().mkpath(QFileInfo(cacheName.qString()).absolutePath());
  if (!TTestEnvironment::WriteFile(cacheName.qString(), SealedTaggedStream(data, size)))
    FuzzCheckFailed("cannot write the information cache");
  TFileInfoCache cache([] { return int64_t(0); });
  cache.GetFileAudioInfo(QFileInfo(audio));
  cache.GetFileAudioInfo(QFileInfo(folder + QStringLiteral("/missing.wav")));
  cache.SaveFileInfoCaches(true);
}

void FuzzDeviceCache(const uint8_t* data, size_t size)
{
  static const QString file = FuzzInputFile(QStringLiteral("QuiloDevices.dat"), QByteArray());
  if (!TTestEnvironment::WriteFile(file, SealedTaggedStream(data, size)))
    FuzzCheckFailed("cannot write the device cache");
  TQuiloDeviceList list;
  LoadQuiloDeviceCache(list, file);
  // What was read writes a cache that reads the same devices.
  const QString again = file + QStringLiteral(".again");
  if (!SaveQuiloDeviceCache(list, again))
    return;
  TQuiloDeviceList reread;
  if (!LoadQuiloDeviceCache(reread, again) || reread.size() != list.size())
    FuzzCheckFailed("a device cache written from a read one does not read the same devices");
}

void FuzzAudioRange(const uint8_t* data, size_t size)
{
  // The block between views of the program, and the same bytes as the text
  // that other programs put on the clipboard.
  static const QString audio = [] {
    const QString path = FuzzInputFile(QStringLiteral("range.wav"), FuzzSmallWaveFile());
    return path;
  }();
  const QByteArray bytes = FuzzBytes(data, size);
  QMimeData block;
  block.setData(AudioRangeMimeFormat(), SealedXmlTaggedStream(bytes));
  QMimeData text;
  text.setText(QString::fromUtf8(bytes));
  for (const QMimeData* mime :
       {static_cast<const QMimeData*>(&block), static_cast<const QMimeData*>(&text)}) {
    HasAudioRangeMimeData(mime);
    TAudioRegion region;
    TFileName file;
    bool external = false;
    if (ParseAudioRangeMimeData(mime, region, file, &external))
      static_cast<void>(region.Length());
  }
}

void FuzzPluginSettings(const uint8_t* data, size_t size)
{
  static const QString file = FuzzInputFile(QStringLiteral("PluginSettings.dat"), QByteArray());
  if (!TTestEnvironment::WriteFile(file, SealedTaggedStream(data, size)))
    FuzzCheckFailed("cannot write the plug-in settings");
  PluginUserSettingsTable().clear();
  if (!LoadPluginSettingsFile(file).IsOk())
    return;
  // What was read writes a file that reads the same table.
  const TPluginUserSettingsTable table = PluginUserSettingsTable();
  const TPluginMenuOptions options = PluginMenuOptions();
  TTaggedOutputStream again(TTaggedStream::kBinaryMode, QStringLiteral("PluginSettings"));
  WritePluginSettings(again);
  PluginUserSettingsTable().clear();
  TTaggedInputStream reread(TTaggedStream::kBinaryMode, again.GetAsByteArray());
  ReadPluginSettings(reread);
  if (PluginUserSettingsTable() != table || PluginMenuOptions() != options)
    FuzzCheckFailed("plug-in settings written from read ones do not read the same");
}

void FuzzPluginHistory(const uint8_t* data, size_t size)
{
  static const QString file = FuzzInputFile(QStringLiteral("lru_plugins.txt"), QByteArray());
  if (!TTestEnvironment::WriteFile(file, QByteArray(reinterpret_cast<const char*>(data), int(size))))
    FuzzCheckFailed("cannot write the recently used plug-ins");
  TPluginHistorian historian(file);
  for (int c = 0; c < kPluginContextCount; ++c)
    for (const QByteArray& key : historian.GetList(EPluginContext(c)))
      if (key.isEmpty())
        FuzzCheckFailed("an empty key was read into the recently used plug-ins");
}
