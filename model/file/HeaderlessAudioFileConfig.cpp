/*
 * Holds the settings for headerless audio as a preset and translates between them and sample
 * format codes through one table. The sampleFormat field is a row index and littleEndian picks the
 * column, so the code itself is never stored. The pattern constructor searches the table from code
 * to row, and SampleFormatCode goes the other way. RestoreState takes numbers as the stream gives
 * them, and IsUsable is the separate range test to make before using them.
 */
#include "model/file/HeaderlessAudioFileConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "model/audio/TSamplePattern.h"

namespace {

// Index, then the codes for little- and big-endian order.
struct TFormatRow
{
  int32_t little;
  int32_t big;
};
// Row positions are what WriteState saves under "sfo", so moving a row would change the meaning of
// stored presets. The first four rows have the same code in both columns: byte order makes no
// difference to them.
constexpr TFormatRow kFormats[10] = {
    {0x2180, 0x2180},   {0x2140, 0x2140},   {0x2104, 0x2104},   {0x2108, 0x2108},   {0x8105, 0x8106},
    {0x10205, 0x10206}, {0x20105, 0x20106}, {0x40105, 0x40106}, {0x40111, 0x40112}, {0x80111, 0x80112},
};

} // namespace

TSpecialAudioFileConfig::TSpecialAudioFileConfig()
    : TAbstractPreset(QLatin1String(kPresetName), QLatin1String(kPresetFolder))
{
}

// Delegating first leaves the sizes and the extension at their member defaults.
TSpecialAudioFileConfig::TSpecialAudioFileConfig(const TSamplePattern& pattern, int newMode)
    : TSpecialAudioFileConfig()
{
  sampleRate = pattern.GetSampleRate();
  channelCount = pattern.GetChannelCount();
  mode = newMode;
  const int32_t code = pattern.GetFormatCode();
  // Row 4, little-endian, stands unless the loop finds the code.
  sampleFormat = 4;
  littleEndian = true;
  for (int index = 0; index < 10; ++index) {
    if (kFormats[index].little == code || kFormats[index].big == code) {
      sampleFormat = index;
      // Code 0x10206 gives index 5 and false. Code 0x2104 matches both columns of row 2 and gives
      // true, because the little column is what is compared.
      littleEndian = kFormats[index].little == code;
      break;
    }
  }
}

// The fields are listed by hand, so a new one must be added here as well as in ResetToDefaults
// and, where it matters to them, in Compare and the two state methods.
TSpecialAudioFileConfig& TSpecialAudioFileConfig::operator=(const TSpecialAudioFileConfig& other)
{
  TAbstractPreset::operator=(other);
  sampleRate = other.sampleRate;
  channelCount = other.channelCount;
  sampleFormat = other.sampleFormat;
  headerSize = other.headerSize;
  tailSize = other.tailSize;
  extension = other.extension;
  littleEndian = other.littleEndian;
  mode = other.mode;
  return *this;
}

// The result tells only equal (0) from different (1) and gives no order to sort by. A preset of
// another class is always different.
int TSpecialAudioFileConfig::Compare(const TAbstractPreset& preset) const
{
  const auto* other = dynamic_cast<const TSpecialAudioFileConfig*>(&preset);
  if (!other)
    return 1;
  const bool same = sampleRate == other->sampleRate && channelCount == other->channelCount &&
                    sampleFormat == other->sampleFormat && extension == other->extension &&
                    headerSize == other->headerSize && tailSize == other->tailSize &&
                    littleEndian == other->littleEndian;
  return same ? 0 : 1;
}

std::unique_ptr<TAbstractPreset> TSpecialAudioFileConfig::Clone() const
{
  return std::make_unique<TSpecialAudioFileConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TSpecialAudioFileConfig::CreateDefault() const
{
  return std::make_unique<TSpecialAudioFileConfig>();
}

bool TSpecialAudioFileConfig::ResetToDefaults()
{
  // A fresh object supplies the values, so the member initializers in the class remain their only
  // source. The base preset state is not reset.
  const TSpecialAudioFileConfig defaults;
  sampleRate = defaults.sampleRate;
  channelCount = defaults.channelCount;
  sampleFormat = defaults.sampleFormat;
  headerSize = defaults.headerSize;
  tailSize = defaults.tailSize;
  extension = defaults.extension;
  littleEndian = defaults.littleEndian;
  mode = defaults.mode;
  return true;
}

int32_t TSpecialAudioFileConfig::SampleFormatCode() const
{
  // The index may come from a preset file, so it is checked before it reaches the table.
  const TFormatRow& row = kFormats[sampleFormat >= 0 && sampleFormat < 10 ? sampleFormat : 4];
  return littleEndian ? row.little : row.big;
}

bool TSpecialAudioFileConfig::IsUsable() const
{
  // Both ends of each range are allowed. The sampleFormat index is not part of the test;
  // SampleFormatCode reads an outside index as row 4.
  return sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate && channelCount >= 1 &&
         channelCount <= kMaxChannels && headerSize >= 0 && headerSize <= kMaxSkippedBytes && tailSize >= 0 &&
         tailSize <= kMaxSkippedBytes;
}

// The mode is not written, so a restored object keeps the mode it already had.
void TSpecialAudioFileConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  stream.SetValue(int(sampleRate), "sr");
  stream.SetValue(int(channelCount), "nch");
  stream.SetValue(int(sampleFormat), "sfo");
  stream.SetValue(int(headerSize), "hsz");
  stream.SetValue(int(tailSize), "tsz");
  stream.SetValue(extension.constData(), "fex");
  stream.SetValue(littleEndian, "lie");
}

void TSpecialAudioFileConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  // The current value is passed as the fallback, so restoring into a used object can mix its old
  // fields with the stored ones.
  sampleRate = stream.GetValue(int(sampleRate), "sr");
  channelCount = stream.GetValue(int(channelCount), "nch");
  sampleFormat = stream.GetValue(int(sampleFormat), "sfo");
  headerSize = stream.GetValue(int(headerSize), "hsz");
  tailSize = stream.GetValue(int(tailSize), "tsz");
  extension = QByteArray::fromStdString(stream.GetValue(TString<char>(extension.toStdString()), "fex"));
  littleEndian = stream.GetValue(littleEndian, "lie");
}
