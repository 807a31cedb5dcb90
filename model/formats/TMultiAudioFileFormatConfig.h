#pragma once
// The preset that lists several output formats, by the names of stored
// format presets, which rendering and batch conversion write all at once:
// each entry with an active flag, a subfolder and a suffix for its files.
//
// Stored form: "bas" the preset base; the section "fmt" (only when the list
// is not empty) with "cnt" (int32) and one section "itm" per entry, index i,
// holding "pfn" preset name, "sfd" subfolder, "suf" suffix (16-bit texts,
// forward slashes) and "act" active; "mcr" multicore rendering.
#include "framework/appkit/TAbstractPreset.h"

#include <QString>

#include <memory>
#include <vector>

class TAudioFileFormatConfig;

// One output format of the list. Its preset is loaded on first use.
class TMultiFormatEntry
{
public:
  TMultiFormatEntry();
  TMultiFormatEntry(const TMultiFormatEntry& other);
  TMultiFormatEntry& operator=(const TMultiFormatEntry& other);
  ~TMultiFormatEntry();

  void WriteState(TTaggedOutputStream& stream, const char* section, int index) const;
  // Missing tags keep their values; false when the section is missing.
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index);

  // The loaded preset; loaded from the preset name when there is none yet
  // (none when that fails; the next call tries again).
  TAudioFileFormatConfig* GetPreset();
  bool IsFactoryPreset() const;

  QString presetName;
  QString subfolder;
  QString suffix;
  bool active = true;

private:
  std::unique_ptr<TAudioFileFormatConfig> m_preset;
};

class TMultiAudioFileFormatConfig : public TAbstractPreset
{
public:
  static const char* const kPresetKind;   // "MultiAudioFileFormat"
  static const char* const kPresetFolder; // "Presets/AudioFileFormatMulti"

  TMultiAudioFileFormatConfig();
  TMultiAudioFileFormatConfig(const TMultiAudioFileFormatConfig& other);
  TMultiAudioFileFormatConfig& operator=(const TMultiAudioFileFormatConfig& other);
  ~TMultiAudioFileFormatConfig() override;

  // 0 when the multicore flags and the entries' texts and flags are equal.
  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  bool CanSaveAsDefault() const override { return false; }
  void WriteState(TTaggedOutputStream& stream) const override;
  // The list is always replaced; "mcr" keeps its value when missing.
  void RestoreState(TTaggedInputStream& stream) override;

  // The rate every loadable entry shares; 0 when one keeps the source rate,
  // has none, or differs from another, and when none can be loaded.
  int GetCommonSampleRate();

  // Absolute name of a stored format preset from its relative name.
  static QString AbsolutePresetFileName(const QString& relativeName);

  std::vector<std::unique_ptr<TMultiFormatEntry>> entries;
  bool multicoreRendering = true;
};
