#pragma once

#include "engine/meters/TMeterPreset.h"

#include <QColor>
#include <QString>

#include <vector>

// The settings of the level/pan meter: the displayed range, the colour
// zones of peak and VU bars, the ballistics, the K-System scale of the VU
// meter, the pan meter, the frozen readout's unit and the colours. A value
// type: every meter, window, dialog and recording preset owns its copy.
// Preset kind "LevelMeterConfig", folder "Presets/LevelMeter".
class TLevelMeterConfig : public TMeterPreset<TLevelMeterConfig>
{
public:
  TLevelMeterConfig();
  // Every field; the preset base (title, file, dates) is not compared.
  bool operator==(const TLevelMeterConfig& other) const;

  // "bas" and the 31 fields in their order. Reading keeps the fields whose
  // tags are missing and always sets "Pan" false and "Pk" 0.
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;
  // The same inside a section of the caller (a recording preset's "lmc");
  // reading answers false, changing nothing, when the section is missing.
  void WriteState(TTaggedOutputStream& stream, const char* section, int index) const;
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index);

  // The names of the low, top and middle peak-zone colours, joined.
  QString PeakZoneColorKey() const;

  int min = -48;  // "min", dB
  int max = 6;    // "max", dB
  int pyl = -6;   // peak middle zone from, dB
  int prl = -2;   // peak top zone from, dB
  int prr = 20;   // release rate, dB per second
  int pht = 1000; // peak hold time, ms
  int rat = 1000; // VU averaging time, ms
  int rra = 3000; // range inertia, ms
  bool pan = false;
  bool rms = true;
  QColor rgr{0x00, 0xff, 0xff};
  QColor rye{0x00, 0xff, 0xff};
  QColor rrd{0x00, 0xff, 0xff};
  int ryl = -20;
  int rrl = -16;
  int rmm = 0; // 0 standard, 1 K-12, 2 K-14, 3 K-20
  int pk = 0;
  bool sss = true;
  int pu = 1;
  int rmmMs = 10; // "rmm" (samples to scan, ms)
  QColor cgz{0x00, 0xff, 0x00};
  QColor cyz{0xff, 0xff, 0x00};
  QColor crz{0xff, 0x00, 0x00};
  QColor pnl{0xd9, 0x4a, 0x26};
  QColor pnr{0x05, 0x9e, 0xfa};
  QColor rpl{0xd7, 0x9a, 0x28};
  QColor rpr{0x07, 0xda, 0xc5};
  QColor cbk{0x00, 0x00, 0x00};
  QColor cmk{0xc0, 0xc0, 0xc0};
  QColor cgr{0x80, 0x80, 0x80};
  int pdr = 6;
};

// The values a number field of the meter's settings may take, as the
// settings dialog offers them; a read preset is brought into them.
struct TLevelMeterFieldRange
{
  int TLevelMeterConfig::*field;
  int lowest;
  int highest;
};
const std::vector<TLevelMeterFieldRange>& LevelMeterFieldRanges();
// The range of one field (every number field has one).
const TLevelMeterFieldRange& LevelMeterFieldRange(int TLevelMeterConfig::*field);

// The factory default preset of the kind (the values the program ships).
TLevelMeterConfig FactoryDefaultLevelMeterConfig();
