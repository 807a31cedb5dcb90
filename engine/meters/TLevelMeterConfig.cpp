/*
 * Compares, saves, restores and bounds the settings of the level/pan meter. Saving writes one
 * tagged value per field after the base preset's own state; restoring reads the tags over the
 * current values and then forces the numbers into the ranges of one shared table. The section
 * overloads only open a section and hand over to the plain ones. A new field has to be added to
 * the comparison, the writer and the reader, and to the range table if it is a number with limits.
 */
#include "engine/meters/TLevelMeterConfig.h"

#include "engine/meters/PresetColors.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <QList>

#include <algorithm>

namespace {

// Single-bit values only. RestoreState looks pu up here, so a combination such as 3 (1 and 2) is
// not found and falls back to the default unit, 1.
const QList<int> kReadoutUnits = {1, 4, 128, 64, 32, 16, 8};

} // namespace

TLevelMeterConfig::TLevelMeterConfig()
    : TMeterPreset(QStringLiteral("LevelMeterConfig"), QStringLiteral("Presets/LevelMeter"))
{
}

// TMeterPreset::Compare rests on this, so a field left out here would make two differing presets
// count as equal.
bool TLevelMeterConfig::operator==(const TLevelMeterConfig& o) const
{
  return min == o.min && max == o.max && pyl == o.pyl && prl == o.prl && prr == o.prr && pht == o.pht &&
         rat == o.rat && rra == o.rra && pan == o.pan && rms == o.rms && rgr == o.rgr && rye == o.rye &&
         rrd == o.rrd && ryl == o.ryl && rrl == o.rrl && rmm == o.rmm && pk == o.pk && sss == o.sss &&
         pu == o.pu && rmmMs == o.rmmMs && cgz == o.cgz && cyz == o.cyz && crz == o.crz && pnl == o.pnl &&
         pnr == o.pnr && rpl == o.rpl && rpr == o.rpr && cbk == o.cbk && cmk == o.cmk && cgr == o.cgr &&
         pdr == o.pdr;
}

void TLevelMeterConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.SetValue(min, "min");
  stream.SetValue(max, "max");
  stream.SetValue(pyl, "pyl");
  stream.SetValue(prl, "prl");
  stream.SetValue(prr, "prr");
  stream.SetValue(pht, "pht");
  stream.SetValue(rat, "rat");
  stream.SetValue(rra, "rra");
  stream.SetValue(pan, "Pan");
  stream.SetValue(rms, "Rms");
  WritePresetColor(stream, rgr, "Rgr");
  WritePresetColor(stream, rye, "Rye");
  WritePresetColor(stream, rrd, "Rrd");
  stream.SetValue(ryl, "Ryl");
  stream.SetValue(rrl, "Rrl");
  stream.SetValue(rmm, "Rmm");
  stream.SetValue(pk, "Pk");
  stream.SetValue(sss, "sss");
  stream.SetValue(pu, "pu");
  // "rmm" holds rmmMs while "Rmm" above holds rmm. The two tags differ only in case, so both have
  // to be spelled here exactly as in RestoreState.
  stream.SetValue(rmmMs, "rmm");
  WritePresetColor(stream, cgz, "cgz");
  WritePresetColor(stream, cyz, "cyz");
  WritePresetColor(stream, crz, "crz");
  WritePresetColor(stream, pnl, "pnl");
  WritePresetColor(stream, pnr, "pnr");
  WritePresetColor(stream, rpl, "rpl");
  WritePresetColor(stream, rpr, "rpr");
  WritePresetColor(stream, cbk, "cbk");
  WritePresetColor(stream, cmk, "cmk");
  WritePresetColor(stream, cgr, "cgr");
  stream.SetValue(pdr, "pdr");
}

