#pragma once

// The CD wizard's settings of a montage: how pauses between CD tracks are
// set when the settings are applied, how tracks are named, the disc's
// UPC/EAN code, and wizard options that are only kept and handed on. Every
// montage holds its own copy (section "cws" of the montage); the same
// fields make a preset of kind "CdWizardSettings" in "Presets/CD Wizard".

#include "framework/appkit/TAbstractPreset.h"
#include "model/batch/TRenamingConfig.h"

#include <QByteArray>
#include <QString>

#include <array>

class TCdWizardSettings : public TAbstractPreset
{
public:
  // Track naming by the renaming preset under "rcf" / "rce".
  static constexpr int kNamingByRenamingPreset = 8;
  static constexpr int kSecondNamingByRenamingPreset = 3;
  // Pause modes ("pmo").
  static constexpr int kFixedPause = 0;
  static constexpr int kRoundedPauses = 1;

  TCdWizardSettings();
  TCdWizardSettings(const TCdWizardSettings& other);
  // Copies the preset base and every field.
  TCdWizardSettings& operator=(const TCdWizardSettings& other);

  // True when any field differs; a renaming preset takes part only while
  // its naming mode uses it.
  bool Differs(const TCdWizardSettings& other) const;
  // The disc's UPC/EAN code up to the first zero byte, as the code is kept
  // in a fixed field.
  QByteArray GetUpcEan() const;

  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  // A preset file: the base, then the fields at the top level.
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;
  // The fields inside the section name (a montage's "cws"). Reading keeps
  // the current values of missing tags; false, and nothing changed, when
  // the section is missing.
  void WriteState(TTaggedOutputStream& stream, const char* name) const;
  bool RestoreState(TTaggedInputStream& stream, const char* name);

  bool trackOption = true;                        // "ctr"
  bool previewOption = false;                     // "cvp"
  bool textOption = true;                         // "ctb"
  bool textExtraOption = false;                   // "ctx"
  bool keepMarkersOption = true;                  // "klm"
  bool renameOption = true;                       // "nmr"
  int namingMode = 0;                             // "nmo"
  int secondNamingMode = 0;                       // "enm"
  QString baseName;                               // "mtn", the translated "Track" by default
  QString separator;                              // "sep", one blank by default
  int firstNumber = 1;                            // "1st"
  TRenamingConfig renaming;                       // "rcf": the renaming preset of naming mode 8
  TRenamingConfig secondRenaming;                 // "rce": the renaming preset of second naming mode 3
  bool pqOption = true;                           // "pq"
  std::array<int, 4> sizes = {32, 15, 3, 60};     // "si1".."si4", index 0
  std::array<int, 4> sizesAlt = {20, 20, 20, 20}; // "si1".."si4", index 1
  bool adjustPauses = true;                       // "apa": applying the settings moves the clips
  bool keepJoinedTracks = true;                   // "snp": tracks without a gap stay joined
  bool firstPauseOption = false;                  // "ffp"
  bool quantizeOption = true;                     // "qmr"
  bool markersOption = true;                      // "sms"
  int pauseMode = kFixedPause;                    // "pmo"
  int pauseMs = 2000;                             // "ptm"
  bool isrcOption = false;                        // "gis"
  QByteArray isrc;                                // "isr"
  QByteArray ean;                                 // "ean": the disc's UPC/EAN code, 13 digits when set

private:
  void WriteFields(TTaggedOutputStream& stream) const;
  void ReadFields(TTaggedInputStream& stream);
};
