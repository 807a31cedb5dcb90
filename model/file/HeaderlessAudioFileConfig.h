#pragma once
// How to read a file without a header: sample format, byte order, channels,
// rate and how many bytes to skip at the start and at the end. Kept as a
// preset ("SpecialAudioFile" in "Presets/SpecialAudioFile").
#include "framework/appkit/TAbstractPreset.h"

#include <QByteArray>
#include <memory>

class TSamplePattern;
class TTaggedInputStream;
class TTaggedOutputStream;

class TSpecialAudioFileConfig : public TAbstractPreset
{
public:
  // When the opener uses the settings.
  enum EMode
  {
    kModeAlways = 1,   // without identifying the file
    kModeFallback = 2, // for a file that could not be opened otherwise
    kModeAsk = 3,      // ask the user in that case
  };
  static constexpr const char* kPresetName = "SpecialAudioFile";
  static constexpr const char* kPresetFolder = "Presets/SpecialAudioFile";

  TSpecialAudioFileConfig();
  // Rate and channels of the pattern, sample format and byte order from its
  // code (any other code: 16-bit little-endian), no sizes, no extension.
  TSpecialAudioFileConfig(const TSamplePattern& pattern, int mode);
  TSpecialAudioFileConfig(const TSpecialAudioFileConfig&) = default;
  // Copies every field, the mode included, and the preset's base state.
  TSpecialAudioFileConfig& operator=(const TSpecialAudioFileConfig& other);

  // The mode is not compared.
  int Compare(const TAbstractPreset& other) const override;
  bool operator==(const TSpecialAudioFileConfig& other) const { return Compare(other) == 0; }
  bool operator!=(const TSpecialAudioFileConfig& other) const { return Compare(other) != 0; }
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  // The defaults, mode 3 included.
  bool ResetToDefaults() override;

  // The base state under "bas", then the fields under their tags.
  void WriteState(TTaggedOutputStream& stream) const override;
  // A missing tag leaves the field as it was.
  void RestoreState(TTaggedInputStream& stream) override;

  // The sample format code of the settings (an index outside 0-9 reads as 4).
  int32_t SampleFormatCode() const;

  // The ranges of the settings dialog; the channel count goes up to what
  // multichannel formats hold, for settings rebuilt from a stored pattern.
  static constexpr int32_t kMinSampleRate = 1200;
  static constexpr int32_t kMaxSampleRate = 384000;
  static constexpr int32_t kMaxChannels = 64;
  static constexpr int32_t kMaxSkippedBytes = 1000000;
  // Whether every field lies in those ranges. Settings come from preset
  // files too, and are never used outside them.
  bool IsUsable() const;

  int32_t sampleRate = 44100;
  int32_t channelCount = 1;
  int32_t sampleFormat = 4;
  int32_t headerSize = 0;
  int32_t tailSize = 0;
  QByteArray extension;
  bool littleEndian = true;
  int32_t mode = kModeAsk;
};
