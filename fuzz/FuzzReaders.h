#pragma once
// The readers that files from outside reach, each wrapped as one entry that
// takes any bytes: the coverage-guided fuzz targets and the regression test
// of their findings call the same entries. An entry answers normally for
// every input, refused or read; anything else (a crash, a sanitizer report,
// a leak, a failed consistency check) is a finding.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

using TFuzzEntry = void (*)(const uint8_t* data, size_t size);

struct TFuzzReader
{
  const char* name;
  TFuzzEntry entry;
};

// Every reader, by the name of its target and of its folders under
// fuzz/regressions/ and the seed folder.
const std::vector<TFuzzReader>& FuzzReaders();
// The entry of a reader; null for an unknown name.
TFuzzEntry FindFuzzReader(const char* name);

// The private folders and the application object the readers need; made
// once, before the first input.
void SetUpFuzzSandbox();

// Registers the settings groups of the general settings file that the
// program's install functions register (the master section, themes,
// audio-file preferences, icons, peak files, loop tuner, restorer, missing
// plug-ins), as the program does before it reads the file; once.
void RegisterFuzzProgramSettingGroups();
// The end of a run of the global objects deletes the registered formats, as
// the program's exit does: loads them again, as the program's next start
// does, for the next input and the other entries.
void RestartFuzzFormats();

// Stops the run with a message: an input broke a property that every read
// must keep (for example that what was read writes back the same).
[[noreturn]] void FuzzCheckFailed(const char* what);

