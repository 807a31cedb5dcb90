#include "fuzz/FuzzReaders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

const std::vector<TFuzzReader>& FuzzReaders()
{
  static const std::vector<TFuzzReader> readers = {
      {"audio_file", &FuzzAudioFile},
      {"peak_file", &FuzzPeakFile},
      {"marker_file", &FuzzMarkerFile},
      {"headerless_settings", &FuzzHeaderlessSettings},
      {"format_preset", &FuzzFormatPreset},
      {"template", &FuzzTemplate},
      {"audio_file_log", &FuzzAudioFileLog},
      {"file_name_rules", &FuzzFileNameRules},
      {"config_text", &FuzzConfigText},
      {"tagged_stream", &FuzzTaggedStream},
      {"general_settings", &FuzzGeneralSettings},
      {"xml", &FuzzXml},
      {"attribute_archive", &FuzzAttributeArchive},
      {"bin_archive", &FuzzBinArchive},
      {"simple_archive", &FuzzSimpleArchive},
      {"translation", &FuzzTranslation},
      {"text_audio_file", &FuzzTextAudioFile},
      {"mpeg_audio_file", &FuzzMpegAudioFile},
      {"ogg_vorbis_file", &FuzzOggVorbisFile},
  };
  return readers;
}

TFuzzEntry FindFuzzReader(const char* name)
{
  for (const TFuzzReader& reader : FuzzReaders())
    if (std::strcmp(reader.name, name) == 0)
      return reader.entry;
  return nullptr;
}

void FuzzCheckFailed(const char* what)
{
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
