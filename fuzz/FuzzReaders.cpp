/*
 * Joins the name of each reader to the function that runs it, and gives the readers one way to
 * report a broken property. Callers either walk the whole table or look up one entry by its name,
 * and both ways go through the same list. A reader that finds a property broken does not return an
 * error: it prints a message and ends the process.
 */
#include "fuzz/FuzzReaders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const std::vector<TFuzzReader>& FuzzReaders()
{
  // Built on the first call and kept until the program exits, so the reference handed out stays
  // good between calls. The rows hold only pointers to string literals and functions. A new reader
  // needs a row here besides its declaration; without one it still compiles, but neither the
  // lookup nor a walk over the table reaches it.
  static const std::vector<TFuzzReader> readers = {
      {"audio_file", &FuzzAudioFile},
      {"text_audio_file", &FuzzTextAudioFile},
      {"mpeg_audio_file", &FuzzMpegAudioFile},
      {"mp3_file", &FuzzMp3File},
      {"aac_file", &FuzzAacFile},
      {"ogg_vorbis_file", &FuzzOggVorbisFile},
      {"flac_file", &FuzzFlacFile},
      {"wavpack_file", &FuzzWavPackFile},
      {"vox_file", &FuzzVoxFile},
      {"peak_file", &FuzzPeakFile},
      {"marker_file", &FuzzMarkerFile},
      {"view_settings_file", &FuzzViewSettingsFile},
      {"montage_file", &FuzzMontageFile},
      {"montage_xml_file", &FuzzMontageXmlFile},
      {"montage_in_use", &FuzzMontageInUse},
      {"podcast_file", &FuzzPodcastFile},
      {"cd_text_block", &FuzzCdTextBlock},
      {"riff_metadata", &FuzzRiffMetadata},
      {"id3_tags", &FuzzId3Tags},
      {"mp4_tags", &FuzzMp4Tags},
      {"flac_picture_comment", &FuzzFlacPictureComment},
      {"wave_metadata", &FuzzWaveMetadata},
      {"metadata_dialog", &FuzzMetadataDialog},
      {"metadata_preset", &FuzzMetadataPreset},
      {"headerless_settings", &FuzzHeaderlessSettings},
      {"format_preset", &FuzzFormatPreset},
      {"template", &FuzzTemplate},
      {"sample_pattern_preset", &FuzzSamplePatternPreset},
      {"variables_settings", &FuzzVariablesSettings},
      {"text_variable_preset", &FuzzTextVariablePreset},
      {"naming_scheme_preset", &FuzzNamingSchemePreset},
      {"recording_preset", &FuzzRecordingPreset},
      {"audio_streaming_preset", &FuzzAudioStreamingPreset},
      {"oscilloscope_preset", &FuzzOscilloscopePreset},
      {"multi_format_preset", &FuzzMultiFormatPreset},
      {"clip_envelope_preset", &FuzzClipEnvelopePreset},
      {"window_layout", &FuzzWindowLayout},
      {"transport_preset", &FuzzTransportPreset},
      {"offline_tool_preset", &FuzzOfflineToolPreset},
      {"general_settings", &FuzzGeneralSettings},
      {"defaults_file", &FuzzDefaultsFile},
      {"recent_files", &FuzzRecentFiles},
      {"recent_formats", &FuzzRecentFormats},
      {"remembered_fields", &FuzzRememberedFields},
      {"ribbon_state", &FuzzRibbonState},
      {"style_file", &FuzzStyleFile},
      {"file_info_cache", &FuzzFileInfoCache},
      {"device_cache", &FuzzDeviceCache},
      {"plugin_settings", &FuzzPluginSettings},
      {"plugin_history", &FuzzPluginHistory},
      {"audio_file_log", &FuzzAudioFileLog},
      {"lost_recording", &FuzzLostRecording},
      {"file_name_rules", &FuzzFileNameRules},
      {"scanned_tree", &FuzzScannedTree},
      {"audio_range", &FuzzAudioRange},
      {"config_text", &FuzzConfigText},
      {"tagged_stream", &FuzzTaggedStream},
      {"xml", &FuzzXml},
      {"attribute_archive", &FuzzAttributeArchive},
      {"bin_archive", &FuzzBinArchive},
      {"simple_archive", &FuzzSimpleArchive},
      {"translation", &FuzzTranslation},
      {"plugin_cache", &FuzzPluginCache},
      {"checker_answer", &FuzzCheckerAnswer},
      {"plugin_ignore_list", &FuzzPluginIgnoreList},
      {"plugin_state", &FuzzPluginState},
      {"montage_chains", &FuzzMontageChains},
      {"cue_sheet", &FuzzCueSheet},
      {"cue_sheet_montage", &FuzzCueSheetMontage},
      {"isrc_list", &FuzzIsrcList},
      {"data_disc_project", &FuzzDataDiscProject},
      {"qbx3_preset", &FuzzQbx3Preset},
      {"qbx2_program_file", &FuzzQbx2ProgramFile},
      {"plugin_remapping_history", &FuzzPluginRemappingHistory},
      {"master_section_preset", &FuzzMasterSectionPreset},
      {"master_section_preset_bank", &FuzzMasterSectionPresetBank},
      {"slot_plugin_preset", &FuzzSlotPluginPreset},
      {"cd_image_drive", &FuzzCdImageDrive},
      {"cd_text_packs", &FuzzCdTextPacks},
      {"cddb_reply", &FuzzCddbReply},
      {"ddp_image", &FuzzDdpImage},
      {"ddp_checksums", &FuzzDdpChecksums},
      {"remote_device_map", &FuzzRemoteDeviceMap},
      {"remote_midi_input", &FuzzRemoteMidiInput},
      {"midi_devices_setting", &FuzzMidiDevicesSetting},
      {"link_message", &FuzzLinkMessage},
      {"net_message_frame", &FuzzNetMessageFrame},
  };
  return readers;
}

// Compares whole names, with case, so "cd_text" does not find "cd_text_block". If two rows had the
// same name, the first would win and the second could not be found. The name must not be null,
// since strcmp reads it.
TFuzzEntry FindFuzzReader(const char* name)
{
  for (const TFuzzReader& reader : FuzzReaders())
    if (std::strcmp(reader.name, name) == 0)
      return reader.entry;
  // Callers have to test for this before they call the entry.
  return nullptr;
}

// Does not come back, and callers rely on that: RunMap, for one, uses its device right after the
// null check without a return in between.
void FuzzCheckFailed(const char* what)
{
  // The message is passed as an argument and not as the format, so a percent sign in it prints as
  // it stands. It goes out before the abort, which need not flush open streams.
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  // Raises SIGABRT, so a failed check ends the process the way a crash does. Unlike exit(), it
  // runs no atexit handlers, so the sandbox's TearDown is not called.
  std::abort();
}