// Entries by area. Audio files: known by their content, and the formats
// known by their extension, decoded on opening.
void FuzzAudioFile(const uint8_t* data, size_t size);
void FuzzTextAudioFile(const uint8_t* data, size_t size);
void FuzzMpegAudioFile(const uint8_t* data, size_t size);
void FuzzMp3File(const uint8_t* data, size_t size);
void FuzzAacFile(const uint8_t* data, size_t size);
void FuzzOggVorbisFile(const uint8_t* data, size_t size);
void FuzzFlacFile(const uint8_t* data, size_t size);
void FuzzWavPackFile(const uint8_t* data, size_t size);
void FuzzFlacPictureComment(const uint8_t* data, size_t size);
void FuzzVoxFile(const uint8_t* data, size_t size);
void FuzzPeakFile(const uint8_t* data, size_t size);
void FuzzMarkerFile(const uint8_t* data, size_t size);
// The companion file of view settings, beside an audio file whose size and
// date stay the same from run to run (FuzzViewSettingsAudioFile), so that
// its seeds are believed.
void FuzzViewSettingsFile(const uint8_t* data, size_t size);
QString FuzzViewSettingsAudioFile();
// Montage files, with the audio file their clips name beside them.
void FuzzMontageFile(const uint8_t* data, size_t size);
// Podcast files, and the images their descriptions name.
void FuzzPodcastFile(const uint8_t* data, size_t size);
// Montage files in their XML form, and binary ones whose montage is then
// measured, painted, rendered and played for a few blocks.
void FuzzMontageXmlFile(const uint8_t* data, size_t size);
void FuzzMontageInUse(const uint8_t* data, size_t size);
// The raw CD-Text block a disc reader delivers for a disc or a track.
void FuzzCdTextBlock(const uint8_t* data, size_t size);
// Metadata inside audio files.
void FuzzRiffMetadata(const uint8_t* data, size_t size);
void FuzzId3Tags(const uint8_t* data, size_t size);
void FuzzMp4Tags(const uint8_t* data, size_t size);
void FuzzWaveMetadata(const uint8_t* data, size_t size);
// The metadata dialog and window over a blob, and UMID files.
void FuzzMetadataDialog(const uint8_t* data, size_t size);
// A metadata preset stored as the default of new WAVE files: taken by a
// written file, merged as a template over a document's metadata and shown
// by the metadata dialog.
void FuzzMetadataPreset(const uint8_t* data, size_t size);
// Settings and presets.
void FuzzHeaderlessSettings(const uint8_t* data, size_t size);
void FuzzFormatPreset(const uint8_t* data, size_t size);
void FuzzTemplate(const uint8_t* data, size_t size);
void FuzzSamplePatternPreset(const uint8_t* data, size_t size);
void FuzzVariablesSettings(const uint8_t* data, size_t size);
void FuzzTextVariablePreset(const uint8_t* data, size_t size);
void FuzzNamingSchemePreset(const uint8_t* data, size_t size);
void FuzzRecordingPreset(const uint8_t* data, size_t size);
void FuzzAudioStreamingPreset(const uint8_t* data, size_t size);
// The oscilloscope's colours and switches, applied to its window's pane.
void FuzzOscilloscopePreset(const uint8_t* data, size_t size);
void FuzzMultiFormatPreset(const uint8_t* data, size_t size);
void FuzzClipEnvelopePreset(const uint8_t* data, size_t size);
void FuzzWindowLayout(const uint8_t* data, size_t size);
void FuzzTransportPreset(const uint8_t* data, size_t size);
void FuzzOfflineToolPreset(const uint8_t* data, size_t size);
void FuzzGeneralSettings(const uint8_t* data, size_t size);
void FuzzDefaultsFile(const uint8_t* data, size_t size);
void FuzzRecentFiles(const uint8_t* data, size_t size);
// The remembered format of each place that writes files.
void FuzzRecentFormats(const uint8_t* data, size_t size);
// The texts the render controls' name and folder fields remember.
void FuzzRememberedFields(const uint8_t* data, size_t size);
// The ribbon's state file, "Preferences/Ribbon.dat".
void FuzzRibbonState(const uint8_t* data, size_t size);
// The display style files of audio files and montages.
void FuzzStyleFile(const uint8_t* data, size_t size);
void FuzzFileInfoCache(const uint8_t* data, size_t size);
void FuzzDeviceCache(const uint8_t* data, size_t size);
void FuzzPluginSettings(const uint8_t* data, size_t size);
void FuzzPluginHistory(const uint8_t* data, size_t size);
void FuzzAudioFileLog(const uint8_t* data, size_t size);
// A take left by a crash, whose sizes are put right before it is offered back.
void FuzzLostRecording(const uint8_t* data, size_t size);
void FuzzFileNameRules(const uint8_t* data, size_t size);
// A folder tree that the search for moved media files walks.
void FuzzScannedTree(const uint8_t* data, size_t size);
// The audio range of drag and drop and the clipboard.
void FuzzAudioRange(const uint8_t* data, size_t size);
// The base layers' formats.
void FuzzConfigText(const uint8_t* data, size_t size);
void FuzzTaggedStream(const uint8_t* data, size_t size);
void FuzzXml(const uint8_t* data, size_t size);
void FuzzAttributeArchive(const uint8_t* data, size_t size);
void FuzzBinArchive(const uint8_t* data, size_t size);
void FuzzSimpleArchive(const uint8_t* data, size_t size);
void FuzzTranslation(const uint8_t* data, size_t size);
// The plug-in scan: its cache file and the checker program's answers.
void FuzzPluginCache(const uint8_t* data, size_t size);
void FuzzCheckerAnswer(const uint8_t* data, size_t size);
// The user's list of plug-ins the scan does not load.
void FuzzPluginIgnoreList(const uint8_t* data, size_t size);
// The plug-in state of montage slots and plug-in windows.
void FuzzPluginState(const uint8_t* data, size_t size);
// The clips, tracks and effect chains of montage files.
void FuzzMontageChains(const uint8_t* data, size_t size);
// Cue sheets opened as montages.
void FuzzCueSheet(const uint8_t* data, size_t size);
// Cue sheets made into montages, with the real lengths of the files beside them.
void FuzzCueSheetMontage(const uint8_t* data, size_t size);
// Text files of ISRC codes for a montage's CD tracks.
void FuzzIsrcList(const uint8_t* data, size_t size);
// The tree of a data disc project as a stream.
void FuzzDataDiscProject(const uint8_t* data, size_t size);
// The preset form of a plug-in of version 3 (component and controller state).
void FuzzQbx3Preset(const uint8_t* data, size_t size);
// The program and bank files of version 2 plug-ins.
void FuzzQbx2ProgramFile(const uint8_t* data, size_t size);
// The replacements remembered for missing plug-ins.
void FuzzPluginRemappingHistory(const uint8_t* data, size_t size);
// Master-section presets, and the state of the last run in that form.
void FuzzMasterSectionPreset(const uint8_t* data, size_t size);
// The older bank of master-section presets kept in the settings.
void FuzzMasterSectionPresetBank(const uint8_t* data, size_t size);
// The preset of one plug-in slot, put into the plug-in's parameter set.
void FuzzSlotPluginPreset(const uint8_t* data, size_t size);
// The disc kit: the cue sheet of an image drive, and CD-Text packs of a disc.
void FuzzCdImageDrive(const uint8_t* data, size_t size);
void FuzzCdTextPacks(const uint8_t* data, size_t size);
// The answers of a FreeDB server: query replies and xmcd entries.
void FuzzCddbReply(const uint8_t* data, size_t size);
// The descriptors of a DDP image, framed as one input: the identifier's
// 128 bytes, the map's length (two bytes, big-endian), the map, the PQ
// descriptors; the seeds are framed by the same function.
void FuzzDdpImage(const uint8_t* data, size_t size);
// The checksum file of a whole small DDP image (FuzzDdpImageFiles): the
// input is CHECKSUM.CHK, or CHECKSUM.MD5 after a first byte 'M'.
void FuzzDdpChecksums(const uint8_t* data, size_t size);
// Remote control: device maps, the bytes a controller sends, and the
// setting "MidiDevices".
void FuzzRemoteDeviceMap(const uint8_t* data, size_t size);
void FuzzRemoteMidiInput(const uint8_t* data, size_t size);
void FuzzMidiDevicesSetting(const uint8_t* data, size_t size);
// The messages a sequencer sends over the link.
void FuzzLinkMessage(const uint8_t* data, size_t size);
void FuzzNetMessageFrame(const uint8_t* data, size_t size);
QByteArray FramedDdpDescriptors(const QByteArray& identifier, const QByteArray& map, const QByteArray& pq);
constexpr int64_t kFuzzDdpAudioSectors = 260;
// The files of a one-track DDP image, by name, which the checksum seeds sum.
std::vector<std::pair<QString, QByteArray>> FuzzDdpImageFiles();