// Each read passes the field's present value as the fallback, which is how a missing tag leaves it
// unchanged. Limits are applied only after all the reads: a stored "min" of -200 becomes -144.
// "Pan" and "Pk" are written but not read back.
void TLevelMeterConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  min = stream.GetValue(min, "min");
  max = stream.GetValue(max, "max");
  pyl = stream.GetValue(pyl, "pyl");
  prl = stream.GetValue(prl, "prl");
  prr = stream.GetValue(prr, "prr");
  pht = stream.GetValue(pht, "pht");
  rat = stream.GetValue(rat, "rat");
  rra = stream.GetValue(rra, "rra");
  rms = stream.GetValue(rms, "Rms");
  rgr = ReadPresetColor(stream, rgr, "Rgr");
  rye = ReadPresetColor(stream, rye, "Rye");
  rrd = ReadPresetColor(stream, rrd, "Rrd");
  ryl = stream.GetValue(ryl, "Ryl");
  rrl = stream.GetValue(rrl, "Rrl");
  rmm = stream.GetValue(rmm, "Rmm");
  sss = stream.GetValue(sss, "sss");
  pu = stream.GetValue(pu, "pu");
  rmmMs = stream.GetValue(rmmMs, "rmm");
  cgz = ReadPresetColor(stream, cgz, "cgz");
  cyz = ReadPresetColor(stream, cyz, "cyz");
  crz = ReadPresetColor(stream, crz, "crz");
  pnl = ReadPresetColor(stream, pnl, "pnl");
  pnr = ReadPresetColor(stream, pnr, "pnr");
  rpl = ReadPresetColor(stream, rpl, "rpl");
  rpr = ReadPresetColor(stream, rpr, "rpr");
  cbk = ReadPresetColor(stream, cbk, "cbk");
  cmk = ReadPresetColor(stream, cmk, "cmk");
  cgr = ReadPresetColor(stream, cgr, "cgr");
  pdr = stream.GetValue(pdr, "pdr");
  // The pan meter is not offered, and "Pk" is read by nothing.
  pan = false;
  pk = 0;
  for (const TLevelMeterFieldRange& range : LevelMeterFieldRanges())
    this->*range.field = std::clamp(this->*range.field, range.lowest, range.highest);
  // The readout's units are flags of which the dialog offers single ones.
  if (!kReadoutUnits.contains(pu))
    pu = TLevelMeterConfig().pu;
}

void TLevelMeterConfig::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  // The scope is a local object, so the section stays open for the whole nested write and is left
  // on return.
  TTaggedSectionScope scope(stream, section, index);
  if (scope.Exists())
    WriteState(stream);
}

bool TLevelMeterConfig::RestoreState(TTaggedInputStream& stream, const char* section, int index)
{
  // The existence check comes before the first read, so a false answer leaves every field as it
  // was, including the ones RestoreState otherwise forces.
  TTaggedSectionScope scope(stream, section, index);
  if (!scope.Exists())
    return false;
  RestoreState(stream);
  return true;
}

// QColor::name() gives "#rrggbb", so the default colours make "#00ff00#ff0000#ffff00". Each part
// has the same length, which keeps different colour triples from giving the same key; alpha does
// not take part.
QString TLevelMeterConfig::PeakZoneColorKey() const
{
  return cgz.name() + crz.name() + cyz.name();
}

const std::vector<TLevelMeterFieldRange>& LevelMeterFieldRanges()
{
  using T = TLevelMeterConfig;
  // Built on the first call and kept for the life of the program, so references into it stay
  // valid. The ranges of min and max meet at 0: min cannot end up above max, but both can be 0.
  // The fields pu and pk have no entry, since RestoreState checks the one against the unit list
  // and sets the other to 0.
  static const std::vector<TLevelMeterFieldRange> ranges = {
      {&T::min, -144, 0},  {&T::max, 0, 24},     {&T::pyl, -90, 0},   {&T::prl, -90, 24}, {&T::prr, 1, 1000},
      {&T::pht, 0, 10000}, {&T::rat, 10, 10000}, {&T::rra, 0, 59000}, {&T::ryl, -90, 0},  {&T::rrl, -90, 24},
      {&T::rmm, 0, 3},     {&T::rmmMs, 1, 200},  {&T::pdr, 1, 140},
  };
  return ranges;
}

// The field must have an entry in the table, because the search result is dereferenced without a
// check. Do not pass pu or pk.
const TLevelMeterFieldRange& LevelMeterFieldRange(int TLevelMeterConfig::*field)
{
  const auto& ranges = LevelMeterFieldRanges();
  return *std::find_if(ranges.begin(), ranges.end(),
                       [field](const TLevelMeterFieldRange& range) { return range.field == field; });
}

TLevelMeterConfig FactoryDefaultLevelMeterConfig()
{
  // Fields not set below keep their member initialisers, for instance min -48 and max 6. The
  // result therefore differs from a default-constructed config in pan and in the colours listed,
  // and pan turns false again once the preset is written and read back.
  TLevelMeterConfig preset;
  preset.pan = true;
  preset.rgr = QColor(0x22, 0x55, 0x8b);
  preset.rye = QColor(0x9b, 0x9b, 0x00);
  preset.rrd = QColor(0x9b, 0x00, 0x00);
  preset.cgz = QColor(0x5e, 0xc1, 0xfc);
  preset.cyz = QColor(0xd5, 0xd5, 0x56);
  preset.crz = QColor(0xfe, 0x0f, 0x1b);
  preset.cbk = QColor(0x13, 0x13, 0x13);
  preset.cmk = QColor(0x96, 0x96, 0x96);
  preset.cgr = QColor(0x69, 0x69, 0x69);
  return preset;
}
