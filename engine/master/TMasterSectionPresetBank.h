#pragma once

#include "engine/master/TAudioQueuePreset.h"
#include "framework/appkit/TAbstractPreset.h"

#include <QByteArray>

#include <memory>
#include <vector>

class TConfigKey;

// The older bank of master-section presets, kept in the settings as one
// configuration text. Nothing lists or uses its presets any more; it is read
// and written back so that a bank stored by an earlier version survives.
struct TMasterSectionPresetBank
{
  QByteArray title;
  std::vector<std::unique_ptr<TAudioQueuePreset>> presets;

  void Clear();
  // The one bank of the process.
  static TMasterSectionPresetBank& Instance();
};

// One preset in configuration text, under the given key: "Main" with its
// name and focused slot, then "Element" 0, 1, ... Reading gives a preset
// with every part included and locked plug-ins saved along; an element
// section without type or plug-in name is skipped.
void WriteAudioQueuePresetToConfig(TConfigKey& section, const TAudioQueuePreset& preset);
std::unique_ptr<TAudioQueuePreset> ReadAudioQueuePresetFromConfig(const TConfigKey& section,
                                                                  const QString& name);

// The bank under the given key: "__title__", then a section per preset named
// after it ("Empty" = 0 for one without elements). Reading ends at the first
// key without a name.
void WritePresetBankToConfig(const TMasterSectionPresetBank& bank, TConfigKey& section);
void ReadPresetBankFromConfig(TMasterSectionPresetBank& bank, const TConfigKey& section);

// The preset kind that carries the bank in the settings: the framework's
// "bas" and the bank's configuration text as the block "p".
class TMasterSectionPresetConfig : public TAbstractPreset
{
public:
  TMasterSectionPresetConfig();

  int Compare(const TAbstractPreset&) const override { return 0; }
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;
  // Empties the bank and the preset's title.
  void ReleaseContents();

  // The setting "MasterSectionPresetConfig" that stores the bank.
  static void RegisterSetting();
};
