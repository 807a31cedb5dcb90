/*
 * Describes the layout of a headerless audio file: rate, channels, sample format, byte order and
 * the sizes to skip at both ends. The sample format is kept as an index into a table of format
 * codes plus a byte order flag; the constructor turns a pattern's code into that pair and
 * SampleFormatCode turns it back.
 */
#include "audio/file/TSpecialAudioFileConfig.h"

#include "audio/core/TSamplePattern.h"
#include "platform/zodu/TTaggedInputStream.h"
#include "platform/zodu/TTaggedOutputStream.h"

namespace {

// Index, then the codes for little- and big-endian order.
struct TFormatRow
{
  int32_t little;
  int32_t big;
};
// The position of a row is what WriteState stores as "sfo", so reordering rows would change the
// meaning of saved settings. The first four rows have one code for both byte orders.
constexpr TFormatRow kFormats[10] = {
    {0x2180, 0x2180},   {0x2140, 0x2140},   {0x2104, 0x2104},   {0x2108, 0x2108},   {0x8105, 0x8106},
    {0x10205, 0x10206}, {0x20105, 0x20106}, {0x40105, 0x40106}, {0x40111, 0x40112}, {0x80111, 0x80112},
};

} // namespace

TSpecialAudioFileConfig::TSpecialAudioFileConfig(const TSamplePattern& pattern, int newMode)
    : sampleRate(pattern.GetSampleRate()), channelCount(pattern.GetChannelCount()), mode(newMode)
{
  const int32_t code = pattern.GetFormatCode();
  // Used when the pattern's code is not in the table.
  sampleFormat = 4;
  littleEndian = true;
  for (int index = 0; index < 10; ++index) {
    if (kFormats[index].little == code || kFormats[index].big == code) {
      sampleFormat = index;
      // Code 0x8106 matches the big column of row 4 and gives index 4 with littleEndian false. In
      // rows with equal codes the result is always true.
      littleEndian = kFormats[index].little == code;
      break;
    }
  }
}

bool TSpecialAudioFileConfig::operator==(const TSpecialAudioFileConfig& other) const
{
  // The mode is not compared, nor is it written by WriteState.
  return sampleRate == other.sampleRate && channelCount == other.channelCount &&
         sampleFormat == other.sampleFormat && extension == other.extension &&
         headerSize == other.headerSize && tailSize == other.tailSize && littleEndian == other.littleEndian;
}

std::unique_ptr<TSpecialAudioFileConfig> TSpecialAudioFileConfig::Clone() const
{
  return std::make_unique<TSpecialAudioFileConfig>(*this);
}

int32_t TSpecialAudioFileConfig::SampleFormatCode() const
{
  // An index outside 0 to 9, as restored settings might hold, falls back to row 4 and does not
  // read past the table.
  const TFormatRow& row = kFormats[sampleFormat >= 0 && sampleFormat < 10 ? sampleFormat : 4];
  return littleEndian ? row.little : row.big;
}

void TSpecialAudioFileConfig::WriteState(TTaggedOutputStream& stream) const
{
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
  // Each current value is passed along as the default for its tag.
  sampleRate = stream.GetValue(int(sampleRate), "sr");
  channelCount = stream.GetValue(int(channelCount), "nch");
  sampleFormat = stream.GetValue(int(sampleFormat), "sfo");
  headerSize = stream.GetValue(int(headerSize), "hsz");
  tailSize = stream.GetValue(int(tailSize), "tsz");
  extension = QByteArray::fromStdString(stream.GetValue(TString<char>(extension.toStdString()), "fex"));
  littleEndian = stream.GetValue(littleEndian, "lie");
}
